// Where every primitive's pixels land: single pixels and horizontal spans of a
// solid colour or of a fill pattern, combined with the surface by the write
// mode (copy or exclusive-or). Device coordinates, inclusive spans.
// Callers clip: every pixel handed to a sink lies on the surface.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

#include "graph/painter.h"
#include "graph/surface.h"

namespace pc::graph {

class PixelSink {
 public:
  // A solid colour.
  PixelSink(const Surface& surface, std::uint8_t colour, WriteMode mode)
      : m_surface(surface), m_colour(colour), m_mode(mode) {}
  // A fill pattern: set bits in `fg`, clear bits in `bg`.
  PixelSink(const Surface& surface, const FillPattern& pattern, std::uint8_t fg, std::uint8_t bg,
            WriteMode mode)
      : m_surface(surface), m_colour(fg), m_background(bg), m_mode(mode), m_pattern(&pattern) {
    if (is_uniform(pattern, 0xFF)) m_pattern = nullptr;
    else if (is_uniform(pattern, 0x00)) m_pattern = nullptr, m_colour = bg;
  }

  const Surface& surface() const { return m_surface; }
  WriteMode mode() const { return m_mode; }
  std::uint8_t colour() const { return m_colour; }

  std::uint8_t* address(int x, int y) const {
    assert(x >= 0 && x < m_surface.width && y >= 0 && y < m_surface.height);
    return m_surface.row(y) + x;
  }
  // The colour this sink gives the pixel at (x, y).
  std::uint8_t colour_at(int x, int y) const {
    if (!m_pattern) return m_colour;
    return ((*m_pattern)[y & 7] >> (7 - (x & 7))) & 1 ? m_colour : m_background;
  }

  void plot(int x, int y) const { combine(address(x, y), colour_at(x, y)); }

  void span(int x1, int x2, int y) const {
    assert(x1 <= x2);
    std::uint8_t* p = address(x1, y);
    assert(x2 < m_surface.width);
    const int n = x2 - x1 + 1;
    if (!m_pattern) {
      if (m_mode == WriteMode::Copy) {
        std::memset(p, m_colour, n);
      } else {
        for (int i = 0; i < n; ++i) p[i] ^= m_colour;
      }
      return;
    }
    // The pattern row as eight colours, so the loop below reads it without shifts.
    std::uint8_t row[8];
    const std::uint8_t bits = (*m_pattern)[y & 7];
    for (int i = 0; i < 8; ++i) row[i] = (bits >> (7 - i)) & 1 ? m_colour : m_background;
    const int phase = x1 & 7;
    if (m_mode == WriteMode::Copy) {
      for (int i = 0; i < n; ++i) p[i] = row[(phase + i) & 7];
    } else {
      for (int i = 0; i < n; ++i) p[i] ^= row[(phase + i) & 7];
    }
  }

  void combine(std::uint8_t* p, std::uint8_t c) const {
    if (m_mode == WriteMode::Copy) *p = c;
    else *p ^= c;
  }

 private:
  static bool is_uniform(const FillPattern& p, std::uint8_t v) {
    for (auto b : p)
      if (b != v) return false;
    return true;
  }

  Surface m_surface;
  std::uint8_t m_colour;
  std::uint8_t m_background = 0;
  WriteMode m_mode;
  const FillPattern* m_pattern = nullptr;
};

}  // namespace pc::graph
