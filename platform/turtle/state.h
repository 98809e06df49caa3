// The turtle-graphics library's state: the turtle window, the turtle and its
// pen, and the pixels of the turtle's shape while it is on the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/painter.h"
#include "graph/surface.h"

namespace pc::turtle {

enum class Visibility { Hidden, Shown };
enum class Edges { Clip, Wrap };  // NoWrap, Wrap

// A turtle window: its centre pixel on the screen and its size. It reaches
// (w - 1) / 2 pixels left of the centre and w / 2 right of it, (h - 1) / 2
// above and h / 2 below.
struct Window {
  int x = 159, y = 99, w = 320, h = 200;
  graph::Rect rect() const {
    const int left = x - (w - 1) / 2, top = y - (h - 1) / 2;
    return {left, top, left + w - 1, top + h - 1};
  }
};

struct State {
  Window window;
  double x = 0, y = 0;  // from the window's centre, y upwards
  int heading = 0;      // degrees clockwise from north, 0..359
  std::uint8_t pen = 3;
  Visibility visibility = Visibility::Hidden;
  Edges edges = Edges::Clip;
  int delay_ms = 0;
  // Screen pixels of the turtle's shape as drawn (exclusive-or), so that it
  // can be taken away exactly; empty while it is not on the screen.
  std::vector<graph::Point> drawn;
};

}  // namespace pc::turtle
