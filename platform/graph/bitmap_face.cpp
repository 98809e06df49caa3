// The 8x8 bitmap face: each glyph row is cut into runs of set bits, and each
// run becomes one block of the sink, so a large size costs no more calls than
// size 1. A vertical text is the horizontal one turned a quarter turn
// anticlockwise: it reads from the bottom up, the glyphs' tops to the left.
#include "graph/bitmap_face.h"

#include <cstdint>

#include "machine/fonts.h"

namespace pc::graph {

void BitmapFace::draw(std::string_view text, int x, int y, TextDirection direction, TextSink& sink) const {
  const int n = m_size, cell = 8 * n;
  const int bottom = y + width(text) - 1;  // the vertical text's first cell ends here
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t* glyph = pc::machine::fonts::cp866_8x8 + static_cast<std::uint8_t>(text[i]) * 8;
    const int offset = static_cast<int>(i) * cell;
    for (int gy = 0; gy < 8; ++gy) {
      const unsigned bits = glyph[gy];
      for (int a = 0; a < 8;) {
        if (!(bits & (0x80u >> a))) {
          ++a;
          continue;
        }
        int b = a;
        while (b + 1 < 8 && (bits & (0x80u >> (b + 1)))) ++b;
        if (direction == TextDirection::Horizontal) {
          sink.block(x + offset + a * n, y + gy * n, x + offset + (b + 1) * n - 1, y + (gy + 1) * n - 1);
        } else {
          const int base = bottom - offset;
          sink.block(x + gy * n, base - (b + 1) * n + 1, x + (gy + 1) * n - 1, base - a * n);
        }
        a = b + 1;
      }
    }
  }
}

}  // namespace pc::graph
