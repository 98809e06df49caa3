// The stroke fonts the build generates into the driver directory: each loads
// under its name, holds every printable ASCII character and every Cyrillic
// letter of code page 866 in the face's metrics, and sets the texts the
// programs draw within the screens they draw them on.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "graph/strokefont.h"
#include "pc/text.h"

namespace pc::graph {
namespace {

struct FontFile {
  const char* file;
  const char* name;
};

constexpr FontFile font_files[] = {
    {"TRIP.CHR", "TRIP"}, {"LITT.CHR", "LITT"}, {"SANS.CHR", "SANS"}, {"GOTH.CHR", "GOTH"}, {"SCRI.CHR", "SCRI"},
    {"SIMP.CHR", "SIMP"}, {"TSCR.CHR", "TSCR"}, {"LCOM.CHR", "LCOM"}, {"EURO.CHR", "EURO"}, {"SYSV.CHR", "Sysv"},
};

std::vector<std::uint8_t> read_file(const std::string& name) {
  std::ifstream in(std::string(PC_GFX_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

StrokeFont load(const char* file) {
  FontLoad r = load_stroke_font(read_file(file));
  EXPECT_EQ(r.error, FontError::None) << file << ": " << describe(r.error);
  return r.font ? *r.font : StrokeFont{};
}

struct Ink {
  int x_min = INT_MAX, x_max = INT_MIN, y_min = INT_MAX, y_max = INT_MIN;
  int lines = 0;
};

struct InkSink : TextSink {
  Ink ink;
  void line(int x1, int y1, int x2, int y2) override {
    ++ink.lines;
    ink.x_min = std::min({ink.x_min, x1, x2});
    ink.x_max = std::max({ink.x_max, x1, x2});
    ink.y_min = std::min({ink.y_min, y1, y2});
    ink.y_max = std::max({ink.y_max, y1, y2});
  }
  void block(int, int, int, int) override {}
};

Ink ink_of(const StrokeFace& face, std::string_view text, int x, int y) {
  InkSink sink;
  face.draw(text, x, y, TextDirection::Horizontal, sink);
  return sink.ink;
}

// The y extent of a glyph's points, in font units.
std::pair<int, int> heights_of(const StrokeFont& font, unsigned char code) {
  int low = INT_MAX, high = INT_MIN;
  for (const StrokeMove& m : font.glyph(code).moves)
    if (!m.is_lift()) {
      low = std::min<int>(low, m.y);
      high = std::max<int>(high, m.y);
    }
  return {low, high};
}

unsigned char cp866(char32_t letter) {
  unsigned char byte = 0;
  EXPECT_TRUE(utf8_char_to_cp866(letter, byte));
  return byte;
}

TEST(GfxFonts, every_font_loads_under_its_name) {
  for (const FontFile& f : font_files) EXPECT_EQ(load(f.file).name(), f.name) << f.file;
}

TEST(GfxFonts, every_printable_character_and_cyrillic_letter_has_strokes) {
  std::vector<unsigned char> drawn;
  for (int c = '!'; c <= '~'; ++c) drawn.push_back(static_cast<unsigned char>(c));
  for (int c = 0x80; c <= 0xAF; ++c) drawn.push_back(static_cast<unsigned char>(c));  // А..п
  for (int c = 0xE0; c <= 0xF7; ++c) drawn.push_back(static_cast<unsigned char>(c));  // р..я, Ё ё Є є Ї ї Ў ў
  for (const FontFile& f : font_files) {
    StrokeFont font = load(f.file);
    for (unsigned char c : drawn) {
      StrokeGlyph g = font.glyph(c);
      EXPECT_GT(g.advance, 0) << f.file << " byte " << int{c};
      EXPECT_FALSE(g.moves.empty()) << f.file << " byte " << int{c};
    }
    for (unsigned char blank : {' ', '\xFF'}) {
      EXPECT_GT(font.glyph(blank).advance, 0) << f.file;
      EXPECT_TRUE(font.glyph(blank).moves.empty()) << f.file;
    }
    EXPECT_EQ(font.glyph('\x07').advance, 0) << f.file;
    EXPECT_EQ(font.glyph('\xB0').advance, 0) << f.file;
  }
}

// The Cyrillic letters come from another Hershey design and are fitted to
// the face: their capitals and small letters stand as high as the face's.
TEST(GfxFonts, cyrillic_letters_share_the_face_capital_and_small_letter_heights) {
  for (const FontFile& f : font_files) {
    StrokeFont font = load(f.file);
    struct Case {
      unsigned char code;
      int top;
    };
    const Case cases[] = {{'H', font.cap_height()},        {cp866(U'Н'), font.cap_height()},
                          {cp866(U'П'), font.cap_height()}, {'x', font.x_height()},
                          {cp866(U'н'), font.x_height()},   {cp866(U'п'), font.x_height()}};
    for (const Case& c : cases) {
      auto [low, high] = heights_of(font, c.code);
      EXPECT_EQ(low, 0) << f.file << " byte " << int{c.code} << " stands on the baseline";
      EXPECT_NEAR(high, c.top, 1) << f.file << " byte " << int{c.code};
    }
    // Accents over the capitals reach above them.
    for (char32_t accented : {U'Ё', U'Й', U'Ї', U'Ў'})
      EXPECT_GT(heights_of(font, cp866(accented)).second, font.cap_height()) << f.file;
    EXPECT_LT(heights_of(font, cp866(U'р')).first, 0) << f.file << ": р has a descender";
  }
}

// Roman simplex glyph 512 is "HYLFL[ RL[X[": bounds -10 and 7, a stem from
// (-6, -12) down to (-6, 9), a foot to (6, 9). Moved to the left bound, y
// turned up from the baseline at 9, two font units per Hershey unit.
TEST(GfxFonts, converted_glyph_keeps_the_hershey_strokes) {
  StrokeFont font = load("SIMP.CHR");
  StrokeGlyph l = font.glyph('L');
  EXPECT_EQ(l.advance, 34);
  std::vector<std::pair<int, int>> moves;
  for (const StrokeMove& m : l.moves) moves.emplace_back(m.x, m.y);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{8, 42}, {8, 0}, {stroke_format::lift, 0}, {8, 0}, {32, 0}}));
  EXPECT_EQ(font.cap_height(), 42);
}

// The texts the programs set in stroke fonts, where they set them: each
// stays on the 640-pixel screen, and its capitals fill the box.
TEST(GfxFonts, program_texts_fit_their_screens) {
  struct Case {
    const char* file;
    std::string_view text;
    int size, x, right_limit;
  };
  const auto status = "Удалить клетку Enter  Расчет F9   Выход ESC "_cp866;
  const auto count = "Число частей:1250"_cp866;
  const auto title = "* * * НЛО * * *"_cp866;
  const auto greeting = "З Д Р А В С Т В У Й Т Е !"_cp866;
  const Case cases[] = {
      {"TRIP.CHR", status.view(), 3, 25, 610},  // within about 600 pixels
      {"TRIP.CHR", count.view(), 5, 40, 640},
      {"TRIP.CHR", title.view(), 1, 320 - 80, 640},
      {"SCRI.CHR", "Windows", 11, 88, 640},
      {"SCRI.CHR", "Windows", 5, 479, 1000},  // the random place may run past the edge
      {"SYSV.CHR", greeting.view(), 9, 30, 640},
  };
  for (const Case& c : cases) {
    StrokeFont font = load(c.file);
    StrokeFace face(font, c.size);
    const int top = 100;
    Ink ink = ink_of(face, c.text, c.x, top);
    SCOPED_TRACE(std::string(c.file) + " size " + std::to_string(c.size) + ", width " +
                 std::to_string(face.width(c.text)));
    EXPECT_LE(c.x + face.width(c.text), c.right_limit);
    EXPECT_LT(ink.x_max, c.right_limit);
    EXPECT_GE(ink.x_min, c.x - face.height() / 4);  // italic letters may lean a little out
    EXPECT_LE(ink.y_min, top);
    EXPECT_GE(ink.y_max, top + face.height() - 1);
  }
  // The status line is not a small text either: most of the field's width.
  StrokeFont triplex = load("TRIP.CHR");
  EXPECT_GT(StrokeFace(triplex, 3).width(status.view()), 500);
}

TEST(GfxFonts, russian_texts_draw_every_letter_in_every_font) {
  static constexpr auto status = "Удалить клетку Enter  Расчет F9   Выход ESC "_cp866;
  static constexpr auto count = "Число частей:"_cp866;
  static constexpr auto title = "* * * НЛО * * *"_cp866;
  static constexpr auto greeting = "З Д Р А В С Т В У Й Т Е !"_cp866;
  const std::string_view texts[] = {status.view(), count.view(), title.view(), greeting.view()};
  for (const FontFile& f : font_files) {
    StrokeFont font = load(f.file);
    StrokeFace face(font, 4);
    for (std::string_view text : texts)
      for (char c : text) {
        if (c == ' ') continue;
        EXPECT_GT(ink_of(face, std::string_view(&c, 1), 0, 0).lines, 0)
            << f.file << " byte " << int{static_cast<unsigned char>(c)};
      }
  }
}

}  // namespace
}  // namespace pc::graph
