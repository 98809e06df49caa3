// Lines and rectangles: logical coordinates, both end points inclusive, in
// the line style (bit 15 of the pattern is the first pixel), thickness and
// write mode. Clipped here, by choosing which steps of the whole line to walk,
// so a clipped line lights exactly the pixels of the unclipped one.
//
// A thick line lights three pixels at each step, across its major axis (a
// mostly horizontal line grows up and down, a mostly vertical one left and
// right). A rectangle lights every pixel once, so it also erases itself
// exactly in exclusive-or mode; thick, its corners are full 3 x 3 squares.
#include <cstdlib>

#include "graph/line_walk.h"
#include "graph/painter.h"
#include "graph/pixel_sink.h"

namespace pc::graph {

namespace {

bool pattern_on(std::uint16_t pattern, std::int64_t i) { return (pattern >> (15 - (i & 15))) & 1; }

// The solid thin line, stepping through the sink's memory instead of through
// coordinates. Callers clip (by the step range).
template <WriteMode Mode>
void walk_solid(const LineWalk& walk, StepRange t, const PixelSink& sink) {
  LineWalk::Cursor c = walk.cursor(t.first);
  std::uint8_t* const base = sink.surface().pixels;
  const std::ptrdiff_t width = sink.surface().width;
  const std::ptrdiff_t step = c.step_x + c.step_y * width, carry = c.carry_x + c.carry_y * width;
  std::ptrdiff_t at = c.y * width + c.x;
  const std::uint8_t colour = sink.colour();
  std::int64_t rem = c.rem;
  for (std::int64_t n = t.last - t.first + 1; n > 0; --n) {
    if constexpr (Mode == WriteMode::Copy) base[at] = colour;
    else base[at] ^= colour;
    at += step;
    rem += c.inc;
    if (rem >= c.den) {
      rem -= c.den;
      at += carry;
    }
  }
}

}  // namespace

void Painter::line(int x1, int y1, int x2, int y2) {
  draw_line(x1 + m_view.x1, y1 + m_view.y1, x2 + m_view.x1, y2 + m_view.y1, m_line_pattern, m_thickness,
            m_write_mode, ink());
}

void Painter::line_to(int x, int y) {
  line(m_position.x, m_position.y, x, y);
  m_position = wrap16(x, y);
}

void Painter::line_rel(int dx, int dy) {
  const Point to = wrap16(std::int64_t{m_position.x} + dx, std::int64_t{m_position.y} + dy);
  line_to(to.x, to.y);
}

// Bresenham's line, walked only over the steps that land in the clip.
// Device coordinates, not yet clipped.
void Painter::draw_line(int x1, int y1, int x2, int y2, std::uint16_t pattern, LineThickness thickness,
                        WriteMode mode, std::uint8_t colour) {
  const Rect clip = clip_rect();
  if (pattern == 0 || clip.empty() || !m_surface.pixels) return;
  const LineWalk walk(x1, y1, x2, y2);
  const PixelSink sink(m_surface, colour, mode);
  if (thickness == LineThickness::Thin) {
    const StepRange t = walk.steps_inside(clip);
    if (t.empty()) return;
    if (pattern == 0xFFFF) {
      if (mode == WriteMode::Copy) walk_solid<WriteMode::Copy>(walk, t, sink);
      else walk_solid<WriteMode::Xor>(walk, t, sink);
      return;
    }
    walk.walk(t.first, t.last, [&](int x, int y, std::int64_t i) {
      if (pattern_on(pattern, i)) sink.plot(x, y);
    });
    return;
  }
  // A step just outside the clip can still reach into it with its outer pixels.
  Rect reach = clip;
  if (walk.x_major()) --reach.y1, ++reach.y2;
  else --reach.x1, ++reach.x2;
  const StepRange t = walk.steps_inside(reach);
  const int across_x = walk.x_major() ? 0 : 1, across_y = walk.x_major() ? 1 : 0;
  walk.walk(t.first, t.last, [&](int x, int y, std::int64_t i) {
    if (!pattern_on(pattern, i)) return;
    for (int d = -1; d <= 1; ++d) {
      const int px = x + d * across_x, py = y + d * across_y;
      if (clip.contains(px, py)) sink.plot(px, py);
    }
  });
}

void Painter::rectangle(int x1, int y1, int x2, int y2) {
  const Rect r{std::min(x1, x2) + m_view.x1, std::min(y1, y2) + m_view.y1, std::max(x1, x2) + m_view.x1,
               std::max(y1, y2) + m_view.y1};
  draw_rectangle(r, m_line_pattern, m_thickness, m_write_mode);
}

// The rectangle as the union of four bands (one or three pixels wide), scanned
// row by row so that each pixel is written once. The pattern runs along the
// top and bottom from the left corner and down the sides from the top corner;
// corners are always lit. Device coordinates, r normalised, not yet clipped.
void Painter::draw_rectangle(const Rect& r, std::uint16_t pattern, LineThickness thickness, WriteMode mode) {
  const Rect clip = clip_rect();
  if (clip.empty() || !m_surface.pixels) return;
  const int h = thickness == LineThickness::Thick ? 1 : 0;
  const PixelSink sink(m_surface, ink(), mode);
  const auto near = [h](int a, int b) { return std::abs(a - b) <= h; };
  // Lights x in [xa, xb] on row y where lit(x) holds, clipped.
  const auto run = [&](int xa, int xb, int y, auto lit) {
    xa = std::max(xa, clip.x1);
    xb = std::min(xb, clip.x2);
    if (xa > xb) return;
    if (pattern == 0xFFFF) return sink.span(xa, xb, y);
    for (int x = xa; x <= xb; ++x)
      if (lit(x)) sink.plot(x, y);
  };
  const int top = std::max(r.y1 - h, clip.y1), bottom = std::min(r.y2 + h, clip.y2);
  for (int y = top; y <= bottom; ++y) {
    if (near(y, r.y1) || near(y, r.y2)) {
      run(r.x1 - h, r.x2 + h, y, [&](int x) { return near(x, r.x1) || near(x, r.x2) || pattern_on(pattern, x - r.x1); });
      continue;
    }
    const bool on = pattern_on(pattern, y - r.y1);
    const auto side = [on](int) { return on; };
    if (r.x2 - r.x1 <= 2 * h) {
      run(r.x1 - h, r.x2 + h, y, side);
    } else {
      run(r.x1 - h, r.x1 + h, y, side);
      run(r.x2 - h, r.x2 + h, y, side);
    }
  }
}

}  // namespace pc::graph
