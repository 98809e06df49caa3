// The PC's character sets: 256 code page 866 glyphs, 8 pixels wide, one byte
// per glyph row with bit 7 the leftmost pixel. The tables are generated at
// build time from the console-cyrillic fonts.
#pragma once

#include <cstdint>

namespace pc::machine::fonts {

extern const std::uint8_t cp866_8x16[256 * 16];  // VGA text and graphics cells
extern const std::uint8_t cp866_8x14[256 * 14];  // EGA graphics cells
extern const std::uint8_t cp866_8x8[256 * 8];    // CGA cells, the graphics 8x8 font

// Rows of the glyph of `ch` in the font of the given cell height (8, 14, 16).
inline const std::uint8_t* glyph(int cell_height, std::uint8_t ch) {
  switch (cell_height) {
    case 8: return cp866_8x8 + ch * 8;
    case 14: return cp866_8x14 + ch * 14;
    default: return cp866_8x16 + ch * 16;
  }
}

}  // namespace pc::machine::fonts
