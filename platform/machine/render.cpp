#include "machine/render.h"

#include "machine/fonts.h"

namespace pc::machine {

namespace {

// The text cursor covers these rows of its 16-row cell.
constexpr int k_cursor_first_row = 13, k_cursor_last_row = 14;

void put(std::uint8_t* p, Rgb8 c) {
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
}

void render_text(const Video& video, BlinkPhase phase, Frame& out) {
  Rgb8 colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = video.rgb_of(static_cast<std::uint8_t>(i));
  const int stride = out.width * 3;
  for (int row = 0; row < Video::text_rows; ++row) {
    for (int col = 0; col < Video::text_cols; ++col) {
      const TextCell& cell = video.cell(col, row);
      Rgb8 fg = colours[cell.attr & 0x0F];
      Rgb8 bg = colours[(cell.attr >> 4) & 0x07];
      bool hidden = (cell.attr & 0x80) && !phase.blinking_visible;
      bool cursor = phase.cursor_visible && video.cursor_shown && col == video.cursor_col &&
                    row == video.cursor_row;
      const std::uint8_t* glyph = fonts::glyph(16, cell.ch);
      for (int y = 0; y < 16; ++y) {
        std::uint8_t bits = hidden ? 0 : glyph[y];
        if (cursor && y >= k_cursor_first_row && y <= k_cursor_last_row) bits = 0xFF;
        std::uint8_t* p = out.rgb.data() + (row * 16 + y) * stride + col * 8 * 3;
        for (int x = 0; x < 8; ++x, p += 3) put(p, (bits & (0x80 >> x)) ? fg : bg);
      }
    }
  }
}

void render_graphics(const Video& video, Frame& out) {
  Rgb8 colours[16];
  if (video.mode() == VideoMode::Cga320x200) {
    for (int i = 0; i < 4; ++i) colours[i] = video.rgb_of(video.cga_colours[i]);
    for (int i = 4; i < 16; ++i) colours[i] = colours[i & 3];
  } else {
    for (int i = 0; i < 16; ++i) colours[i] = video.rgb_of(static_cast<std::uint8_t>(i));
  }
  const std::uint8_t* src = video.page(video.visual_page());
  std::uint8_t* dst = out.rgb.data();
  const std::size_t n = static_cast<std::size_t>(out.width) * out.height;
  for (std::size_t i = 0; i < n; ++i, dst += 3) put(dst, colours[src[i] & 0x0F]);
}

}  // namespace

void render(const Video& video, BlinkPhase phase, Frame& out) {
  const ModeInfo& info = video.info();
  out.width = info.width;
  out.height = info.height;
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  if (info.text) render_text(video, phase, out);
  else render_graphics(video, out);
}

}  // namespace pc::machine
