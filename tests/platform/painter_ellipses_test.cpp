// The midpoint-ellipse generator and the shapes drawn from it: circles with
// the aspect ratio, arcs and their angles, ellipses, filled ellipses, pie
// slices and sectors, and their clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "graph/ellipse_points.h"
#include "painter_canvas.h"

namespace pc::graph {
namespace {

using testing::art;
using testing::Canvas;

// Checks the quadrant generator by itself and then the shapes that the painter draws on a small
// Canvas. The generator hands its points to a callback; the tests collect them and compare them
// with the curve's equation and with a reference in wider integers. Shapes are compared as text
// pictures, as sets of lit pixels or by their outermost pixels. The last test draws random shapes
// with and without clipping and compares them pixel by pixel.
class Generator : public ::testing::TestWithParam<std::pair<int, int>> {};

// From the top of the ellipse to its right end, one step at a time (8-connected,
// never back), and never more than a pixel off the curve.
TEST_P(Generator, walks_the_quadrant_from_top_to_right_end_along_the_curve) {
  const int rx = GetParam().first, ry = GetParam().second;
  std::vector<std::pair<int, int>> points;
  ellipse_quadrant(rx, ry, [&](int x, int y) { points.emplace_back(x, y); });
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.front(), std::make_pair(0, ry));
  EXPECT_EQ(points.back(), std::make_pair(rx, 0));
  for (std::size_t i = 1; i < points.size(); ++i) {
    const int dx = points[i].first - points[i - 1].first, dy = points[i].second - points[i - 1].second;
    // A step goes right, down or both at once. The last term refuses a step of (0, 0), so no point
    // may come twice in a row.
    EXPECT_TRUE(dx >= 0 && dx <= 1 && dy <= 0 && dy >= -1 && (dx | dy)) << "step " << i << " of " << rx << "x" << ry;
  }
  // With a zero radius the shape is a line and f below shrinks to a single square, never negative,
  // so a change of sign would tell nothing.
  if (rx == 0 || ry == 0) return;
  // The curve passes within a pixel: the ellipse's equation changes sign
  // between the point and one of its four neighbours.
  const auto f = [rx = rx, ry = ry](int x, int y) {  // clang 14 cannot capture a structured binding
    // The products need 64 bits: for 230 x 230, a2 * b2 is already 2,798,410,000.
    const std::int64_t a2 = std::int64_t{rx} * rx, b2 = std::int64_t{ry} * ry;
    return b2 * x * x + a2 * y * y - a2 * b2;
  };
  for (const auto& [x, y] : points) {
    // f is negative inside the ellipse, zero on it and positive outside. On 5 x 3 the point (4, 2)
    // gives 144 + 100 - 225 = 19 and its left neighbour (3, 2) gives -44, so the curve runs
    // between them.
    const auto here = f(x, y);
    bool near = here == 0;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
      near = near || (here < 0) != (f(x + dx, y + dy) < 0);
    EXPECT_TRUE(near) << x << "," << y << " on " << rx << "x" << ry;
  }
}

// The pairs cover a single point, both kinds of line, circles, flat and tall shapes, and the very
// thin ones, where one end of the quadrant is almost a straight run.
INSTANTIATE_TEST_SUITE_P(PainterEllipses, Generator,
                         ::testing::Values(std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}, std::pair{1, 1},
                                           std::pair{2, 2}, std::pair{4, 4}, std::pair{5, 3}, std::pair{3, 5},
                                           std::pair{20, 8}, std::pair{20, 6}, std::pair{100, 1},
                                           std::pair{1, 100}, std::pair{63, 41}, std::pair{230, 230}));

// The midpoint decisions evaluated directly, in 128 bits, where no 16-bit
// radius can overflow them: the generator must take exactly these steps.
std::vector<std::pair<int, int>> reference_quadrant(int rx, int ry) {
  std::vector<std::pair<int, int>> points;
  const __int128 a2 = __int128{rx} * rx, b2 = __int128{ry} * ry;
  __int128 x = 0, y = ry;
  while (b2 * x < a2 * y) {
    points.emplace_back(int(x), int(y));
    // Tests the midpoint (x + 1, y - 1/2), with everything multiplied by 4 to stay in whole
    // numbers. The comparison counts as 1 when that point is on or outside the curve, and y then
    // drops by one. It uses the old x, so x may only be raised afterwards.
    y -= 4 * b2 * (x + 1) * (x + 1) + a2 * (2 * y - 1) * (2 * y - 1) - 4 * a2 * b2 >= 0;
    ++x;
  }
  while (y > 0) {
    points.emplace_back(int(x), int(y));
    // The same test for the midpoint (x + 1/2, y - 1): x moves right when it lies on or inside the
    // curve. Here y has to keep its old value until the line is done.
    x += b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2 <= 0;
    --y;
  }
  // A flat ellipse reaches row 0 before its right end. For 100 x 1 the first loop leaves row 1
  // after x = 86, and this one supplies 87 to 100.
  for (; x <= rx; ++x) points.emplace_back(int(x), 0);
  return points;
}

