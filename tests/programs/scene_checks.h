// Small checks on the snapshots of the scene programs: colours by index,
// pixels of one colour in a rectangle, and a folder with no driver in it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "support/run_program.h"

namespace pc::testing {

// The colour index whose standard RGB this is; -1 for any other colour.
inline int index_of(std::uint32_t rgb) {
  for (int i = 0; i < 16; ++i)
    if (standard_rgb[i] == rgb) return i;
  return -1;
}

inline int colour_at(const Image& img, int x, int y) { return index_of(img.pixel(x, y)); }

// Pixels of colour index `colour` in x1..x2, y1..y2 (inclusive).
inline int count_colour(const Image& img, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += img.pixel(x, y) == standard_rgb[colour];
  return n;
}
inline int count_colour(const Image& img, int colour) {
  return count_colour(img, colour, 0, 0, img.width - 1, img.height - 1);
}

// How many pixels each colour index has (-1 for colours off the palette).
inline std::map<int, int> colour_counts(const Image& img) {
  std::map<int, int> counts;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) ++counts[colour_at(img, x, y)];
  return counts;
}

// The smallest rectangle (inclusive) holding every pixel that `hit` is true
// for; with none it is the empty box {}.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  friend bool operator==(const Box&, const Box&) = default;
  void add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
  }
};
inline void PrintTo(const Box& b, std::ostream* os) {
  *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

template <class Hit>
Box box_where(Hit&& hit, int x1, int y1, int x2, int y2) {
  Box b;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (hit(x, y)) b.add(x, y);
  return b;
}
// Pixels of colour index `colour`, over the whole image or in a rectangle.
inline Box box_of(const Image& img, int colour, int x1, int y1, int x2, int y2) {
  return box_where([&](int x, int y) { return img.pixel(x, y) == standard_rgb[colour]; }, x1, y1, x2, y2);
}
inline Box box_of(const Image& img, int colour) { return box_of(img, colour, 0, 0, img.width - 1, img.height - 1); }
// Pixels that differ between two pictures of the same size.
inline Box difference(const Image& a, const Image& b) {
  return box_where([&](int x, int y) { return a.pixel(x, y) != b.pixel(x, y); }, 0, 0, a.width - 1, a.height - 1);
}

// An empty folder of this name, to stand for a drive or a directory without
// a driver file.
inline std::filesystem::path empty_folder(const std::string& name) {
  std::filesystem::path p = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace pc::testing
