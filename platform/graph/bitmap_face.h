// The 8x8 bitmap font as a text face: every byte of the text is one cell of
// 8 x 8 font pixels, each font pixel drawn as a size x size block, so a text
// is 8 * size * length wide and 8 * size high. Bytes 128..255 take their code
// page 866 glyphs. The glyphs come from the machine's font table
// (pc::machine::fonts::cp866_8x8: eight bytes a glyph, top row first, bit 7
// the leftmost pixel). Coordinates are the box's top left corner, logical;
// the sink clips.
#pragma once

#include "graph/text_face.h"

namespace pc::graph {

class BitmapFace final : public TextFace {
 public:
  // A size below 1 draws at size 1.
  explicit BitmapFace(int size = 1) : m_size(size < 1 ? 1 : size) {}

  int size() const { return m_size; }
  int width(std::string_view text) const override { return 8 * m_size * static_cast<int>(text.size()); }
  int height() const override { return 8 * m_size; }
  void draw(std::string_view text, int x, int y, TextDirection direction, TextSink& sink) const override;

 private:
  int m_size;
};

}  // namespace pc::graph