TEST(PainterEllipses, the_generator_takes_the_midpoint_steps_for_every_16_bit_radius) {
  std::vector<std::pair<int, int>> radii;
  for (int rx = 1; rx <= 24; ++rx)
    for (int ry = 1; ry <= 24; ++ry) radii.emplace_back(rx, ry);
  // Past 38,967 the decision's terms no longer fit 64 bits.
  for (const int r : {1000, 38967, 38968, 40000, 50021, 65534, 65535}) {
    radii.emplace_back(r, r);
    radii.emplace_back(r, 1);
    radii.emplace_back(1, r);
    radii.emplace_back(r, r / 3 + 1);
    radii.emplace_back(r / 7 + 1, r);
  }
  radii.emplace_back(65535, 65534);
  radii.emplace_back(12345, 65535);
  for (const auto& [rx, ry] : radii) {
    std::vector<std::pair<int, int>> points;
    ellipse_quadrant(rx, ry, [&](int x, int y) { points.emplace_back(x, y); });
    // Comparing the whole lists makes order and repeated points count, not just which pixels are
    // covered.
    EXPECT_EQ(points, reference_quadrant(rx, ry)) << rx << "x" << ry;
  }
}

TEST(PainterEllipses, a_circle_of_radius_0_is_one_pixel) {
  Canvas c(5, 5);
  // No colour is set, so the painter draws in its initial colour 15, shown as F.
  c.painter.circle(2, 2, 0);
  EXPECT_EQ(c.art(), art(R"(
    .....
    .....
    ..F..
    .....
    .....
  )"));
}

TEST(PainterEllipses, a_circle_is_symmetric_and_round) {
  Canvas c(11, 11);
  c.painter.circle(5, 5, 4);
  EXPECT_EQ(c.art(), art(R"(
    ...........
    ....FFF....
    ..FF...FF..
    ..F.....F..
    .F.......F.
    .F.......F.
    .F.......F.
    ..F.....F..
    ..FF...FF..
    ....FFF....
    ...........
  )"));
}

TEST(PainterEllipses, on_the_640x350_screen_circles_arcs_and_pie_slices_are_flattened_by_the_aspect_ratio) {
  // A 640 x 350 pixel is 1.371 times as tall as wide on the 4:3 screen: the
  // vertical radius is 35/48 of the horizontal one, rounded.
  struct Shape {
    // The draw field is a plain function pointer, which works because the lambdas capture nothing.
    // The last two numbers are the expected radii: 40 * 35 / 48 is 29.2, so 29, and 70 * 35 / 48
    // is 51.04, so 51.
    const char* name;
    void (*draw)(Painter&);
    int radius, vertical;
  } shapes[] = {
      {"circle", [](Painter& p) { p.circle(320, 175, 40); }, 40, 29},
      {"arc", [](Painter& p) { p.arc(320, 175, 0, 360, 40); }, 40, 29},
      {"pie slice", [](Painter& p) { p.pie_slice(320, 175, 0, 360, 70); }, 70, 51},
  };
  for (const Shape& s : shapes) {
    Canvas c(640, 350);
    s.draw(c.painter);
    // The starting values lie outside the surface on the far side, so the first lit pixel replaces
    // all four. A shape that lit nothing would fail every check below.
    int top = 350, bottom = -1, left = 640, right = -1;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (c.at(x, y)) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    EXPECT_EQ(left, 320 - s.radius) << s.name;
    EXPECT_EQ(right, 320 + s.radius) << s.name;
    EXPECT_EQ(top, 175 - s.vertical) << s.name;
    EXPECT_EQ(bottom, 175 + s.vertical) << s.name;
  }
}

TEST(PainterEllipses, an_arc_whose_end_is_below_its_start_passes_through_0_degrees) {
  Canvas c(11, 11);
  // Angles run anticlockwise from the right, with y growing downwards: 270 is the bottom point (5,
  // 9) and 90 the top point (5, 1). The arc goes up through 0, not back through 180.
  c.painter.arc(5, 5, 270, 90, 4);  // the right half
  EXPECT_EQ(c.art(), art(R"(
    ...........
    .....FF....
    .......FF..
    ........F..
    .........F.
    .........F.
    .........F.
    ........F..
    .......FF..
    .....FF....
    ...........
  )"));
  EXPECT_EQ(c.painter.arc_coords().start, (Point{5, 9}));
  EXPECT_EQ(c.painter.arc_coords().end, (Point{5, 1}));
}

// Gives the lit pixels as a set, so that two drawings can be compared or joined without regard to
// colour.
std::set<std::pair<int, int>> lit(const Canvas& c) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y)) s.emplace(x, y);
  return s;
}

