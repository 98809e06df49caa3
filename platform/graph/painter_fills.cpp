// Bars, 3-D bars and the flood fill, in the fill style (set bits in the fill
// colour, clear bits in the background index, the pattern anchored to the
// surface). Logical coordinates; a bar's corners may come in any order and are
// inclusive. Clipped here, to the clip rectangle; the flood fill never leaves
// it either.
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the flood fill reads cells eight at a time");

#include "graph/painter.h"
#include "graph/pixel_sink.h"

namespace pc::graph {

void Painter::bar(int x1, int y1, int x2, int y2) {
  const Rect r{std::min(x1, x2) + m_view.x1, std::min(y1, y2) + m_view.y1, std::max(x1, x2) + m_view.x1,
               std::max(y1, y2) + m_view.y1};
  fill_rect(r);
}

// Row after row of fill spans. Device coordinates, not yet clipped.
void Painter::fill_rect(const Rect& device) {
  const Rect r = device.intersect(clip_rect());
  if (r.empty() || !m_surface.pixels) return;
  const PixelSink fill(m_surface, m_fill_pattern, static_cast<std::uint8_t>(m_fill_colour & 0x0F),
                       static_cast<std::uint8_t>(m_background & 0x0F), WriteMode::Copy);
  for (int y = r.y1; y <= r.y2; ++y) fill.span(r.x1, r.x2, y);
}

// The front face filled and outlined, then the receding edges: the depth runs
// `depth` pixels to the right and three quarters of that upwards, an oblique
// view. Without the top, the right side is still closed at its upper edge, so
// bars stack. The edges are lines: style, thickness and write mode apply.
void Painter::bar3d(int x1, int y1, int x2, int y2, int depth, Bar3dTop top) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int upper = std::min(y1, y2), lower = std::max(y1, y2);
  bar(left, upper, right, lower);
  rectangle(left, upper, right, lower);
  if (depth == 0) return;
  const int dx = depth, dy = depth * 3 / 4;
  if (top == Bar3dTop::With) {
    line(left, upper, left + dx, upper - dy);
    line(left + dx, upper - dy, right + dx, upper - dy);
  }
  line(right, upper, right + dx, upper - dy);
  line(right + dx, upper - dy, right + dx, lower - dy);
  line(right, lower, right + dx, lower - dy);
}

namespace {

// Flood-fill cells, one per pixel of the clip rectangle.
constexpr std::uint8_t wall = 0, open = 1, filled = 2;
constexpr std::uint64_t all_open = 0x0101010101010101ull;

std::uint64_t load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The first cell in [from, end) that is not open, or end. Eight at a time.
int skip_open(const std::uint8_t* cells, int from, int end) {
  int i = from;
  for (; i + 8 <= end; i += 8)
    if (const std::uint64_t v = load8(cells + i) ^ all_open) return i + std::countr_zero(v) / 8;
  while (i < end && cells[i] == open) ++i;
  return i;
}

// The first open cell in [from, end), or end. A byte equal to 1 becomes a zero
// byte after the exclusive-or, and the classic zero-byte test finds the first.
int find_open(const std::uint8_t* cells, int from, int end) {
  int i = from;
  for (; i + 8 <= end; i += 8) {
    const std::uint64_t v = load8(cells + i) ^ all_open;
    if (const std::uint64_t z = (v - all_open) & ~v & 0x8080808080808080ull) return i + std::countr_zero(z) / 8;
  }
  while (i < end && cells[i] != open) ++i;
  return i;
}

// Sets up a row's cells: open where the pixel is not the border colour.
// Eight pixels at a time: a byte of the exclusive-or is non-zero exactly where
// the pixel differs, and adding 0x7F to its low seven bits carries into bit 7.
void classify(std::uint8_t* cells, const std::uint8_t* pixels, int n, std::uint8_t border) {
  const std::uint64_t spread = all_open * border, low7 = 0x7F7F7F7F7F7F7F7Full;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t v = load8(pixels + i) ^ spread;
    const std::uint64_t differs = (((v & low7) + low7) | v) >> 7 & all_open;
    std::memcpy(cells + i, &differs, 8);
  }
  for (; i < n; ++i) cells[i] = pixels[i] != border ? open : wall;
}

