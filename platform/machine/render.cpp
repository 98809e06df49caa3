#include "machine/render.h"

#include <algorithm>
#include <cstring>

namespace pc::machine {

namespace {

// Changes in a graphics page are found in tiles of this size.
constexpr int k_tile = 16;
// A text cell, in native pixels.
constexpr int k_cell_w = 8, k_cell_h = 16;

// Collects the changed tiles row by row into rectangles: a run of tiles in
// a row is one rectangle, and it grows down when the next row has a run of
// the same columns.
class TileRects {
 public:
  TileRects(int tile_w, int tile_h) : m_tw(tile_w), m_th(tile_h) {}

  // Tiles [first, last) of tile row `ty`; rows come in order.
  void add_run(int ty, int first, int last) {
    const int x = first * m_tw, w = (last - first) * m_tw, y = ty * m_th;
    for (std::size_t i : m_open) {
      Rect& r = m_rects[i];
      if (r.x == x && r.w == w && r.y + r.h == y) {
        r.h += m_th;
        m_next_open.push_back(i);
        return;
      }
    }
    m_next_open.push_back(m_rects.size());
    m_rects.push_back({x, y, w, m_th});
  }
  void end_row() {
    m_open.swap(m_next_open);
    m_next_open.clear();
  }
  // The rectangles, cut to a screen of w x h pixels.
  std::vector<Rect> take(int w, int h) {
    for (Rect& r : m_rects) {
      r.w = std::min(r.w, w - r.x);
      r.h = std::min(r.h, h - r.y);
    }
    return std::move(m_rects);
  }

 private:
  int m_tw, m_th;
  std::vector<Rect> m_rects;
  std::vector<std::size_t> m_open, m_next_open;  // rectangles reaching the row above, this row
};

// Adds the runs of set flags in `dirty` as runs of tile row `ty`.
void add_runs(TileRects& rects, int ty, const std::vector<char>& dirty) {
  const int n = static_cast<int>(dirty.size());
  for (int t = 0; t < n;) {
    if (!dirty[t]) {
      ++t;
      continue;
    }
    const int first = t;
    while (t < n && dirty[t]) ++t;
    rects.add_run(ty, first, t);
  }
  rects.end_row();
}

}  // namespace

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
  const bool cga = video.mode() == VideoMode::Cga320x200;
  for (int i = 0; i < 16; ++i)
    out.colours[i] = video.rgb_of(cga ? video.cga_colours[i & 3] : static_cast<std::uint8_t>(i));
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

std::vector<Rect> changed_rects(const Screen& shown, BlinkPhase shown_phase, const Screen& next, BlinkPhase phase) {
  const int w = next.info->width, h = next.info->height;
  if (!next.info->text) {
    TileRects rects(k_tile, k_tile);
    std::vector<char> dirty(static_cast<std::size_t>((w + k_tile - 1) / k_tile));
    for (int ty = 0; ty * k_tile < h; ++ty) {
      std::fill(dirty.begin(), dirty.end(), 0);
      const int y0 = ty * k_tile, rows = std::min(k_tile, h - y0);
      for (int y = y0; y < y0 + rows; ++y) {
        const std::uint8_t* a = shown.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
        const std::uint8_t* b = next.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
        if (std::memcmp(a, b, static_cast<std::size_t>(w)) == 0) continue;
        for (int tx = 0; tx * k_tile < w; ++tx) {
          const int x0 = tx * k_tile;
          if (!dirty[tx]) dirty[tx] = std::memcmp(a + x0, b + x0, static_cast<std::size_t>(std::min(k_tile, w - x0))) != 0;
        }
      }
      add_runs(rects, ty, dirty);
    }
    return rects.take(w, h);
  }
  const bool blink_changed = shown_phase.blinking_visible != phase.blinking_visible;
  auto cursor_at = [](const Screen& s, BlinkPhase p, int col, int row) {
    return p.cursor_visible && s.cursor_in_screen() && s.cursor_col == col && s.cursor_row == row;
  };
  TileRects rects(k_cell_w, k_cell_h);
  std::vector<char> dirty(Video::text_cols);
  for (int row = 0; row < Video::text_rows; ++row) {
    for (int col = 0; col < Video::text_cols; ++col) {
      const TextCell& a = shown.cell(col, row);
      const TextCell& b = next.cell(col, row);
      dirty[col] = a.ch != b.ch || a.attr != b.attr || (blink_changed && (b.attr & 0x80)) ||
                   cursor_at(shown, shown_phase, col, row) != cursor_at(next, phase, col, row);
    }
    add_runs(rects, row, dirty);
  }
  return rects.take(w, h);
}

}  // namespace pc::machine