// Each call draws on a fresh canvas. With radii 20 and 8 around (22, 10) the ellipse covers
// columns 2 to 42 and rows 2 to 18, so nothing is cut off at the edges.
std::set<std::pair<int, int>> elliptic_arc(int start, int end) {
  Canvas c(45, 21);
  c.painter.ellipse(22, 10, start, end, 20, 8);
  return lit(c);
}

class HalfEllipse : public ::testing::TestWithParam<int> {};

// A start anywhere in 220..579 with the end 180 higher is half the ellipse,
// the same half as with both angles taken modulo 360.
TEST_P(HalfEllipse, angles_above_360_count_modulo_360) {
  const int start = GetParam();
  const auto half = elliptic_arc(start, start + 180);
  // For a start of 400 this draws 40 to 220. For 220 the end becomes 40, below the start, so the
  // reduced arc has to pass through 0.
  const auto reduced = elliptic_arc(start % 360, (start + 180) % 360);
  const auto other = elliptic_arc(start + 180, start + 360);
  const auto full = elliptic_arc(0, 360);
  EXPECT_EQ(half, reduced);
  auto both = half;
  // The two halves joined must give the full ellipse with no gap where they meet and no stray
  // pixel.
  both.insert(other.begin(), other.end());
  EXPECT_EQ(both, full);
  // The halves may share their end pixels, so the size is held between two and three fifths
  // instead of exactly half. Without this, a half that drew the whole ellipse would pass the check
  // on the union.
  EXPECT_GT(half.size(), full.size() * 2 / 5);
  EXPECT_LT(half.size(), full.size() * 3 / 5);
}

INSTANTIATE_TEST_SUITE_P(PainterEllipses, HalfEllipse, ::testing::Values(220, 221, 300, 359, 360, 400, 540, 579));

TEST(PainterEllipses, whole_turns_draw_the_whole_ellipse_and_equal_angles_one_point) {
  // Angles a whole turn apart mean the full curve, while equal angles mean a single point.
  // Reducing both modulo 360 before comparing them would lose that difference.
  EXPECT_EQ(elliptic_arc(0, 360), elliptic_arc(90, 450));
  EXPECT_EQ(elliptic_arc(0, 360), elliptic_arc(0, 720));
  // The top of the ellipse: row 10 - 8 = 2 in the middle column.
  EXPECT_EQ(elliptic_arc(90, 90), (std::set<std::pair<int, int>>{{22, 2}}));
}

