#include "machine/render.h"

namespace pc::machine {

void capture(const Video& video, Screen& out) {
  const ModeInfo& info = video.info();
  out.info = &info;
  if (info.text) {
    for (int row = 0; row < Video::text_rows; ++row)
      for (int col = 0; col < Video::text_cols; ++col) out.cells[row * Video::text_cols + col] = video.cell(col, row);
    out.pixels.clear();
  } else {
    const std::uint8_t* page = video.page(video.visual_page());
    out.pixels.assign(page, page + static_cast<std::size_t>(info.width) * info.height);
  }
  // The CGA mode's four pixel values name colours of the 16; the other
  // values never occur there and repeat the four.
  for (int i = 0; i < 16; ++i) {
    const bool cga = video.mode() == VideoMode::Cga320x200;
    out.colours[i] = video.rgb_of(cga ? video.cga_colours[i & 3] : static_cast<std::uint8_t>(i));
  }
  out.cursor_col = video.cursor_col;
  out.cursor_row = video.cursor_row;
  out.cursor_shown = video.cursor_shown;
}

void render(const Screen& screen, BlinkPhase phase, Frame& out) {
  out.width = screen.info->width;
  out.height = screen.info->height;
  const std::size_t n = static_cast<std::size_t>(out.width) * out.height;
  std::vector<std::uint8_t> indices(n);
  std::array<std::uint8_t, 16> identity{};
  for (int i = 0; i < 16; ++i) identity[i] = static_cast<std::uint8_t>(i);
  render_rect(screen, phase, Rect{0, 0, out.width, out.height}, identity, indices.data(), out.width);
  out.rgb.resize(n * 3);
  for (std::size_t i = 0; i < n; ++i) {
    const Rgb8 c = screen.colours[indices[i]];
    out.rgb[i * 3] = c.r;
    out.rgb[i * 3 + 1] = c.g;
    out.rgb[i * 3 + 2] = c.b;
  }
}

void render(const Video& video, BlinkPhase phase, Frame& out) {
  Screen screen;
  capture(video, screen);
  render(screen, phase, out);
}

}  // namespace pc::machine
