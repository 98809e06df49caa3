// The graphics library's state: whether the screen is started, the last
// result, the painter with its drawing state, the driver and the fonts.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "graph/bitmap_face.h"
#include "graph/driver_file.h"
#include "graph/painter.h"
#include "graph/strokefont.h"

namespace pc::graph {

// A stroke font the library knows by number: 1..9 the standard fonts, 10 on
// the user fonts. A font registered from memory stays; one loaded from its
// file is freed by CloseGraph.
struct FontSlot {
  std::string file;  // "TRIP.CHR"
  std::string name;  // the name a font file carries, "TRIP"
  std::optional<StrokeFont> registered;
  std::optional<StrokeFont> loaded;
  const StrokeFont* font() const { return registered ? &*registered : loaded ? &*loaded : nullptr; }
};

struct State {
  State();

  bool active = false;
  int result = 0;
  std::string result_file;  // the file the last result is about, for its message
  std::string driver_dir;
  std::optional<DriverFile> registered_driver;

  Painter painter;
  int background = 0;

  std::deque<FontSlot> fonts;  // index = font number; 0 is the bitmap font (a deque: faces point into it)
  std::optional<BitmapFace> bitmap_face;
  std::optional<StrokeFace> stroke_face;
  const TextFace* face() const {
    return stroke_face ? static_cast<const TextFace*>(&*stroke_face) : &*bitmap_face;
  }
};

}  // namespace pc::graph
