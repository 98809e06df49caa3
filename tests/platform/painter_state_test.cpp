// The painter's state: the defaults after the graphics start, the viewport
// (refused, accepted, clipping on and off), single pixels and clearing.
#include <gtest/gtest.h>

#include "painter_canvas.h"

namespace pc::graph {
namespace {

using testing::art;
using testing::Canvas;

TEST(PainterState, starts_as_after_the_graphics_start) {
  Canvas c(11, 7);
  const Painter& p = c.painter;
  EXPECT_EQ(p.colour(), 15);
  EXPECT_EQ(p.background_index(), 0);
  EXPECT_EQ(p.fill_style(), FillStyle::Solid);
  EXPECT_EQ(p.fill_colour(), 15);
  EXPECT_EQ(p.line_style(), LineStyle::Solid);
  EXPECT_EQ(p.line_pattern(), 0xFFFF);
  EXPECT_EQ(p.line_thickness(), LineThickness::Thin);
  EXPECT_EQ(p.write_mode(), WriteMode::Copy);
  // The rectangle's corners are inclusive, so an 11 by 7 canvas gives 10 and 6.
  EXPECT_EQ(p.viewport().rect, (Rect{0, 0, 10, 6}));
  EXPECT_EQ(p.viewport().clipping, Clipping::On);
  EXPECT_EQ(p.position(), (Point{0, 0}));
  EXPECT_EQ(p.text_justify_h(), HorizontalJustify::Left);
  EXPECT_EQ(p.text_justify_v(), VerticalJustify::Top);
  EXPECT_EQ(p.text_direction(), TextDirection::Horizontal);
}

TEST(PainterState, aspect_ratio_is_square_except_on_the_640x350_screen) {
  EXPECT_EQ(default_aspect(640, 480).x, default_aspect(640, 480).y);
  const AspectRatio ega = default_aspect(640, 350);
  // On a 4:3 screen a pixel is 4/640 wide and 3/350 high, so its width over its height is
  // 1400/1920, about 0.73. The test compares the quotient, so the two numbers may share any scale.
  EXPECT_DOUBLE_EQ(double(ega.x) / ega.y, 350.0 * 4 / (640 * 3));
}

struct RefusedViewport {
  const char* why;
  int x1, y1, x2, y2;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedViewport. Without it a failing case would be shown as raw bytes instead of its reason.
void PrintTo(const RefusedViewport& v, std::ostream* os) { *os << v.why; }

class ViewportRefusal : public ::testing::TestWithParam<RefusedViewport> {};

// A refusal does more than ignore the request: it drops the viewport in force and goes back to the
// whole surface, clipped. That is (0, 0) to (12, 8) on this 13 by 9 canvas.
TEST_P(ViewportRefusal, viewport_beyond_surface_is_refused) {
  const RefusedViewport v = GetParam();
  Canvas c(13, 9);
  // A narrower viewport first: the refusal must not leave it in force.
  ASSERT_EQ(c.painter.set_viewport(2, 2, 8, 6, Clipping::Off), ViewportResult::Accepted);
  EXPECT_EQ(c.painter.set_viewport(v.x1, v.y1, v.x2, v.y2, Clipping::On), ViewportResult::Refused) << v.why;
  EXPECT_EQ(c.painter.viewport().rect, (Rect{0, 0, 12, 8})) << v.why;
  EXPECT_EQ(c.painter.viewport().clipping, Clipping::On) << v.why;
  // The origin is the surface's corner again, and the surface clips.
  c.painter.line(0, 0, 20, 0);
  // Had the origin stayed at (2, 2), this line would have been drawn on row 2 and both pixels read
  // here would still be blank.
  EXPECT_EQ(c.at(0, 0), 15);
  EXPECT_EQ(c.at(12, 0), 15);
}

// Both corners are inclusive, so on 13 by 9 the largest x2 is 12 and the largest y2 is 8; 13 and 9
// are the first values past them. The inverted cases lie wholly on the surface, so only their
// order of corners can refuse them.
INSTANTIATE_TEST_SUITE_P(
    PainterState, ViewportRefusal,
    ::testing::Values(RefusedViewport{"the banner's: a third to four thirds", 5, 4, 16, 12},
                      RefusedViewport{"one column past the right", 0, 0, 13, 8},
                      RefusedViewport{"one row past the bottom", 0, 0, 12, 9},
                      RefusedViewport{"left of the surface", -1, 0, 5, 5},
                      RefusedViewport{"above the surface", 0, -1, 5, 5},
                      RefusedViewport{"inverted across", 6, 0, 5, 5},
                      RefusedViewport{"inverted down", 0, 6, 5, 5}));

TEST(PainterState, viewport_moves_the_origin_and_clips) {
  Canvas c(11, 7);
  ASSERT_EQ(c.painter.set_viewport(3, 1, 7, 4, Clipping::On), ViewportResult::Accepted);
  c.painter.move_to(4, 4);
  // The same rectangle is set again, so the position goes home because of the call itself, not
  // because the viewport changed.
  ASSERT_EQ(c.painter.set_viewport(3, 1, 7, 4, Clipping::On), ViewportResult::Accepted);
  EXPECT_EQ(c.painter.position(), (Point{0, 0}));
  // The viewport covers columns 3 to 7 and rows 1 to 4 of the surface. This line would run from
  // column -2 to 23 and keeps only the five columns inside.
  c.painter.line(-5, 0, 20, 0);  // along the viewport's top row
  c.painter.put_pixel(1, 2, 4);  // relative to the viewport
  c.painter.put_pixel(9, 2, 4);  // outside it
  // Of the diagonal, the surface pixels (3, 1), (4, 2), (5, 3) and (6, 4) remain. It passes beside
  // the pixel of colour 4 at (4, 3) and so leaves it visible.
  c.painter.line(-1, -1, 9, 9);  // a diagonal through the viewport's corner
  EXPECT_EQ(c.art(), art(R"(
    ...........
    ...FFFFF...
    ....F......
    ....4F.....
    ......F....
    ...........
    ...........
  )"));
}

// The viewport still moves the origin to (2, 1) when clipping is off. The line lands on surface
// row 2 and fills it from edge to edge, and the pixel (5, -1) lands on (7, 0), above the viewport.
TEST(PainterState, without_clipping_only_the_surface_clips) {
  Canvas c(9, 5);
  ASSERT_EQ(c.painter.set_viewport(2, 1, 5, 3, Clipping::Off), ViewportResult::Accepted);
  c.painter.line(-4, 1, 20, 1);
  c.painter.put_pixel(5, -1, 2);
  EXPECT_EQ(c.art(), art(R"(
    .......2.
    .........
    FFFFFFFFF
    .........
    .........
  )"));
}

TEST(PainterState, pixels_are_relative_to_the_viewport_and_read_back) {
  Canvas c(7, 5);
  c.painter.set_viewport(1, 1, 5, 3, Clipping::On);
  c.painter.put_pixel(0, 0, 9);
  // This is (0, 1) on the surface, a real pixel, so nothing but the viewport keeps it blank.
  c.painter.put_pixel(-1, 0, 9);   // clipped by the viewport
  c.painter.put_pixel(4, 2, 31);   // only the low four bits reach the surface
  // Reading adds the same origin as writing: (0, 0) is the surface's (1, 1), and (4, 2) is its (5,
  // 3), where 31 was stored as 31 & 15 = 15.
  EXPECT_EQ(c.painter.get_pixel(0, 0), 9);
  EXPECT_EQ(c.painter.get_pixel(4, 2), 15);
  EXPECT_EQ(c.painter.get_pixel(-1, -1), 0);  // the surface's corner, outside the viewport
  EXPECT_EQ(c.painter.get_pixel(-2, 0), 0);   // off the surface
  EXPECT_EQ(c.painter.get_pixel(100, 100), 0);
  EXPECT_EQ(c.art(), art(R"(
    .......
    .9.....
    .......
    .....F.
    .......
  )"));
}

// 16 has its low four bits clear, so it draws as index 0, while colour() still returns 16. The
// masking must therefore happen on the way to the surface and not in set_colour.
TEST(PainterState, colours_above_15_keep_their_low_bits_and_are_kept_as_given) {
  Canvas c(3, 1);
  c.painter.set_colour(16);
  c.painter.line(0, 0, 2, 0);
  EXPECT_EQ(c.painter.colour(), 16);
  EXPECT_EQ(c.art(), art("..."));
}

TEST(PainterState, clearing_the_surface_blanks_it_and_homes_the_position) {
  // The canvas starts filled with colour 7, so a pixel that the clearing misses shows up in the
  // picture.
  Canvas c(5, 3, 7);
  // The smaller viewport shows that clear_surface ignores it: the border outside has to go blank
  // too.
  c.painter.set_viewport(1, 1, 3, 2, Clipping::On);
  c.painter.move_to(2, 1);
  c.painter.clear_surface();
  EXPECT_EQ(c.art(), art(R"(
    .....
    .....
    .....
  )"));
  EXPECT_EQ(c.painter.position(), (Point{0, 0}));
}

// The viewport spans columns 1 to 3 and rows 1 to 2, the last row of the surface included. Only
// those six pixels turn to background; the 7s around them must survive.
TEST(PainterState, clearing_the_viewport_leaves_the_rest) {
  Canvas c(5, 3, 7);
  c.painter.set_viewport(1, 1, 3, 2, Clipping::On);
  c.painter.clear_viewport();
  EXPECT_EQ(c.art(), art(R"(
    77777
    7...7
    7...7
  )"));
}

}  // namespace
}  // namespace pc::graph
