// The adapter's BIOS character services, on whatever mode is set: in the
// text mode they write (character, attribute) cells, in a graphics mode they
// draw the glyph into the shown page in the BIOS character cell of the mode
// (8x16 on VGA 640 x 480, 8x14 on EGA 640 x 350, 8x8 on CGA 320 x 200).
//
// Cursor positions are 0-based cells of the mode; writes outside the mode's
// cells are ignored.
#pragma once

#include <cstdint>

namespace pc::machine {

class Machine;

namespace bios {

// Writes one character at the cursor; the cursor stays. In a graphics mode
// the glyph is drawn in colour `attr` & 15 on colour 0 (exclusive-or onto the
// screen when bit 7 is set).
void write_char_attr(Machine& m, std::uint8_t ch, std::uint8_t attr);

// Moves the rows top..bottom of the columns left..right up by `lines` (0
// clears them); the freed rows are filled with blanks of `attr` (colour 0 in
// a graphics mode).
void scroll_up(Machine& m, int top, int left, int bottom, int right, int lines, std::uint8_t attr);

// Teletype output: bell (7) sounds, backspace (8) moves back, line feed (10)
// moves down, carriage return (13) to column 0; any other byte is written and
// the cursor moves on, wrapping at the last column and scrolling at the last
// row. In the text mode a written cell keeps its attribute; in a graphics
// mode the glyph is drawn in `colour`.
void teletype(Machine& m, std::uint8_t ch, std::uint8_t colour);

// The bell: a short tone.
void beep(Machine& m);

}  // namespace bios
}  // namespace pc::machine
