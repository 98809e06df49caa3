// Bresenham's line between two points, both inclusive, as a walk over steps
// t = 0..steps() along the major axis, from the end with the smaller major
// coordinate. The minor coordinate at step t has the closed form
// round_half_up(minor * t / major), so the walk can start at any step, and a
// clipped line lights exactly the pixels of the whole line inside the clip.
// Coordinates are whatever the caller uses (device coordinates in the
// painter); 64-bit arithmetic keeps far-away end points exact. The walk does
// not clip: steps_inside() finds the steps whose pixels lie in a rectangle.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graph/surface.h"

namespace pc::graph {

struct StepRange {
  std::int64_t first = 0, last = -1;
  bool empty() const { return first > last; }
};

class LineWalk {
 public:
  LineWalk(int x1, int y1, int x2, int y2)
      : m_x_major(std::abs(std::int64_t{x2} - x1) >= std::abs(std::int64_t{y2} - y1)) {
    // The walk always runs the major axis upwards, so a line and its reverse
    // light the same pixels; t still counts from the caller's first point.
    m_reversed = m_x_major ? x2 < x1 : y2 < y1;
    if (m_reversed) std::swap(x1, x2), std::swap(y1, y2);
    m_x1 = x1;
    m_y1 = y1;
    const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
    m_sx = dx < 0 ? -1 : 1;
    m_sy = dy < 0 ? -1 : 1;
    m_major = m_x_major ? std::abs(dx) : std::abs(dy);
    m_minor = m_x_major ? std::abs(dy) : std::abs(dx);
  }

  std::int64_t steps() const { return m_major; }
  bool x_major() const { return m_x_major; }

  // The steps whose pixels lie inside `r` (a line crosses a rectangle once).
  StepRange steps_inside(const Rect& r) const {
    if (r.empty()) return {};
    // Along the major axis the coordinate is x1 + s * t, so the rectangle's
    // extent maps directly to a range of t.
    const auto major_range = axis_range(m_x_major ? m_x1 : m_y1, m_x_major ? m_sx : m_sy,
                                        m_x_major ? r.x1 : r.y1, m_x_major ? r.x2 : r.y2);
    const auto minor_offsets = axis_range(m_x_major ? m_y1 : m_x1, m_x_major ? m_sy : m_sx,
                                          m_x_major ? r.y1 : r.x1, m_x_major ? r.y2 : r.x2);
    StepRange t{std::max<std::int64_t>(0, major_range.first), std::min(m_major, major_range.last)};
    if (t.empty() || minor_offsets.empty()) return {};
    // Invert the closed form: offset(t) >= lo and offset(t) <= hi.
    const std::int64_t lo = minor_offsets.first, hi = minor_offsets.last;
    if (m_minor == 0) return (lo <= 0 && hi >= 0) ? t : StepRange{};
    if (hi < 0 || lo > m_minor) return {};
    if (lo > 0) t.first = std::max(t.first, ceil_div(m_major * (2 * lo - 1), 2 * m_minor));
    t.last = std::min(t.last, (m_major * (2 * hi + 1) - 1) / (2 * m_minor));
    return t;
  }

  // Where step `first` lands and how the walk moves on from there: every step
  // moves by (step_x, step_y), and when rem reaches den also by (carry_x, carry_y).
  struct Cursor {
    int x, y;
    int step_x, step_y, carry_x, carry_y;
    std::int64_t rem, inc, den;
  };
  Cursor cursor(std::int64_t first) const {
    const std::int64_t den = 2 * std::max<std::int64_t>(m_major, 1), inc = 2 * m_minor;
    const std::int64_t num = inc * first + m_major;
    const std::int64_t offset = num / den;
    const std::int64_t major = (m_x_major ? m_x1 : m_y1) + (m_x_major ? m_sx : m_sy) * first;
    const std::int64_t minor = (m_x_major ? m_y1 : m_x1) + (m_x_major ? m_sy : m_sx) * offset;
    Cursor c{};
    c.x = static_cast<int>(m_x_major ? major : minor);
    c.y = static_cast<int>(m_x_major ? minor : major);
    c.step_x = m_x_major ? m_sx : 0;
    c.step_y = m_x_major ? 0 : m_sy;
    c.carry_x = m_x_major ? 0 : m_sx;
    c.carry_y = m_x_major ? m_sy : 0;
    c.rem = num % den;
    c.inc = inc;
    c.den = den;
    return c;
  }

  // Calls plot(x, y, i) for the steps first..last in order, i being the
  // pixel's place counted from the caller's first point.
  template <class Plot>
  void walk(std::int64_t first, std::int64_t last, Plot&& plot) const {
    if (first > last) return;
    Cursor c = cursor(first);
    for (std::int64_t t = first; t <= last; ++t) {
      plot(c.x, c.y, m_reversed ? m_major - t : t);
      c.x += c.step_x;
      c.y += c.step_y;
      c.rem += c.inc;
      if (c.rem >= c.den) {
        c.rem -= c.den;
        c.x += c.carry_x;
        c.y += c.carry_y;
      }
    }
  }

 private:
  // The t (or offsets) for which origin + step * t lies in [lo, hi].
  static StepRange axis_range(std::int64_t origin, int step, std::int64_t lo, std::int64_t hi) {
    if (step > 0) return {lo - origin, hi - origin};
    return {origin - hi, origin - lo};
  }
  static std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }  // a, b > 0

  std::int64_t m_x1 = 0, m_y1 = 0;
  bool m_x_major;
  bool m_reversed = false;
  int m_sx = 1, m_sy = 1;
  std::int64_t m_major = 0, m_minor = 0;
};

}  // namespace pc::graph
