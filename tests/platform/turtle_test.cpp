// The turtle-graphics library in process: positions, headings, windows and
// wrapping as a table of cases; the lines it lights, clipped at the window or
// wrapped into it; the turtle's shape, which leaves nothing behind; the
// pauses in virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "machine/video.h"
#include "pc/crt.h"
#include "pc/turtle.h"
#include "support/test_pc.h"

using namespace pc;
using namespace pc::turtle;
using pc::testing::TestPc;
using pc::testing::Units;

namespace {

// Each test makes a TestPc, enters graphics with GraphColorMode unless it checks what happens
// without it, calls turtle operations, then reads back the turtle's state, the bytes of video page
// 0 or the machine's clock. The helpers take no machine argument and go through the_pc() and
// the_machine(), so a TestPc must be alive when they run. Turtle coordinates count from the
// window's centre with y upwards, while pixels count from the top left with rows downwards. On the
// full screen, turtle (x, y) is therefore column 159 + x, row 99 - y.
constexpr int k_width = 320, k_height = 200;

const turtle::State& state() { return the_pc().turtle; }

// One byte per pixel, rows end to end. The index is not checked, so callers keep x in 0..319 and y
// in 0..199.
std::uint8_t pixel(int x, int y) { return the_machine().video.page(0)[y * k_width + x]; }

// Returns a copy, so a picture can be kept and compared after its machine is gone.
std::vector<std::uint8_t> page() {
  const std::uint8_t* p = the_machine().video.page(0);
  return {p, p + k_width * k_height};
}

int count_lit() {
  int n = 0;
  for (std::uint8_t c : page()) n += c != 0;
  return n;
}

}  // namespace

TEST(Turtle, graph_color_mode_starts_the_cga_screen_with_the_turtle_at_home) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  EXPECT_EQ(pc.video().mode(), machine::VideoMode::Cga320x200);
  EXPECT_FALSE(crt::DirectVideo);
  EXPECT_EQ(count_lit(), 0);
  const turtle::State& s = state();
  EXPECT_EQ(s.window.rect(), (graph::Rect{0, 0, 319, 199}));
  EXPECT_EQ(s.pen, 3);
  EXPECT_EQ(s.visibility, Visibility::Hidden);
  EXPECT_EQ(s.edges, Edges::Clip);
  EXPECT_EQ(s.delay_ms, 0);
  EXPECT_EQ(s.heading, 0);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 0);
}

// Expected positions are relative to the centre of the window in force at the end of the case.
// Headings run clockwise from north in 0..359: right 90 then left 135 is -45, stored as 315.
TEST(Turtle, operations_set_positions_headings_and_windows) {
  struct Case {
    const char* what;
    std::function<void()> ops;
    double x, y;
    int heading;
  } cases[] = {
      {"set position keeps the heading", [] { TurnRight(30); SetPosition(-50, 50); }, -50, 50, 30},
      {"turns add up modulo 360", [] { TurnRight(90); TurnLeft(135); }, 0, 0, 315},
      {"a turn of minus 450", [] { TurnRight(-450); }, 0, 0, 270},
      {"forward east from a corner", [] { SetPosition(-50, 50); TurnRight(90); Forward(100); }, 50, 50, 90},
      {"forward backwards", [] { Forward(-30); }, 0, -30, 0},
      {"a triangle comes back",
       [] {
         for (int i = 0; i < 3; ++i) Forward(90), TurnRight(120);
       },
       0, 0, 0},
      {"north-west", [] { TurnLeft(45); Forward(30); }, -21.2132, 21.2132, 315},
      {"home", [] { SetPosition(7, 9); TurnLeft(10); Home(); }, 0, 0, 0},
      {"a window puts the turtle at its centre, heading north",
       [] { TurnRight(90); Forward(40); TurtleWindow(110, 99, 100, 100); }, 0, 0, 0},
      {"without wrapping the turtle leaves the window",
       [] { TurtleWindow(110, 99, 100, 100); Forward(200); }, 0, 200, 0},
      // Rows 50..149 of the window 100 high centred on row 99: y 49 is its top.
      {"with wrapping it re-enters at the bottom", [] { TurtleWindow(110, 99, 100, 100); Wrap(); Forward(60); },
       0, -40, 0},
      {"and at the top", [] { TurtleWindow(110, 99, 100, 100); Wrap(); Forward(-51); }, 0, 49, 0},
      {"a position set outside comes inside",
       [] { TurtleWindow(110, 99, 100, 100); Wrap(); SetPosition(120, -260); }, 20, 40, 0},
      {"the whole screen wraps too", [] { Wrap(); TurnRight(270); Forward(170); }, 150, 0, 270},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so a window, wrapping or heading set by one row of the table
    // does not reach the next.
    TestPc pc({.units = Units::Crt});
    GraphColorMode();
    c.ops();
    // The tolerance covers the table's rounded values, such as 30 / sqrt(2) written as 21.2132.
    EXPECT_NEAR(state().x, c.x, 1e-3) << c.what;
    EXPECT_NEAR(state().y, c.y, 1e-3) << c.what;
    EXPECT_EQ(state().heading, c.heading) << c.what;
  }
}

