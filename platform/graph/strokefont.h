// Stroke fonts: our stroke-font file format, its loader, and the face that
// draws a loaded font at a character size.
//
// A font file comes from outside (a file in a driver directory, or an image
// a program registers), so the loader trusts nothing in it: every count,
// offset and coordinate is checked against the file's size and the font's
// own declared extents, and a file that does not fit is refused with the
// reason. A font that loaded cannot make the face read out of bounds or draw
// outside its extents.
//
// The file, all numbers little-endian:
//
//   offset  size  field
//        0     4  magic "PCSF"
//        4     1  version, 1
//        5     1  reserved, 0
//        6     8  name: 1 to 8 printable ASCII characters ('!'..'~'), the
//                 rest NUL
//       14     1  cap height: how far the capitals reach above the baseline,
//                 1..127
//       15     1  x-height: the top of the small letters, 1..cap height
//       16     1  descent: how far the descenders reach below it, 0..127
//       17     4  extents x_min, x_max, y_min, y_max (signed, -127..127,
//                 min <= max): every point of every glyph lies within them
//       21     1  reserved, 0
//       22     2  move count M
//       24  1024  glyph table: 256 entries, one per code page 866 byte, each
//                 u16 first move, u8 move count, u8 advance width
//     1048   2*M  moves: signed 8-bit x, signed 8-bit y
//
// The file is exactly 1048 + 2 * M bytes long; a glyph's moves lie within
// the M moves.
//
// Font units: x to the right from the glyph's origin on the baseline, y up
// from the baseline. A glyph is drawn with a pen that is up when the glyph
// begins. A lift move (x = -128, y = 0) raises the pen; any other move is a
// point: the pen goes there, drawing a line from the previous point if it
// was down, and is down afterwards. A point that no other follows before
// the next lift or the glyph's end is a dot.
// The next glyph's origin is the advance width further right. A byte without
// a glyph has no moves and advance 0: it draws nothing and takes no room.
//
// Sizes: at character size n a font unit is m(n) times its native size, 9/20
// of a pixel, with m = 3/5, 2/3, 3/4, 1, 4/3, 5/3, 2, 5/2, 3, 4 for n = 1..10
// and n - 6 from 11 on. Sizes below 1 are drawn as 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graph/text_face.h"

namespace pc::graph {

namespace stroke_format {
inline constexpr char magic[4] = {'P', 'C', 'S', 'F'};
inline constexpr int version = 1;
inline constexpr int name_size = 8;
inline constexpr std::size_t header_size = 24;
inline constexpr std::size_t glyph_entry_size = 4;
inline constexpr std::size_t glyph_count = 256;
inline constexpr std::size_t moves_offset = header_size + glyph_count * glyph_entry_size;
inline constexpr std::size_t move_size = 2;
inline constexpr int lift = -128;

// Field offsets within the header.
inline constexpr std::size_t at_version = 4;
inline constexpr std::size_t at_reserved1 = 5;
inline constexpr std::size_t at_name = 6;
inline constexpr std::size_t at_cap_height = 14;
inline constexpr std::size_t at_x_height = 15;
inline constexpr std::size_t at_descent = 16;
inline constexpr std::size_t at_extents = 17;  // x_min, x_max, y_min, y_max
inline constexpr std::size_t at_reserved2 = 21;
inline constexpr std::size_t at_move_count = 22;
}  // namespace stroke_format

enum class FontError {
  None,
  Truncated,        // shorter than its header, table and moves say
  BadMagic,
  BadVersion,
  BadHeader,        // a reserved byte is not 0
  BadName,
  BadMetrics,       // heights or extents out of range
  TrailingBytes,    // longer than its moves say
  GlyphOutOfRange,  // a glyph's moves reach past the move count
  BadMove,          // a point outside the extents, or a lift with y != 0
};

const char* describe(FontError error);

struct StrokeMove {
  std::int8_t x;
  std::int8_t y;
  bool is_lift() const { return x == stroke_format::lift; }
};

struct StrokeGlyph {
  std::span<const StrokeMove> moves;
  int advance;
};

struct FontExtents {
  int x_min, x_max, y_min, y_max;
};

struct FontLoad;
// Checks and copies a font file; the bytes need not outlive the font.
FontLoad load_stroke_font(std::span<const std::uint8_t> file);

class StrokeFont {
 public:
  const std::string& name() const { return m_name; }
  int cap_height() const { return m_cap_height; }
  int x_height() const { return m_x_height; }
  int descent() const { return m_descent; }
  FontExtents extents() const { return m_extents; }
  StrokeGlyph glyph(unsigned char code) const;

 private:
  friend FontLoad load_stroke_font(std::span<const std::uint8_t> file);
  struct Entry {
    std::uint16_t first;
    std::uint8_t count;
    std::uint8_t advance;
  };
  std::string m_name;
  int m_cap_height = 0;
  int m_x_height = 0;
  int m_descent = 0;
  FontExtents m_extents{};
  std::array<Entry, stroke_format::glyph_count> m_entries{};
  std::vector<StrokeMove> m_moves;
};

struct FontLoad {
  std::optional<StrokeFont> font;  // set when error is None
  FontError error = FontError::None;
};

// A size's multiplier m(n) of the native size, as a fraction.
struct Ratio {
  std::int64_t num;
  std::int64_t den;
};
Ratio size_multiplier(int size);
inline constexpr Ratio native_pixels_per_unit{9, 20};

// A loaded font at one character size. A glyph point (gx, gy) in font
// units, its glyph's origin `pen` units from the start of the text, lies
//   horizontally at (x + r(pen + gx), y + r(cap) - r(gy)),
//   vertically at   (x + r(cap) - r(gy), y + width(text) - 1 - r(pen + gx)),
// r turning units into whole pixels (halves away from zero), so that the
// advances add up in font units and never drift. The capitals reach from
// the box's top row to its bottom row, the baseline; descenders reach below
// the box. Each stroke segment goes to the sink as one line; a step that
// rounds to no movement at this size is dropped, and a stroke that shrinks
// to one pixel lights that pixel.
class StrokeFace final : public TextFace {
 public:
  // The font must outlive the face.
  StrokeFace(const StrokeFont& font, int size);

  // r(sum of the advances): the pen's travel over the text.
  int width(std::string_view text) const override;
  // r(cap height) + 1: the rows of a capital's stem, top and baseline
  // included.
  int height() const override;
  void draw(std::string_view text, int x, int y, TextDirection direction, TextSink& sink) const override;

 private:
  std::int64_t to_pixels(std::int64_t units) const;

  const StrokeFont* m_font;
  std::int64_t m_num;
  std::int64_t m_den;
};

}  // namespace pc::graph
