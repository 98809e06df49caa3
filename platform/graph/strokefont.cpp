// The stroke-font loader and face. The loader checks a whole file before it
// keeps any of it; the face draws in the caller's logical coordinates and
// leaves clipping to the sink. The file layout is in strokefont.h.
#include "graph/strokefont.h"

#include <algorithm>
#include <limits>

namespace pc::graph {

namespace {

namespace sf = stroke_format;

// These three readers do no bounds check of their own; the loader compares the file's size with
// what it is about to read before it calls them.
int u8(std::span<const std::uint8_t> d, std::size_t at) { return d[at]; }
int s8(std::span<const std::uint8_t> d, std::size_t at) { return static_cast<std::int8_t>(d[at]); }
// Low byte first: the bytes 2C 01 read as 0x2C + 0x100 = 300.
int u16(std::span<const std::uint8_t> d, std::size_t at) { return d[at] | (d[at + 1] << 8); }

// Printable characters up to the first NUL, then nothing but NULs, so stray bytes behind a short
// name are refused. A name that fills the field has no NUL at all, and the tail check then passes
// on an empty range.
bool valid_name(std::span<const std::uint8_t> field) {
  std::size_t length = 0;
  while (length < field.size() && field[length] != 0) {
    if (field[length] < '!' || field[length] > '~') return false;
    ++length;
  }
  if (length == 0) return false;
  return std::all_of(field.begin() + length, field.end(), [](std::uint8_t b) { return b == 0; });
}

// Far beyond any screen, yet small enough that the sink's arithmetic on two
// such coordinates cannot overflow.
constexpr std::int64_t coordinate_limit = std::int64_t{1} << 30;

// Clamps while the value is still 64 bits wide; narrowing to int first could wrap a far coordinate
// back onto the screen.
int clamp_coordinate(std::int64_t v) {
  return static_cast<int>(std::clamp(v, -coordinate_limit, coordinate_limit));
}

}  // namespace

const char* describe(FontError error) {
  switch (error) {
    case FontError::None: return "no error";
    case FontError::Truncated: return "the file is shorter than its contents";
    case FontError::BadMagic: return "not a stroke-font file";
    case FontError::BadVersion: return "an unknown version of the stroke-font format";
    case FontError::BadHeader: return "a reserved header byte is set";
    case FontError::BadName: return "the font name is not 1 to 8 printable characters";
    case FontError::BadMetrics: return "the font's heights or extents are out of range";
    case FontError::TrailingBytes: return "the file is longer than its contents";
    case FontError::GlyphOutOfRange: return "a glyph's moves lie outside the move table";
    case FontError::BadMove: return "a move lies outside the font's extents";
  }
  return "unknown error";
}

// The returned moves are a view into m_moves, valid only while this font lives and stays in place.
// The range needs no check here because the loader has tested every entry against the move count.
StrokeGlyph StrokeFont::glyph(unsigned char code) const {
  const Entry& e = m_entries[code];
  return {std::span<const StrokeMove>(m_moves).subspan(e.first, e.count), e.advance};
}

// The order of the checks matters: the header size is tested before any header field is read, and
// the exact file length before the glyph table and the moves are.
FontLoad load_stroke_font(std::span<const std::uint8_t> file) {
  auto refuse = [](FontError e) { return FontLoad{std::nullopt, e}; };
  if (file.size() < sf::header_size) {
    // Compares only as many magic bytes as there are, so a file cut off after "PC" counts as
    // truncated rather than foreign, and so does an empty one.
    bool could_be_ours = std::equal(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 4), sf::magic);
    return refuse(could_be_ours ? FontError::Truncated : FontError::BadMagic);
  }
  if (!std::equal(file.begin(), file.begin() + 4, sf::magic)) return refuse(FontError::BadMagic);
  if (u8(file, sf::at_version) != sf::version) return refuse(FontError::BadVersion);
  if (u8(file, sf::at_reserved1) != 0 || u8(file, sf::at_reserved2) != 0) return refuse(FontError::BadHeader);
  if (!valid_name(file.subspan(sf::at_name, sf::name_size))) return refuse(FontError::BadName);

  StrokeFont font;
  font.m_cap_height = u8(file, sf::at_cap_height);
  font.m_x_height = u8(file, sf::at_x_height);
  font.m_descent = u8(file, sf::at_descent);
  FontExtents& ext = font.m_extents;
  ext = {s8(file, sf::at_extents), s8(file, sf::at_extents + 1), s8(file, sf::at_extents + 2),
         s8(file, sf::at_extents + 3)};
  // Barring the lift value from both minima is enough to keep it out of the whole range, since
  // each maximum is at least its minimum. No point can then be taken for a lift.
  bool metrics_fit = font.m_cap_height >= 1 && font.m_cap_height <= 127 && font.m_x_height >= 1 &&
                     font.m_x_height <= font.m_cap_height && font.m_descent <= 127 &&
                     ext.x_min != sf::lift && ext.y_min != sf::lift && ext.x_min <= ext.x_max &&
                     ext.y_min <= ext.y_max;
  if (!metrics_fit) return refuse(FontError::BadMetrics);

  const std::size_t move_count = static_cast<std::size_t>(u16(file, sf::at_move_count));
  const std::size_t expected = sf::moves_offset + move_count * sf::move_size;
  if (file.size() < expected) return refuse(FontError::Truncated);
  if (file.size() > expected) return refuse(FontError::TrailingBytes);