TEST(PainterEllipses, meridians_of_zero_width_are_a_vertical_line) {
  Canvas c(5, 9);
  // With a horizontal radius of 0 the right half falls onto the centre column, from row 4 - 3 = 1
  // to row 7.
  c.painter.ellipse(2, 4, 270, 90, 0, 3);
  EXPECT_EQ(c.art(), art(R"(
    .....
    ..F..
    ..F..
    ..F..
    ..F..
    ..F..
    ..F..
    ..F..
    .....
  )"));
}

TEST(PainterEllipses, a_filled_ellipse_is_filled_and_outlined_without_aspect_correction) {
  Canvas c(15, 7);
  // A ratio far from square, so any use of it would show. The outline still spans rows 0 to 6, the
  // full vertical radius of 3 on both sides of row 3.
  c.painter.set_aspect_ratio({1, 2});
  c.painter.set_fill_style(FillStyle::Solid, 6);
  c.painter.fill_ellipse(7, 3, 6, 3);
  EXPECT_EQ(c.art(), art(R"(
    ....FFFFFFF....
    ..FF6666666FF..
    .F66666666666F.
    .F66666666666F.
    .F66666666666F.
    ..FF6666666FF..
    ....FFFFFFF....
  )"));
}

TEST(PainterEllipses, a_pie_slice_in_the_corner_is_a_quarter_disc_with_its_radii) {
  Canvas c(8, 8);
  c.painter.set_fill_style(FillStyle::Solid, 6);
  // From 270 to 360 is the quarter to the lower right, which is the part of the disc that lies on
  // the surface when the centre is its corner. The two radii run along row 0 and column 0.
  c.painter.pie_slice(0, 0, 270, 360, 5);
  EXPECT_EQ(c.art(), art(R"(
    FFFFFF..
    F6666F..
    F6666F..
    F666F...
    F66F....
    FFF.....
    ........
    ........
  )"));
}

TEST(PainterEllipses, a_whole_pie_slice_is_a_disc_without_a_radius) {
  Canvas c(11, 11);
  c.painter.set_fill_style(FillStyle::Solid, 14);
  // A full turn has no start or end edge, so the centre pixel keeps the fill colour 14, shown as
  // E.
  c.painter.pie_slice(5, 5, 0, 360, 4);
  EXPECT_EQ(c.art(), art(R"(
    ...........
    ....FFF....
    ..FFEEEFF..
    ..FEEEEEF..
    .FEEEEEEEF.
    .FEEEEEEEF.
    .FEEEEEEEF.
    ..FEEEEEF..
    ..FFEEEFF..
    ....FFF....
    ...........
  )"));
}

TEST(PainterEllipses, a_sector_is_an_elliptic_slice) {
  Canvas c(15, 6);
  c.painter.set_fill_style(FillStyle::Solid, 6);
  // The upper half with its own two radii, 6 and 3. The lines from the centre to both ends join
  // into the flat base on row 4.
  c.painter.sector(7, 4, 0, 180, 6, 3);
  EXPECT_EQ(c.art(), art(R"(
    ...............
    ....FFFFFFF....
    ..FF6666666FF..
    .F66666666666F.
    .FFFFFFFFFFFFF.
    ...............
  )"));
}

// Curves and filled shapes are clipped pixel by pixel: with any clip they
// light exactly what they light without one, inside the clip.
TEST(PainterEllipses, clipping_never_changes_which_pixels_are_lit) {
  // The fixed seed gives the same shapes on every run with a given library. Centres may lie off
  // the 31 x 31 surface, and angles go up to 720, so arcs past a full turn are drawn too.
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> pos(-10, 40), radius(0, 25), angle(0, 720), corner(0, 30);
  for (int i = 0; i < 300; ++i) {
    const int x = pos(rng), y = pos(rng), rx = radius(rng), ry = radius(rng), a = angle(rng), b = angle(rng);
    const int kind = i % 5;
    int vx1 = corner(rng), vy1 = corner(rng);
    // The lower bound is the first corner, so the viewport holds at least one pixel and its
    // corners are never reversed.
    int vx2 = std::uniform_int_distribution<int>(vx1, 30)(rng), vy2 = std::uniform_int_distribution<int>(vy1, 30)(rng);
    // Coordinates count from the viewport's corner. Taking ox and oy away puts the shape at the
    // same place on the surface whatever viewport is set.
    const auto draw = [&](Painter& p, int ox, int oy) {
      p.set_fill_style(FillStyle::Hatch, 6);
      switch (kind) {
        case 0: p.circle(x - ox, y - oy, rx); break;
        case 1: p.arc(x - ox, y - oy, a, b, rx); break;
        case 2: p.ellipse(x - ox, y - oy, a, b, rx, ry); break;
        case 3: p.pie_slice(x - ox, y - oy, a, b, rx); break;
        case 4: p.sector(x - ox, y - oy, a, b, rx, ry); break;
      }
    };
    // The whole shape's origin is a multiple of 8 away, so fill patterns line up.
    Canvas whole(111, 111), clipped(31, 31);
    // The offset of 40 leaves room for the whole shape: the extremes are -10 - 25 + 40 = 5 and 40
    // + 25 + 40 = 105, both within 0 to 110. Nothing is lost here, although clipping is off.
    whole.painter.set_viewport(40, 40, 110, 110, Clipping::Off);
    draw(whole.painter, 0, 0);
    clipped.painter.set_viewport(vx1, vy1, vx2, vy2, Clipping::On);
    draw(clipped.painter, vx1, vy1);
    for (int py = 0; py < 31; ++py)
      for (int px = 0; px < 31; ++px) {
        const bool inside = px >= vx1 && px <= vx2 && py >= vy1 && py <= vy2;
        // A pixel outside the viewport must still be 0, so this catches drawing past the clip as
        // well as pixels missing inside it.
        ASSERT_EQ(clipped.at(px, py), inside ? whole.at(px + 40, py + 40) : 0)
            << "shape " << kind << " at " << px << "," << py;
      }
  }
}

}  // namespace
}  // namespace pc::graph