TEST(Turtle, a_square_lights_its_four_sides_from_corner_to_corner) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  SetPosition(-50, 50);
  // The comma keeps both calls in the loop body. Turning comes first, so the first side runs east
  // along the top and the fourth ends where the walk began.
  for (int i = 0; i < 4; ++i) TurnRight(90), Forward(100);
  // Centre pixel (159, 99): the corners are columns 109 and 209, rows 49 and 149.
  for (int t = 0; t <= 100; ++t) {
    EXPECT_EQ(pixel(109 + t, 49), 3) << t;
    EXPECT_EQ(pixel(109 + t, 149), 3) << t;
    EXPECT_EQ(pixel(109, 49 + t), 3) << t;
    EXPECT_EQ(pixel(209, 49 + t), 3) << t;
  }
  // Four sides of 101 pixels share four corners: 404 - 4 = 400. A stray pixel anywhere on the page
  // would raise the count.
  EXPECT_EQ(count_lit(), 400);
}

// 6 is binary 110, whose low two bits give 2; -1 has all bits set and gives 3.
TEST(Turtle, pen_colours_take_their_low_two_bits) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  const struct {
    Integer colour;
    std::uint8_t drawn;
  } cases[] = {{1, 1}, {2, 2}, {0, 0}, {3, 3}, {6, 2}, {-1, 3}};
  int row = 0;
  for (const auto& c : cases) {
    // Each stroke starts 10 rows below the last and climbs only 5, so no case draws over another's
    // pixels.
    SetPosition(0, static_cast<Integer>(-row));
    SetPenColor(c.colour);
    Forward(5);
    EXPECT_EQ(pixel(159, 99 + row), c.drawn) << c.colour;
    row += 10;
  }
}

TEST(Turtle, without_wrapping_a_line_stops_at_the_window_edge) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  TurtleWindow(110, 99, 100, 100);
  Forward(200);
  // From the centre row 99 up to the top row 50 of the window: 50 pixels.
  for (int y = 50; y <= 99; ++y) EXPECT_EQ(pixel(110, y), 3) << y;
  EXPECT_EQ(pixel(110, 49), 0);
  EXPECT_EQ(count_lit(), 50);
}

TEST(Turtle, a_line_off_the_screen_is_cut_at_the_screen_edge) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  TurnRight(270);
  Forward(170);
  EXPECT_EQ(pixel(0, 99), 3);
  EXPECT_EQ(count_lit(), 160);  // columns 159 down to 0
  // Only the drawing is clipped: the line ends at column 0, which is x -159, but the position goes
  // on to -170.
  EXPECT_NEAR(state().x, -170, 1e-9);
}

TEST(Turtle, with_wrapping_a_line_lights_all_its_pixels_inside_the_window) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  TurtleWindow(210, 99, 100, 100);
  // Ten degrees off north, the walk also drifts about 104 columns to the right, so it crosses the
  // side edge as well as the top.
  TurnRight(10);
  Wrap();
  SetPenColor(1);
  for (int i = 0; i < 40; ++i) Forward(15);
  const graph::Rect win = state().window.rect();
  int lit = 0;
  for (int y = 0; y < k_height; ++y)
    for (int x = 0; x < k_width; ++x) {
      if (pixel(x, y) == 0) continue;
      ++lit;
      EXPECT_TRUE(win.contains(x, y)) << x << "," << y;
    }
  // 600 pixels along the walk climb about 590 rows: the track crosses the top edge
  // five times, and its pixels stay distinct apart from the strokes' shared ends.
  EXPECT_GT(lit, 500);
  // Adding 0.5 and taking the floor rounds negative positions properly too: -2.7 becomes -3, where
  // a bare cast would give -2.
  EXPECT_TRUE(win.contains(210 + static_cast<int>(std::floor(state().x + 0.5)),
                           99 - static_cast<int>(std::floor(state().y + 0.5))));
  // The strokes re-enter at the bottom row: something lit there.
  int bottom = 0;
  for (int x = win.x1; x <= win.x2; ++x) bottom += pixel(x, win.y2) != 0;
  EXPECT_GT(bottom, 0);
}

TEST(Turtle, a_long_wrapped_line_is_the_unwrapped_line_folded_into_the_window) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  TurtleWindow(50, 50, 21, 11);  // columns 40..60, rows 45..55
  Wrap();
  TurnRight(90);
  Forward(50);  // from column 50 on, along row 50, folded every 21 columns
  for (int x = 40; x <= 60; ++x) EXPECT_EQ(pixel(x, 50), 3) << x;
  EXPECT_EQ(count_lit(), 21);
  // The line runs to column 100, which folds back by 42 to column 58, so x is 8.
  EXPECT_NEAR(state().x, 50 - 2 * 21, 1e-9);
}

