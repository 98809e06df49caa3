// Text: the bitmap face's sizes and glyphs, justification of a face's box in
// both directions, the current position, and the sink that faces draw into.
#include <gtest/gtest.h>

#include "graph/bitmap_face.h"
#include "machine/fonts.h"
#include "painter_canvas.h"

namespace pc::graph {
namespace {

using testing::art;
using testing::Canvas;

// A face whose box is 3 pixels a character by 3, drawn as a filled box.
class BoxFace final : public TextFace {
 public:
  int width(std::string_view text) const override { return 3 * static_cast<int>(text.size()); }
  int height() const override { return 3; }
  void draw(std::string_view text, int x, int y, TextDirection direction, TextSink& sink) const override {
    const int w = direction == TextDirection::Horizontal ? width(text) : height();
    const int h = direction == TextDirection::Horizontal ? height() : width(text);
    sink.block(x, y, x + w - 1, y + h - 1);
  }
};

// A stroke face: one diagonal stroke across each character's box.
class StrokeFace final : public TextFace {
 public:
  int width(std::string_view text) const override { return 6 * static_cast<int>(text.size()); }
  int height() const override { return 4; }
  void draw(std::string_view text, int x, int y, TextDirection, TextSink& sink) const override {
    for (std::size_t i = 0; i < text.size(); ++i) sink.line(x + 6 * int(i), y + 3, x + 6 * int(i) + 5, y);
  }
};

// "Это ночь..." in code page 866: eleven bytes.
constexpr std::string_view caption = "\x9D\xE2\xAE \xAD\xAE\xE7\xEC...";

TEST(PainterText, the_bitmap_face_is_8_pixels_a_character_times_its_size) {
  struct Case {
    int size, width, height;
  };
  for (const Case k : {Case{1, 88, 8}, Case{5, 440, 40}, Case{8, 704, 64}, Case{0, 88, 8}, Case{-3, 88, 8}}) {
    const BitmapFace face(k.size);
    EXPECT_EQ(face.width(caption), k.width) << k.size;
    EXPECT_EQ(face.height(), k.height) << k.size;
  }
  EXPECT_EQ(BitmapFace(3).width(""), 0);
}

// Checks that glyph `ch` is drawn at size n with its top left corner at
// (x, y): font pixel (gx, gy) covers an n x n block.
void expect_glyph(const Canvas& c, std::uint8_t ch, int x, int y, int n) {
  const std::uint8_t* rows = pc::machine::fonts::cp866_8x8 + ch * 8;
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      const int expected = (rows[gy] >> (7 - gx)) & 1 ? 15 : 0;
      for (int dy = 0; dy < n; ++dy)
        for (int dx = 0; dx < n; ++dx)
          ASSERT_EQ(c.at(x + gx * n + dx, y + gy * n + dy), expected) << int(ch) << " at " << gx << "," << gy;
    }
}

TEST(PainterText, bitmap_glyphs_come_from_the_code_page_866_font_at_every_size) {
  for (const int n : {1, 3}) {
    Canvas c(2 + 16 * n + 3, 1 + 8 * n + 2);
    const std::string text = "A\x8F";  // a Latin capital and the Cyrillic capital Pe
    c.painter.out_text_xy(2, 1, text, BitmapFace(n));
    expect_glyph(c, 'A', 2, 1, n);
    expect_glyph(c, 0x8F, 2 + 8 * n, 1, n);
  }
}

TEST(PainterText, vertical_bitmap_text_reads_from_the_bottom_up_tops_to_the_left) {
  Canvas c(8, 16);
  c.painter.set_text_direction(TextDirection::Vertical);
  c.painter.out_text_xy(0, 0, "AB", BitmapFace(1));
  const std::uint8_t* a = pc::machine::fonts::cp866_8x8 + 'A' * 8;
  const std::uint8_t* b = pc::machine::fonts::cp866_8x8 + 'B' * 8;
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      // The first character sits at the bottom of the box, the second above it.
      EXPECT_EQ(c.at(gy, 15 - gx), (a[gy] >> (7 - gx)) & 1 ? 15 : 0) << gx << "," << gy;
      EXPECT_EQ(c.at(gy, 7 - gx), (b[gy] >> (7 - gx)) & 1 ? 15 : 0) << gx << "," << gy;
    }
}

struct Justification {
  HorizontalJustify h;
  VerticalJustify v;
  TextDirection direction;
  Point origin;
};

class TextJustification : public ::testing::TestWithParam<Justification> {};

