// A small surface with its painter for the painter tests, and pictures of
// pixels as text: one character a pixel, '.' for colour 0 and the hex digit
// of any other colour, rows separated by line ends.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "graph/painter.h"

namespace pc::graph::testing {

struct Canvas {
  Canvas(int width, int height, std::uint8_t background = 0)
      : pixels(static_cast<std::size_t>(width) * height, background), painter(Surface{pixels.data(), width, height}) {}

  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return painter.surface().width; }
  int height() const { return painter.surface().height; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width() + x]; }
  void set(int x, int y, std::uint8_t c) { pixels[static_cast<std::size_t>(y) * width() + x] = c; }

  // The whole surface as a picture, starting with a line end so that a
  // failing comparison prints it aligned.
  std::string art() const {
    std::string s;
    for (int y = 0; y < height(); ++y) {
      s += '\n';
      for (int x = 0; x < width(); ++x) s += "0123456789ABCDEF"[at(x, y) & 15];
    }
    for (auto& ch : s)
      if (ch == '0') ch = '.';
    return s;
  }

  std::vector<std::uint8_t> pixels;
  Painter painter;
};

// A picture written in a test: blank lines at either end and the indentation
// and trailing blanks of each line are dropped.
inline std::string art(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line, out;
  while (std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const auto last = line.find_last_not_of(" \t");
    out += '\n';
    out += line.substr(first, last - first + 1);
  }
  return out;
}

}  // namespace pc::graph::testing
