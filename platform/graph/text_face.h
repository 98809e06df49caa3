// What the graphics library needs of a font: the size of a text's box and a
// way to draw the text into that box. Two kinds of face exist: the 8x8
// bitmap font at a whole-number magnification, and the stroke fonts.
//
// The box of a horizontal text is width(text) wide and height() high; its
// glyphs stand upright with their tops at the box's top edge (for a stroke
// font the box runs from the top of the capitals down to the baseline, so
// descenders reach below it). A vertical text is the same box turned a
// quarter turn anticlockwise: height() wide and width(text) high, read from
// the bottom up, the tops of the glyphs facing left.
//
// Justification is the library's: it places the box and hands its top left
// corner to draw(). Coordinates are the caller's logical coordinates; the
// sink receives them unclipped and clips.
#pragma once

#include <string_view>

namespace pc::graph {

enum class TextDirection { Horizontal, Vertical };

class TextSink {
 public:
  virtual ~TextSink() = default;
  // A line of the current colour, both end points inclusive.
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  // A filled rectangle of the current colour, corners inclusive.
  virtual void block(int x1, int y1, int x2, int y2) = 0;
};

class TextFace {
 public:
  virtual ~TextFace() = default;
  // Extent along the writing direction.
  virtual int width(std::string_view text) const = 0;
  // Extent across it.
  virtual int height() const = 0;
  // Draws `text` in its box, whose top left corner is (x, y).
  virtual void draw(std::string_view text, int x, int y, TextDirection direction, TextSink& sink) const = 0;
};

}  // namespace pc::graph