  for (std::size_t code = 0; code < sf::glyph_count; ++code) {
    std::size_t at = sf::header_size + code * sf::glyph_entry_size;
    StrokeFont::Entry e{static_cast<std::uint16_t>(u16(file, at)), static_cast<std::uint8_t>(u8(file, at + 2)),
                        static_cast<std::uint8_t>(u8(file, at + 3))};
    // Added as size_t, so an entry with first 65535 and count 255 cannot wrap in 16 bits and pass.
    // An empty glyph may start right at the move count.
    if (std::size_t{e.first} + e.count > move_count) return refuse(FontError::GlyphOutOfRange);
    font.m_entries[code] = e;
  }

  font.m_moves.resize(move_count);
  for (std::size_t i = 0; i < move_count; ++i) {
    std::size_t at = sf::moves_offset + i * sf::move_size;
    int x = s8(file, at), y = s8(file, at + 1);
    bool fits = x == sf::lift ? y == 0 : x >= ext.x_min && x <= ext.x_max && y >= ext.y_min && y <= ext.y_max;
    if (!fits) return refuse(FontError::BadMove);
    font.m_moves[i] = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
  }

  auto name = file.subspan(sf::at_name, sf::name_size);
  // Stops at the first NUL, or at the end of the field for a name of full length.
  font.m_name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
  return FontLoad{std::move(font), FontError::None};
}

// The table serves sizes 1 to 10 and the formula takes over without a gap: size 10 gives 4, size
// 11 gives 5.
Ratio size_multiplier(int size) {
  static constexpr Ratio table[10] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};
  if (size < 1) size = 1;
  if (size <= 10) return table[size - 1];
  return {size - 6, 1};
}

StrokeFace::StrokeFace(const StrokeFont& font, int size) : m_font(&font) {
  // Both fractions are kept as one integer ratio, so no precision is lost before rounding: size 1
  // gives 3 * 9 over 5 * 20, or 27/100 of a pixel per unit.
  Ratio m = size_multiplier(size);
  m_num = m.num * native_pixels_per_unit.num;
  m_den = m.den * native_pixels_per_unit.den;
}

std::int64_t StrokeFace::to_pixels(std::int64_t units) const {
  // Adds half the divisor, then truncates, working on the magnitude so that both signs round
  // alike. At size 4 (9/20), 10 units are 4.5 pixels: (180 + 20) / 40 = 5, and -10 units give -5.
  std::int64_t magnitude = (2 * (units < 0 ? -units : units) * m_num + m_den) / (2 * m_den);
  return units < 0 ? -magnitude : magnitude;
}

// Rounds once, after summing: two advances of 10 units at size 4 make 20 units, 9 pixels, where
// rounding each would give 10.
int StrokeFace::width(std::string_view text) const {
  std::int64_t units = 0;
  for (char c : text) units += m_font->glyph(static_cast<unsigned char>(c)).advance;
  return clamp_coordinate(to_pixels(units));
}

int StrokeFace::height() const { return clamp_coordinate(to_pixels(m_font->cap_height()) + 1); }

void StrokeFace::draw(std::string_view text, int x, int y, TextDirection direction, TextSink& sink) const {
  const std::int64_t cap = to_pixels(m_font->cap_height());
  const std::int64_t last_along = std::int64_t{width(text)} - 1;
  // (along, across) is a point in the horizontal box: pixels from its left
  // edge and from its top. A vertical box is the same turned anticlockwise.
  auto place = [&](std::int64_t along, std::int64_t across, int& px, int& py) {
    if (direction == TextDirection::Horizontal) {
      px = clamp_coordinate(x + along);
      py = clamp_coordinate(y + across);
    } else {
      px = clamp_coordinate(x + across);
      // The text's start lands on the bottom row: with a width of 9, along 0 maps to y + 8 and
      // along 8 to y.
      py = clamp_coordinate(y + last_along - along);
    }
  };

  std::int64_t pen = 0;
  for (char c : text) {
    StrokeGlyph g = m_font->glyph(static_cast<unsigned char>(c));
    bool down = false;
    bool dot_pending = false;  // the pen is down but nothing has been drawn since
    int last_x = 0, last_y = 0;
    for (const StrokeMove& m : g.moves) {
      if (m.is_lift()) {
        if (dot_pending) sink.line(last_x, last_y, last_x, last_y);
        down = dot_pending = false;
        continue;
      }
      int px, py;
      // Font y grows upward and rows grow downward, hence the subtraction: the baseline falls on
      // row cap, the cap height on row 0, and a negative y below the box.
      place(to_pixels(pen + m.x), cap - to_pixels(m.y), px, py);
      // The first point after a lift only sets the pen down; a line needs a second one.
      if (!down) {
        down = dot_pending = true;
      } else if (px != last_x || py != last_y) {
        sink.line(last_x, last_y, px, py);
        dot_pending = false;
      } else {
        // dot_pending stays set here, so a stroke whose points all round to one pixel still gets
        // its dot at the lift or the glyph's end.
        continue;  // a step too small to show at this size
      }
      last_x = px;
      last_y = py;
    }
    // The glyph's end acts as a lift, since a glyph's last stroke need not be followed by one.
    if (dot_pending) sink.line(last_x, last_y, last_x, last_y);
    pen += g.advance;
  }
}

}  // namespace pc::graph
