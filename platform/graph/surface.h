// A drawing surface: one byte per pixel holding a colour index, row after row
// with no padding, so pixel (x, y) is pixels[y * width + x]. A surface is a
// view: it does not own its bytes (a display page of video memory, or a test's
// buffer), and it is cheap to copy.
//
// Coordinates are device coordinates, 0..width-1 and 0..height-1. A Rect holds
// inclusive corners, x1 <= x2 and y1 <= y2 when it is not empty. Nothing here
// clips; the painter does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pc::graph {

struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;

  bool empty() const { return x1 > x2 || y1 > y2; }
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  Rect intersect(const Rect& o) const {
    return {std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Surface {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;

  std::uint8_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * width; }
  Rect bounds() const { return {0, 0, width - 1, height - 1}; }
  std::size_t size() const { return static_cast<std::size_t>(width) * height; }
};

}  // namespace pc::graph