// The box of "abcd" is 12 x 3 (3 x 12 when vertical), placed around (20, 10).
TEST_P(TextJustification, places_the_box_around_the_point) {
  const Justification j = GetParam();
  Canvas c(1, 1);
  c.painter.set_text_justify(j.h, j.v);
  c.painter.set_text_direction(j.direction);
  EXPECT_EQ(c.painter.text_box_origin(20, 10, "abcd", BoxFace()), j.origin);
}

using H = HorizontalJustify;
using V = VerticalJustify;
using D = TextDirection;
INSTANTIATE_TEST_SUITE_P(
    PainterText, TextJustification,
    ::testing::Values(Justification{H::Left, V::Top, D::Horizontal, {20, 10}},
                      Justification{H::Center, V::Top, D::Horizontal, {14, 10}},
                      Justification{H::Right, V::Top, D::Horizontal, {9, 10}},
                      Justification{H::Left, V::Center, D::Horizontal, {20, 9}},
                      Justification{H::Left, V::Bottom, D::Horizontal, {20, 8}},
                      Justification{H::Center, V::Center, D::Horizontal, {14, 9}},
                      Justification{H::Right, V::Bottom, D::Horizontal, {9, 8}},
                      Justification{H::Left, V::Top, D::Vertical, {20, 10}},
                      Justification{H::Center, V::Center, D::Vertical, {19, 4}},
                      Justification{H::Right, V::Bottom, D::Vertical, {18, -1}}));

TEST(PainterText, a_caption_centred_on_its_point) {
  Canvas c(1, 1);
  c.painter.set_text_justify(H::Center, V::Center);
  EXPECT_EQ(c.painter.text_box_origin(320, 170, caption, BitmapFace(5)), (Point{100, 150}));
}

TEST(PainterText, text_is_drawn_in_the_current_colour_and_clipped_by_the_viewport) {
  Canvas c(9, 5);
  c.painter.set_colour(6);
  c.painter.set_viewport(1, 1, 7, 3, Clipping::On);
  c.painter.set_text_justify(H::Right, V::Bottom);
  c.painter.out_text_xy(5, 2, "abc", BoxFace());  // box from (-3, 0) to (5, 2)
  EXPECT_EQ(c.art(), art(R"(
    .........
    .666666..
    .666666..
    .666666..
    .........
  )"));
}

TEST(PainterText, stroke_faces_draw_thin_solid_copied_lines_whatever_the_line_style) {
  Canvas c(13, 5);
  c.painter.set_colour(2);
  c.painter.set_line_style(LineStyle::Dotted, 0, LineThickness::Thick);
  c.painter.set_write_mode(WriteMode::Xor);
  c.painter.out_text_xy(0, 0, "ab", StrokeFace());
  c.painter.out_text_xy(0, 0, "ab", StrokeFace());  // copied, so drawing twice changes nothing
  EXPECT_EQ(c.art(), art(R"(
    .....2.....2.
    ...22....22..
    .22....22....
    2.....2......
    .............
  )"));
}

TEST(PainterText, out_text_moves_the_position_past_left_justified_horizontal_text) {
  Canvas c(20, 3);
  c.painter.move_to(2, 0);
  c.painter.out_text("ab", BoxFace());
  EXPECT_EQ(c.painter.position(), (Point{8, 0}));
  c.painter.out_text("c", BoxFace());
  EXPECT_EQ(c.painter.position(), (Point{11, 0}));
  c.painter.set_text_justify(H::Center, V::Top);
  c.painter.out_text("d", BoxFace());
  EXPECT_EQ(c.painter.position(), (Point{11, 0}));
  EXPECT_EQ(c.art(), art(R"(
    ..FFFFFFFFFFF.......
    ..FFFFFFFFFFF.......
    ..FFFFFFFFFFF.......
  )"));
}

TEST(PainterText, out_text_wraps_the_position_as_a_16_bit_value) {
  Canvas c(20, 3);
  c.painter.move_to(32760, 0);
  c.painter.out_text("abc", BoxFace());  // 9 pixels on from 32,760
  EXPECT_EQ(c.painter.position(), (Point{-32767, 0}));
  const std::string line(255, 'x');
  for (int i = 0; i < 3000; ++i) c.painter.out_text(line, BoxFace());
  EXPECT_EQ(c.painter.position().x, wrap16(-32767 + 3000LL * 765));
}

TEST(PainterText, large_bitmap_text_is_cut_at_the_surface_edge) {
  Canvas c(100, 70);
  c.painter.out_text_xy(60, 2, "WW", BitmapFace(8));  // two 64-pixel characters from x = 60
  int lit_right_of_first = 0;
  for (int y = 0; y < 70; ++y) lit_right_of_first += c.at(99, y) != 0;
  EXPECT_GT(lit_right_of_first, 0);  // the first W reaches the edge and is cut there
}

}  // namespace
}  // namespace pc::graph