// The leftmost cell of the open run that ends at `from` (an open cell).
int open_left(const std::uint8_t* cells, int from) {
  int i = from;
  for (; i >= 8; i -= 8)
    if (const std::uint64_t v = load8(cells + i - 8) ^ all_open) return i - 8 + (63 - std::countl_zero(v)) / 8 + 1;
  while (i > 0 && cells[i - 1] == open) --i;
  return i;
}

}  // namespace

// Span flood fill, 4-connected, with an explicit stack of spans still to look
// at (a span filled on one row, to be continued on the next row in its
// direction) and a cell per pixel that says wall, open or filled. The cells,
// not the pixels, tell what is done, so the fill is right whatever colours the
// fill and the area hold; a row's cells are set up on the row's first visit.
void Painter::flood_fill(int x, int y, int border) {
  const Rect clip = clip_rect();
  const int sx = x + m_view.x1, sy = y + m_view.y1;
  if (!m_surface.pixels || !clip.contains(sx, sy)) return;
  const std::uint8_t border_colour = static_cast<std::uint8_t>(border & 0x0F);
  if (m_surface.row(sy)[sx] == border_colour) return;
  const int w = clip.width();
  m_flood_cells.resize(static_cast<std::size_t>(w) * clip.height());
  m_flood_rows.assign(clip.height(), 0);
  m_flood_stack.clear();
  const auto cells_of = [&](int dy) {
    const int r = dy - clip.y1;
    std::uint8_t* cells = m_flood_cells.data() + static_cast<std::size_t>(r) * w;
    if (!m_flood_rows[r]) {
      classify(cells, m_surface.row(dy) + clip.x1, w, border_colour);
      m_flood_rows[r] = 1;
    }
    return cells;
  };
  const PixelSink fill(m_surface, m_fill_pattern, static_cast<std::uint8_t>(m_fill_colour & 0x0F),
                       static_cast<std::uint8_t>(m_background & 0x0F), WriteMode::Copy);
  const auto paint = [&](std::uint8_t* cells, int a, int b, int dy) {
    std::memset(cells + a, filled, b - a + 1);
    fill.span(clip.x1 + a, clip.x1 + b, dy);
  };

  std::uint8_t* cells = cells_of(sy);
  const int c = sx - clip.x1, l = open_left(cells, c), r = skip_open(cells, c, w) - 1;
  paint(cells, l, r, sy);
  m_flood_stack.push_back({l, r, sy + 1, 1});
  m_flood_stack.push_back({l, r, sy - 1, -1});
  while (!m_flood_stack.empty()) {
    const FloodSpan s = m_flood_stack.back();
    m_flood_stack.pop_back();
    if (s.y < clip.y1 || s.y > clip.y2) continue;
    cells = cells_of(s.y);
    for (int a = find_open(cells, s.x1, s.x2 + 1); a <= s.x2; a = find_open(cells, a, s.x2 + 1)) {
      const int run_l = open_left(cells, a), run_r = skip_open(cells, a, w) - 1;
      paint(cells, run_l, run_r, s.y);
      m_flood_stack.push_back({run_l, run_r, s.y + s.dy, s.dy});
      // Where the run reaches past the span it came from, it may lead back
      // into the previous row around the span's ends.
      if (run_l < s.x1) m_flood_stack.push_back({run_l, s.x1 - 1, s.y - s.dy, -s.dy});
      if (run_r > s.x2) m_flood_stack.push_back({s.x2 + 1, run_r, s.y - s.dy, -s.dy});
      a = run_r + 1;
    }
  }
}

}  // namespace pc::graph
