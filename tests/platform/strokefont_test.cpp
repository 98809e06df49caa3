// The stroke-font format, its loader and the stroke face, on tiny fonts made
// here: what a well-formed file holds, which corruptions are refused, how a
// text is sized and where its strokes go at each character size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graph/strokefont.h"

namespace pc::graph {
namespace {

namespace sf = stroke_format;

constexpr std::pair<int, int> lift{sf::lift, 0};

struct TinyGlyph {
  unsigned char code;
  int advance;
  std::vector<std::pair<int, int>> moves;
};

struct TinyFont {
  std::string name = "TINY";
  int cap = 20, x_height = 12, descent = 6;
  FontExtents extents{-10, 40, -10, 30};
  std::vector<TinyGlyph> glyphs;
};

std::vector<std::uint8_t> bytes_of(const TinyFont& f) {
  std::vector<std::uint8_t> out(sf::moves_offset, 0);
  std::copy(std::begin(sf::magic), std::end(sf::magic), out.begin());
  out[sf::at_version] = sf::version;
  std::copy(f.name.begin(), f.name.end(), out.begin() + sf::at_name);
  out[sf::at_cap_height] = static_cast<std::uint8_t>(f.cap);
  out[sf::at_x_height] = static_cast<std::uint8_t>(f.x_height);
  out[sf::at_descent] = static_cast<std::uint8_t>(f.descent);
  int ext[4] = {f.extents.x_min, f.extents.x_max, f.extents.y_min, f.extents.y_max};
  for (int k = 0; k < 4; ++k) out[sf::at_extents + k] = static_cast<std::uint8_t>(ext[k]);
  int moves = 0;
  for (const TinyGlyph& g : f.glyphs) {
    std::size_t at = sf::header_size + g.code * sf::glyph_entry_size;
    out[at] = moves & 0xFF;
    out[at + 1] = moves >> 8;
    out[at + 2] = static_cast<std::uint8_t>(g.moves.size());
    out[at + 3] = static_cast<std::uint8_t>(g.advance);
    for (auto [x, y] : g.moves) {
      out.push_back(static_cast<std::uint8_t>(x));
      out.push_back(static_cast<std::uint8_t>(y));
    }
    moves += static_cast<int>(g.moves.size());
  }
  out[sf::at_move_count] = moves & 0xFF;
  out[sf::at_move_count + 1] = moves >> 8;
  return out;
}

// An L (stem from the capitals' top to the baseline, then a foot), a dot, a
// narrow stem for adding up advances, a letter with a descender, a space.
TinyFont tiny_font() {
  TinyFont f;
  f.glyphs = {
      {'L', 20, {{0, 20}, {0, 0}, lift, {0, 0}, {12, 0}}},
      {'.', 6, {{2, 0}}},
      {'i', 3, {{1, 0}, {1, 12}}},
      {'p', 14, {{0, 12}, {0, -6}}},
      {' ', 10, {}},
  };
  return f;
}

StrokeFont load_or_fail(const std::vector<std::uint8_t>& bytes) {
  FontLoad r = load_stroke_font(bytes);
  EXPECT_EQ(r.error, FontError::None) << describe(r.error);
  return r.font ? *r.font : StrokeFont{};
}

struct Line {
  int x1, y1, x2, y2;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

struct RecordingSink : TextSink {
  std::vector<Line> lines;
  void line(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
  void block(int, int, int, int) override { ADD_FAILURE() << "a stroke face draws no blocks"; }
};

TEST(StrokeFontFile, well_formed_file_loads_with_its_name_metrics_and_glyphs) {
  StrokeFont font = load_or_fail(bytes_of(tiny_font()));
  EXPECT_EQ(font.name(), "TINY");
  EXPECT_EQ(font.cap_height(), 20);
  EXPECT_EQ(font.x_height(), 12);
  EXPECT_EQ(font.descent(), 6);
  StrokeGlyph l = font.glyph('L');
  EXPECT_EQ(l.advance, 20);
  ASSERT_EQ(l.moves.size(), 5u);
  EXPECT_EQ(l.moves[1].x, 0);
  EXPECT_EQ(l.moves[1].y, 0);
  EXPECT_TRUE(l.moves[2].is_lift());
  EXPECT_EQ(l.moves[4].x, 12);
  StrokeGlyph none = font.glyph(0xB0);
  EXPECT_EQ(none.advance, 0);
  EXPECT_TRUE(none.moves.empty());
}

struct Corruption {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> change;
  FontError expected;
};

void set_u16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
std::size_t entry_of(unsigned char code) { return sf::header_size + code * sf::glyph_entry_size; }
// The moves of the tiny font: L at 0..4, '.' at 5, i at 6..7, p at 8..9.
std::size_t move_at(int index) { return sf::moves_offset + index * sf::move_size; }

TEST(StrokeFontFile, corrupt_files_are_refused_with_the_reason) {
  const Corruption cases[] = {
      {"empty", [](auto& b) { b.clear(); }, FontError::Truncated},
      {"three bytes of the magic", [](auto& b) { b.resize(3); }, FontError::Truncated},
      {"header only", [](auto& b) { b.resize(sf::header_size); }, FontError::Truncated},
      {"glyph table cut", [](auto& b) { b.resize(sf::moves_offset - 1); }, FontError::Truncated},
      {"last byte missing", [](auto& b) { b.pop_back(); }, FontError::Truncated},
      {"a byte too many", [](auto& b) { b.push_back(0); }, FontError::TrailingBytes},
      {"move count past the data", [](auto& b) { set_u16(b, sf::at_move_count, 11); }, FontError::Truncated},
      {"move count short of the data", [](auto& b) { set_u16(b, sf::at_move_count, 9); }, FontError::TrailingBytes},
      {"short garbage", [](auto& b) { b.assign({'M', 'Z', 0}); }, FontError::BadMagic},
      {"wrong magic", [](auto& b) { b[0] = 'X'; }, FontError::BadMagic},
      {"version 2", [](auto& b) { b[sf::at_version] = 2; }, FontError::BadVersion},
      {"version 0", [](auto& b) { b[sf::at_version] = 0; }, FontError::BadVersion},
      {"reserved byte set", [](auto& b) { b[sf::at_reserved1] = 1; }, FontError::BadHeader},
      {"second reserved byte set", [](auto& b) { b[sf::at_reserved2] = 0x80; }, FontError::BadHeader},
      {"empty name", [](auto& b) { std::fill_n(b.begin() + sf::at_name, 8, 0); }, FontError::BadName},
      {"control character in the name", [](auto& b) { b[sf::at_name + 1] = '\n'; }, FontError::BadName},
      {"blank in the name", [](auto& b) { b[sf::at_name + 1] = ' '; }, FontError::BadName},
      {"text after the name's end", [](auto& b) { b[sf::at_name + 6] = 'X'; }, FontError::BadName},
      {"cap height 0", [](auto& b) { b[sf::at_cap_height] = 0; }, FontError::BadMetrics},
      {"cap height 200", [](auto& b) { b[sf::at_cap_height] = 200; }, FontError::BadMetrics},
      {"x-height above the capitals", [](auto& b) { b[sf::at_x_height] = 21; }, FontError::BadMetrics},
      {"x-height 0", [](auto& b) { b[sf::at_x_height] = 0; }, FontError::BadMetrics},
      {"descent 128", [](auto& b) { b[sf::at_descent] = 128; }, FontError::BadMetrics},
      {"x extents crossed", [](auto& b) { b[sf::at_extents] = 41; }, FontError::BadMetrics},
      {"y extents crossed", [](auto& b) { b[sf::at_extents + 3] = 0xF0; }, FontError::BadMetrics},
      {"x_min the lift value", [](auto& b) { b[sf::at_extents] = 0x80; }, FontError::BadMetrics},
      {"y_min the lift value", [](auto& b) { b[sf::at_extents + 2] = 0x80; }, FontError::BadMetrics},
      {"glyph one move past the end", [](auto& b) { b[entry_of('p') + 2] = 3; }, FontError::GlyphOutOfRange},
      {"glyph starting past the end", [](auto& b) { set_u16(b, entry_of(0xFF), 11); },
       FontError::GlyphOutOfRange},
      {"glyph starting far away", [](auto& b) { set_u16(b, entry_of('L'), 0xFFFF); },
       FontError::GlyphOutOfRange},
      {"glyph of 255 moves", [](auto& b) { b[entry_of(0) + 2] = 255; }, FontError::GlyphOutOfRange},
      {"point right of the extents", [](auto& b) { b[move_at(4)] = 41; }, FontError::BadMove},
      {"point left of the extents", [](auto& b) { b[move_at(5)] = static_cast<std::uint8_t>(-11); },
       FontError::BadMove},
      {"point above the extents", [](auto& b) { b[move_at(7) + 1] = 31; }, FontError::BadMove},
      {"point below the extents", [](auto& b) { b[move_at(9) + 1] = static_cast<std::uint8_t>(-11); },
       FontError::BadMove},
      {"lift with a y", [](auto& b) { b[move_at(2) + 1] = 1; }, FontError::BadMove},
  };
  const std::vector<std::uint8_t> good = bytes_of(tiny_font());
  ASSERT_EQ(load_stroke_font(good).error, FontError::None);
  for (const Corruption& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.change(bytes);
    FontLoad r = load_stroke_font(bytes);
    EXPECT_EQ(r.error, c.expected) << c.what << ": " << describe(r.error);
    EXPECT_FALSE(r.font.has_value()) << c.what;
  }
}

// Whatever a damaged file holds, a font that loads keeps every stroke of a
// glyph within its declared extents, scaled.
TEST(StrokeFontFile, damaged_files_that_load_draw_only_within_their_extents) {
  const std::vector<std::uint8_t> good = bytes_of(tiny_font());
  std::mt19937 random(866);
  int loaded = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    std::vector<std::uint8_t> bytes = good;
    int changes = 1 + trial % 3;
    for (int k = 0; k < changes; ++k) {
      std::size_t at = trial % 2 ? random() % sf::moves_offset : random() % bytes.size();
      bytes[at] = static_cast<std::uint8_t>(random());
    }
    FontLoad r = load_stroke_font(bytes);
    if (!r.font) continue;
    ++loaded;
    const StrokeFont& font = *r.font;
    StrokeFace face(font, 4);  // 9/20 of a pixel per unit
    auto px = [](int units) {  // 9/20 of a pixel per unit, halves away from zero
      int magnitude = (2 * std::abs(units) * 9 + 20) / 40;
      return units < 0 ? -magnitude : magnitude;
    };
    FontExtents e = font.extents();
    int cap = px(font.cap_height());
    for (int code = 0; code < 256; ++code) {
      RecordingSink sink;
      face.draw(std::string(1, static_cast<char>(code)), 0, 0, TextDirection::Horizontal, sink);
      for (const Line& l : sink.lines)
        for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
          ASSERT_GE(x, px(e.x_min));
          ASSERT_LE(x, px(e.x_max));
          ASSERT_GE(y, cap - px(e.y_max));
          ASSERT_LE(y, cap - px(e.y_min));
        }
    }
  }
  EXPECT_GT(loaded, 100);  // the property was tried on fonts that load
}

TEST(StrokeFace, size_multiplier_follows_the_table_and_grows_by_one_from_size_11) {
  struct Case {
    int size;
    std::int64_t num, den;
  };
  const Case cases[] = {{1, 3, 5}, {2, 2, 3}, {3, 3, 4}, {4, 1, 1},  {5, 4, 3},   {6, 5, 3},  {7, 2, 1},
                        {8, 5, 2}, {9, 3, 1}, {10, 4, 1}, {11, 5, 1}, {12, 6, 1}, {40, 34, 1}, {0, 3, 5},
                        {-3, 3, 5}};
  for (const Case& c : cases) {
    Ratio m = size_multiplier(c.size);
    EXPECT_EQ(m.num * c.den, c.num * m.den) << "size " << c.size;
  }
}

// One L is 20 units wide and its capitals 20 units high: at size 4 that is
// 9 pixels (a unit is 9/20 of a pixel), and the stem covers 10 rows.
TEST(StrokeFace, width_and_height_scale_with_the_size) {
  struct Case {
    int size, one, three, height;
  };
  const Case cases[] = {{1, 5, 16, 6},     {2, 6, 18, 7},     {3, 7, 20, 8},     {4, 9, 27, 10},
                        {5, 12, 36, 13},   {6, 15, 45, 16},   {7, 18, 54, 19},   {8, 23, 68, 24},
                        {9, 27, 81, 28},   {10, 36, 108, 37}, {11, 45, 135, 46}, {16, 90, 270, 91}};
  StrokeFont font = load_or_fail(bytes_of(tiny_font()));
  for (const Case& c : cases) {
    StrokeFace face(font, c.size);
    EXPECT_EQ(face.width("L"), c.one) << "size " << c.size;
    EXPECT_EQ(face.width("LLL"), c.three) << "size " << c.size;
    EXPECT_EQ(face.height(), c.height) << "size " << c.size;
  }
}

// An i advances 3 units, 1.35 pixels at size 4: rounding each advance would
// make twenty of them 20 or 40 pixels wide instead of 27.
TEST(StrokeFace, advances_add_up_in_font_units_without_drift) {
  StrokeFont font = load_or_fail(bytes_of(tiny_font()));
  StrokeFace face(font, 4);
  const std::string text(20, 'i');
  EXPECT_EQ(face.width(text), 27);
  RecordingSink sink;
  face.draw(text, 0, 0, TextDirection::Horizontal, sink);
  ASSERT_EQ(sink.lines.size(), 20u);
  for (int k = 0; k < 20; ++k) {
    int x = (2 * (3 * k + 1) * 9 + 20) / 40;  // 9/20 of the units, halves rounded up
    EXPECT_EQ(sink.lines[k].x1, x) << "stem " << k;
    EXPECT_EQ(sink.lines[k].x2, x) << "stem " << k;
  }
}

TEST(StrokeFace, horizontal_capital_runs_from_the_box_top_to_its_bottom_row) {
  StrokeFont font = load_or_fail(bytes_of(tiny_font()));
  StrokeFace face(font, 4);
  RecordingSink sink;
  face.draw("L", 100, 50, TextDirection::Horizontal, sink);
  // Stem from the top row 50 down to the baseline, row 50 + height() - 1;
  // the foot 12 units (5 pixels) along it.
  EXPECT_EQ(sink.lines, (std::vector<Line>{{100, 50, 100, 59}, {100, 59, 105, 59}}));
}

// Turned anticlockwise: the box is height() wide and width() high, the text
// reads upwards from the box's bottom and the glyphs' tops face left.
TEST(StrokeFace, vertical_text_is_the_horizontal_box_turned_a_quarter_anticlockwise) {
  StrokeFont font = load_or_fail(bytes_of(tiny_font()));
  StrokeFace face(font, 4);
  ASSERT_EQ(face.width("L"), 9);
  ASSERT_EQ(face.height(), 10);
  RecordingSink sink;
  face.draw("L", 100, 50, TextDirection::Vertical, sink);
  // The stem lies along the bottom row of the box (row 58), from its top at
  // the left edge to its baseline at column 109; the foot points up.
  EXPECT_EQ(sink.lines, (std::vector<Line>{{100, 58, 109, 58}, {109, 58, 109, 53}}));

  RecordingSink two;
  face.draw("LL", 0, 0, TextDirection::Vertical, two);
  ASSERT_EQ(two.lines.size(), 4u);
  EXPECT_EQ(two.lines[0], (Line{0, 17, 9, 17}));  // the first L at the bottom
  EXPECT_EQ(two.lines[2], (Line{0, 8, 9, 8}));    // the second 20 units (9 pixels) above
}

TEST(StrokeFace, descenders_reach_below_the_box_and_dots_light_one_pixel) {
  StrokeFont font = load_or_fail(bytes_of(tiny_font()));
  StrokeFace face(font, 4);
  RecordingSink sink;
  face.draw("p.", 0, 0, TextDirection::Horizontal, sink);
  // p: from the x-height, 12 units (5 pixels) above the baseline at row 9,
  // down 6 units (3 pixels) below it; then the dot 2 units into its glyph.
  EXPECT_EQ(sink.lines, (std::vector<Line>{{0, 4, 0, 12}, {7, 9, 7, 9}}));
}

TEST(StrokeFace, bytes_without_a_glyph_draw_nothing_and_take_no_room) {
  StrokeFont font = load_or_fail(bytes_of(tiny_font()));
  StrokeFace face(font, 4);
  const std::string gaps = std::string("L") + '\x01' + '\xB0' + "L";
  EXPECT_EQ(face.width(gaps), face.width("LL"));
  EXPECT_EQ(face.width(std::string(1, '\0')), 0);
  RecordingSink with_gaps, without;
  face.draw(gaps, 3, 4, TextDirection::Horizontal, with_gaps);
  face.draw("LL", 3, 4, TextDirection::Horizontal, without);
  EXPECT_EQ(with_gaps.lines, without.lines);
  EXPECT_EQ(face.width(""), 0);
}

TEST(StrokeFace, steps_too_small_for_the_size_draw_no_empty_segments) {
  TinyFont f = tiny_font();
  f.glyphs.push_back({'z', 10, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, lift, {8, 8}, {9, 8}}});
  StrokeFont font = load_or_fail(bytes_of(f));
  StrokeFace face(font, 1);  // 0.27 pixels per unit
  RecordingSink sink;
  face.draw("z", 0, 0, TextDirection::Horizontal, sink);
  // The staircase becomes one short segment; the last stroke, one pixel
  // long when scaled, a single dot.
  EXPECT_EQ(sink.lines, (std::vector<Line>{{0, 5, 1, 5}, {1, 5, 1, 4}, {2, 3, 2, 3}}));
}

TEST(StrokeFace, the_largest_sizes_neither_overflow_nor_wrap) {
  StrokeFont font = load_or_fail(bytes_of(tiny_font()));
  StrokeFace face(font, 65535);
  const std::string text(255, 'L');
  int w = face.width(text);
  EXPECT_GT(w, 0);
  EXPECT_GT(face.height(), 0);
  RecordingSink sink;
  face.draw(text, 0, 0, TextDirection::Horizontal, sink);
  ASSERT_EQ(sink.lines.size(), 2u * 255);
  for (std::size_t k = 2; k < sink.lines.size(); k += 2) EXPECT_GT(sink.lines[k].x1, sink.lines[k - 2].x1);
}

}  // namespace
}  // namespace pc::graph
