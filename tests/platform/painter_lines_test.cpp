// Lines and rectangles: which pixels a line lights, that clipping never
// changes them, line styles and thickness, the current position, and the
// exclusive-or mode.
#include <gtest/gtest.h>

#include <random>

#include "painter_canvas.h"

namespace pc::graph {
namespace {

using testing::art;
using testing::Canvas;

// Draws lines and rectangles through a canvas's painter and compares the pixels with a picture,
// with a second canvas or with the canvas as it was before. Colour, line style, write mode and
// viewport stay set in the painter and act on the calls that follow. The parameterised clipping
// test runs once per Style, drawing each line both clipped on a small surface and whole on a huge
// one. The position tests follow the current point, which only the move and the line_to and
// line_rel calls change.
TEST(PainterLines, lines_light_their_bresenham_pixels_both_ends_included) {
  Canvas c(13, 8);
  c.painter.line(0, 0, 8, 3);    // shallow
  c.painter.set_colour(2);
  c.painter.line(10, 0, 12, 7);  // steep
  c.painter.set_colour(3);
  c.painter.line(0, 5, 6, 5);    // horizontal
  c.painter.set_colour(4);
  c.painter.line(8, 7, 8, 5);    // vertical, upwards
  c.painter.set_colour(5);
  c.painter.line(2, 7, 2, 7);    // a single point
  EXPECT_EQ(c.art(), art(R"(
    FF........2..
    ..FF......2..
    ....FFF....2.
    .......FF..2.
    ...........2.
    3333333.4..2.
    ........4...2
    ..5.....4...2
  )"));
}

TEST(PainterLines, a_line_and_its_reverse_light_the_same_pixels) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-3, 30);
  // The range runs past the 27 by 27 surface on both sides, so cut lines are compared as well.
  for (int i = 0; i < 500; ++i) {
    const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    Canvas forward(27, 27), backward(27, 27);
    forward.painter.line(x1, y1, x2, y2);
    // Ties are the hard part: halfway along (0, 0) to (8, 3), y is exactly 1.5. Rounding that by
    // the drawing direction would give 2 one way and 1 the other.
    backward.painter.line(x2, y2, x1, y1);
    ASSERT_EQ(forward.art(), backward.art()) << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

// One row of the clipping test. The user field is the 16-bit pattern for LineStyle::User; the
// other styles pass 0. The name appears in failure messages and, with underscores, in the test's
// name.
struct Style {
  const char* name;
  LineStyle style;
  std::uint16_t user;
  LineThickness thickness;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Style;
// without it a failure would print the raw bytes.
void PrintTo(const Style& s, std::ostream* os) { *os << s.name; }

class ClippedLines : public ::testing::TestWithParam<Style> {};

// The property behind clipping: a line drawn with a clip lights exactly the
// pixels that the whole line, drawn on a surface large enough to hold it,
// lights inside the clip. End points come both near the clip and far away.
TEST_P(ClippedLines, clipping_never_changes_which_pixels_are_lit) {
  const Style s = GetParam();
  // Adding reach turns end points from -1000 to 1000 into 0 to 2000, which fit on 2041 pixels. The
  // small surface's x from 0 to 40 lies at 1000 to 1040 there.
  constexpr int reach = 1000, big = 2 * reach + 41;
  Canvas reference(big, big);
  Canvas small(41, 31);
  for (Canvas* c : {&reference, &small}) c->painter.set_line_style(s.style, s.user, s.thickness);
  std::mt19937 rng(2024);
  // Colours start at 1, since 0 is the background and a line in it could not be seen.
  std::uniform_int_distribution<int> near(-8, 48), far(-reach, reach), colour(1, 15);
  for (int i = 0; i < 1500; ++i) {
    auto& pick = (i % 3 == 0) ? far : near;
    const int x1 = pick(rng), y1 = pick(rng), x2 = pick(rng), y2 = pick(rng);
    int vx1 = std::uniform_int_distribution<int>(0, 40)(rng), vy1 = std::uniform_int_distribution<int>(0, 30)(rng);
    // Drawn from vx1 and vy1 upwards, so the corners are always in order; the viewport may shrink
    // to a single pixel.
    int vx2 = std::uniform_int_distribution<int>(vx1, 40)(rng), vy2 = std::uniform_int_distribution<int>(vy1, 30)(rng);
    const Clipping clipping = i % 5 == 0 ? Clipping::Off : Clipping::On;
    // With clipping off the viewport still moves the origin, but the limit is the whole 41 by 31
    // surface.
    const Rect clip = clipping == Clipping::On ? Rect{vx1, vy1, vx2, vy2} : Rect{0, 0, 40, 30};
    const int ink = colour(rng);

    std::fill(small.pixels.begin(), small.pixels.end(), 0);
    ASSERT_EQ(small.painter.set_viewport(vx1, vy1, vx2, vy2, clipping), ViewportResult::Accepted);
    small.painter.set_colour(ink);
    // The painter adds the viewport's corner, so subtracting it here puts the line at device
    // points (x1, y1) and (x2, y2).
    small.painter.line(x1 - vx1, y1 - vy1, x2 - vx1, y2 - vy1);

    reference.painter.set_colour(ink);
    reference.painter.line(x1 + reach, y1 + reach, x2 + reach, y2 + reach);
    for (int y = 0; y < small.height(); ++y)
      for (int x = 0; x < small.width(); ++x) {
        const int expected = clip.contains(x, y) ? reference.at(x + reach, y + reach) : 0;
        ASSERT_EQ(small.at(x, y), expected) << s.name << ": line " << x1 << "," << y1 << " - " << x2 << ","
                                            << y2 << " at " << x << "," << y;
      }
    // Clearing the surface instead would write 4,165,681 bytes in each of 1500 rounds. Redrawing
    // from the same end matters for styled lines, whose pattern starts at the first point.
    reference.painter.set_colour(0);  // erase it again, pixel for pixel
    reference.painter.line(x1 + reach, y1 + reach, x2 + reach, y2 + reach);
  }
}

INSTANTIATE_TEST_SUITE_P(PainterLines, ClippedLines,
                         ::testing::Values(Style{"thin solid", LineStyle::Solid, 0, LineThickness::Thin},
                                           Style{"thin dotted", LineStyle::Dotted, 0, LineThickness::Thin},
                                           Style{"thin user", LineStyle::User, 0xB38F, LineThickness::Thin},
                                           Style{"thick solid", LineStyle::Solid, 0, LineThickness::Thick},
                                           Style{"thick dashed", LineStyle::Dashed, 0, LineThickness::Thick}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "thin solid" becomes thin_solid.
                           std::string n = info.param.name;
                           for (auto& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(PainterLines, lines_far_outside_the_surface_draw_nothing_and_crossing_ones_are_cut) {
  Canvas c(7, 5);
  // Its x stays at or below -20000, so it passes the surface on the left; the next line spans
  // 60,001 columns, of which seven are drawn.
  c.painter.line(-30000, -30000, -20000, 30000);
  c.painter.line(30000, 2, -30000, 2);
  EXPECT_EQ(c.art(), art(R"(
    .......
    .......
    FFFFFFF
    .......
    .......
  )"));
}

TEST(PainterLines, a_thick_line_is_three_pixels_across_its_major_axis) {
  Canvas c(10, 9);
  c.painter.set_line_style(LineStyle::Solid, 0, LineThickness::Thick);
  // Each column gets the line's pixel and one above and below: y is 2 up to x = 3 and 3 from x =
  // 4, so rows 1 to 3 are lit, then rows 2 to 4. The ends are not lengthened.
  c.painter.line(1, 2, 7, 3);  // mostly horizontal: grows up and down
  c.painter.set_colour(2);
  c.painter.line(9, 4, 9, 8);  // vertical: grows left and right, cut at the right edge
  EXPECT_EQ(c.art(), art(R"(
    ..........
    .FFF......
    .FFFFFFF..
    .FFFFFFF..
    ....FFFF22
    ........22
    ........22
    ........22
    ........22
  )"));
}

TEST(PainterLines, line_styles_repeat_their_16_bit_pattern_from_the_first_point) {
  Canvas c(20, 4);
  c.painter.set_line_style(LineStyle::Dotted, 0, LineThickness::Thin);
  c.painter.line(0, 0, 19, 0);
  c.painter.set_line_style(LineStyle::User, 0x8001, LineThickness::Thin);
  // 0x8001 lights steps 0 and 15 of every 16, so x = 0, 15 and 16; drawn from x = 19, the same
  // steps are x = 19, 4 and 3.
  c.painter.line(0, 1, 19, 1);
  c.painter.line(19, 2, 0, 2);  // reversed: the pattern starts at x = 19
  c.painter.set_line_style(LineStyle::Dashed, 0, LineThickness::Thin);
  c.painter.line(0, 3, 19, 3);
  EXPECT_EQ(c.art(), art(R"(
    FF..FF..FF..FF..FF..
    F..............FF...
    ...FF..............F
    FFFFFFFF........FFFF
  )"));
}

TEST(PainterLines, line_to_and_line_rel_move_the_position_line_does_not) {
  Canvas c(9, 6);
  c.painter.move_to(1, 1);
  c.painter.line_to(5, 1);
  c.painter.line_rel(0, 3);
  EXPECT_EQ(c.painter.position(), (Point{5, 4}));
  c.painter.line(0, 5, 8, 5);
  EXPECT_EQ(c.painter.position(), (Point{5, 4}));
  c.painter.move_rel(2, -3);
  // From (7, 1), a line of no length still lights its one pixel.
  c.painter.line_rel(0, 0);
  EXPECT_EQ(c.art(), art(R"(
    .........
    .FFFFF.F.
    .....F...
    .....F...
    .....F...
    FFFFFFFFF
  )"));
}

TEST(PainterLines, the_position_may_leave_the_surface) {
  Canvas c(9, 5);
  c.painter.move_to(80, 11);
  c.painter.line_to(80, 480);  // wholly outside: drawn nowhere, but the position moves
  EXPECT_EQ(c.painter.position(), (Point{80, 480}));
  EXPECT_EQ(c.art(), art(R"(
    .........
    .........
    .........
    .........
    .........
  )"));
}

TEST(PainterLines, the_position_wraps_as_a_16_bit_value) {
  Canvas c(9, 5);
  Painter& p = c.painter;
  for (int i = 0; i < 140000; ++i) p.move_rel(1, -1);
  // 131072 is twice 65536, so 140000 steps leave 8928 in x and -8928 in y.
  EXPECT_EQ(p.position(), (Point{140000 - 131072, 131072 - 140000}));
  p.move_to(32767, -32768);
  p.move_rel(1, -1);
  EXPECT_EQ(p.position(), (Point{-32768, 32767}));
  // Far past what a plain int holds, with no overflow on the way.
  for (int i = 0; i < 70000; ++i) p.move_rel(32767, -32768);
  // 70000 * 32767 is 2,293,690,000, more than a 32-bit int holds, so the expected value is
  // computed in long long and wrapped once at the end.
  EXPECT_EQ(p.position(), (Point{wrap16(-32768 + 70000LL * 32767), wrap16(32767 - 70000LL * 32768)}));
  for (int i = 0; i < 70000; ++i) p.line_rel(32767, 32767);
  // Both loops add 32767 to x, hence 140000 times; y first went down 70000 times by 32768 and then
  // up again by 32767.
  EXPECT_EQ(p.position(), (Point{wrap16(-32768 + 140000LL * 32767), wrap16(32767 - 70000LL * 32768 + 70000LL * 32767)}));
  // An absolute move wraps too: 65538 becomes 2 and -65535 becomes 1.
  p.move_to(65536 + 2, -65536 + 1);
  EXPECT_EQ(p.position(), (Point{2, 1}));
}

TEST(PainterLines, a_relative_line_past_32767_goes_to_the_wrapped_end) {
  Canvas c(9, 5);
  c.painter.move_to(32767, 2);
  // The end is wrapped before drawing; a line from 32767 to 32768 would light nothing on the
  // surface.
  c.painter.line_rel(1, 0);  // to -32768: back across the whole surface
  EXPECT_EQ(c.painter.position(), (Point{-32768, 2}));
  EXPECT_EQ(c.art(), art(R"(
    .........
    .........
    FFFFFFFFF
    .........
    .........
  )"));
}

TEST(PainterLines, exclusive_or_lines_erase_themselves_from_either_end) {
  Canvas c(31, 23, 6);
  const std::vector<std::uint8_t> before = c.pixels;
  c.painter.set_write_mode(WriteMode::Xor);
  c.painter.set_colour(11);
  c.painter.line(2, 3, 27, 19);
  EXPECT_NE(c.pixels, before);
  // 6 ^ 11 is 13, and 13 ^ 11 is 6 again, provided the reversed line hits exactly the same pixels.
  c.painter.line(27, 19, 2, 3);
  EXPECT_EQ(c.pixels, before);
  c.painter.set_line_style(LineStyle::Center, 0, LineThickness::Thick);
  c.painter.line(30, 0, 0, 22);
  // Repeated from the same end, unlike the solid line: the pattern counts from the first point, so
  // a reversed line could light other pixels.
  c.painter.line(30, 0, 0, 22);
  EXPECT_EQ(c.pixels, before);
}

TEST(PainterLines, the_thick_rectangle_has_square_corners) {
  Canvas c(11, 9);
  c.painter.set_line_style(LineStyle::Solid, 0, LineThickness::Thick);
  // The sides run along 2 and 8 across, 2 and 6 down, and grow by one pixel each way. The corner
  // (1, 1) is lit too, which two thick lines ending at (2, 2) would leave empty.
  c.painter.rectangle(8, 6, 2, 2);  // corners in either order
  EXPECT_EQ(c.art(), art(R"(
    ...........
    .FFFFFFFFF.
    .FFFFFFFFF.
    .FFFFFFFFF.
    .FFF...FFF.
    .FFFFFFFFF.
    .FFFFFFFFF.
    .FFFFFFFFF.
    ...........
  )"));
}

TEST(PainterLines, a_styled_rectangle_lights_its_corners) {
  Canvas c(9, 6);
  c.painter.set_line_style(LineStyle::Dotted, 0, LineThickness::Thin);
  // The top and bottom light steps 0, 1, 4, 5 and 8, the sides 0, 1, 4 and 5, so all four corners
  // fall on lit steps.
  c.painter.rectangle(0, 0, 8, 5);
  EXPECT_EQ(c.art(), art(R"(
    FF..FF..F
    F.......F
    .........
    .........
    F.......F
    FF..FF..F
  )"));
}

TEST(PainterLines, a_rectangle_reaching_past_the_surface_shows_its_top_and_left_edges) {
  Canvas c(9, 7);
  // The right side at x = 12 and the bottom at y = 9 are cut off, not moved in to the surface's
  // edge.
  c.painter.rectangle(3, 2, 12, 9);  // a third of the screen to four thirds of it
  EXPECT_EQ(c.art(), art(R"(
    .........
    .........
    ...FFFFFF
    ...F.....
    ...F.....
    ...F.....
    ...F.....
  )"));
}

TEST(PainterLines, exclusive_or_rectangles_write_each_pixel_once) {
  for (const LineThickness t : {LineThickness::Thin, LineThickness::Thick}) {
    // Besides a plain rectangle: one so small that its thick sides overlap, one a single column
    // wide and one a single row high, where opposite sides coincide.
    for (const Rect r : {Rect{2, 2, 8, 6}, Rect{3, 3, 4, 4}, Rect{5, 1, 5, 7}, Rect{1, 4, 9, 4}}) {
      Canvas c(11, 9);
      c.painter.set_line_style(LineStyle::Solid, 0, t);
      c.painter.set_write_mode(WriteMode::Xor);
      c.painter.rectangle(r.x1, r.y1, r.x2, r.y2);
      Canvas copy(11, 9);
      copy.painter.set_line_style(LineStyle::Solid, 0, t);
      copy.painter.rectangle(r.x1, r.y1, r.x2, r.y2);
      // On a background of 0, exclusive-or gives the colour itself, so the two pictures agree
      // unless a corner or overlap is written twice and falls back to 0.
      EXPECT_EQ(c.art(), copy.art()) << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
      c.painter.rectangle(r.x1, r.y1, r.x2, r.y2);
      EXPECT_EQ(c.art(), Canvas(11, 9).art());
    }
  }
}

}  // namespace
}  // namespace pc::graph