// The same moves with the turtle shown and hidden leave the same picture,
// apart from the turtle's own pixels at its last place.
TEST(Turtle, the_turtle_leaves_nothing_behind_when_it_moves) {
  const auto walk = [] {
    SetPosition(-20, 10);
    for (int i = 0; i < 12; ++i) {
      SetPenColor(static_cast<Integer>(i % 4));
      Forward(static_cast<Integer>(7 + i));
      TurnRight(static_cast<Integer>(35 + 5 * i));
    }
    TurtleWindow(100, 60, 50, 40);
    Wrap();
    for (int i = 0; i < 8; ++i) Forward(23), TurnLeft(17);
    Home();
  };
  std::vector<std::uint8_t> hidden, shown;
  {
    // The inner block ends the first machine before the second one starts; only the copied page
    // outlives it.
    TestPc pc({.units = Units::Crt});
    GraphColorMode();
    walk();
    hidden = page();
  }
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  ShowTurtle();
  walk();
  shown = page();
  // A reference into the live state: a turtle operation between page() and this loop could make
  // the points disagree with the saved picture.
  const std::vector<graph::Point>& turtle = state().drawn;
  // Without a minimum size, an empty list would let the loop below check nothing.
  ASSERT_GT(turtle.size(), 10u);
  for (const graph::Point& p : turtle) {
    const std::size_t i = static_cast<std::size_t>(p.y) * k_width + p.x;
    // The turtle is drawn by inverting both colour bits, so over colour 2 it shows 1 and over 0 it
    // shows 3. Restoring the pixel afterwards means a point listed twice would fail here.
    EXPECT_EQ(shown[i], hidden[i] ^ 3) << p.x << "," << p.y;
    shown[i] = hidden[i];
  }
  EXPECT_EQ(shown, hidden);
}

TEST(Turtle, the_turtle_points_along_its_heading) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  ShowTurtle();
  // Heading north: the tip 6 rows above the centre pixel, the base 4 below.
  EXPECT_EQ(pixel(159, 93), 3);
  EXPECT_EQ(pixel(155, 103), 3);
  EXPECT_EQ(pixel(163, 103), 3);
  EXPECT_EQ(pixel(159, 92), 0);
  TurnRight(90);
  EXPECT_EQ(pixel(165, 99), 3);
  // The old tip must go dark after the turn, which shows the shape was erased before being drawn
  // at the new heading.
  EXPECT_EQ(pixel(159, 93), 0);
}

TEST(Turtle, moves_and_turns_pause_while_the_turtle_is_shown) {
  TestPc pc({.units = Units::Crt});
  machine::Machine& m = pc.machine();
  GraphColorMode();
  TurtleDelay(500);
  Forward(10);
  TurnRight(90);
  EXPECT_EQ(m.now_ms(), 0u);  // hidden: no pause
  ShowTurtle();
  TurtleDelay(250);
  SetPenColor(2);
  Wrap();
  NoWrap();
  TurtleWindow(100, 100, 50, 50);
  EXPECT_EQ(m.now_ms(), 0u);  // these never pause
  SetPosition(1, 2);
  Forward(10);
  TurnLeft(5);
  TurnRight(5);
  Home();
  // Five calls pause once each, SetPosition, Forward, TurnLeft, TurnRight and Home, giving 1250
  // ms.
  EXPECT_EQ(m.now_ms(), 5 * 250u);
  TurtleDelay(-5);
  Forward(1);
  // A negative delay adds no pause, even with the turtle shown.
  EXPECT_EQ(m.now_ms(), 5 * 250u);
}

TEST(Turtle, before_graph_color_mode_nothing_is_drawn) {
  TestPc pc({.units = Units::Crt});
  ShowTurtle();
  TurtleDelay(10);
  Forward(50);
  // A centre far off the screen with a negative width and zero height: the wrapped move below must
  // still finish.
  TurtleWindow(-500, 9000, -3, 0);
  Wrap();
  Forward(3000);
  EXPECT_EQ(pc.video().mode(), machine::VideoMode::Text80x25);
  EXPECT_EQ(pc.row_text(1), std::string(80, ' '));
  // The two Forward calls pause 10 ms each even though no graphics mode is on.
  EXPECT_EQ(pc.machine().now_ms(), 20u);
}

TEST(Turtle, a_window_off_the_screen_draws_only_what_lies_on_it) {
  TestPc pc({.units = Units::Crt});
  GraphColorMode();
  ShowTurtle();
  TurtleWindow(0, 0, 40, 40);  // columns -19..20, rows -19..20
  TurnRight(225);
  Forward(100);
  Wrap();
  for (int i = 0; i < 20; ++i) Forward(static_cast<Integer>(30000)), TurnRight(7);
  for (int y = 0; y < k_height; ++y)
    for (int x = 0; x < k_width; ++x)
      if (pixel(x, y)) {
        // The shown turtle's own pixels are held to the window as well. Columns and rows below 0
        // need no test, since the scan starts at 0.
        EXPECT_TRUE(x <= 20 && y <= 20) << x << "," << y;
      }
}
