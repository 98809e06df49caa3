// The four turtle exercises on the CGA screen: the squares' corners and their
// gap, the zigzag's points and its last stroke cut at the left edge, the
// triangle's colours and pauses, and turtle_windows' cut line, wrapped walk
// and closing wait.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"

using pc::testing::Image;
using pc::testing::ProgramRun;
using pc::testing::run_program;

namespace {

constexpr std::uint32_t black = 0x000000, green = 0x00AA00, red = 0xAA0000, brown = 0xAA5500;

// The turtle window's centre pixel on the whole screen.
constexpr int cx = 159, cy = 99;

struct Box {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

int count(const Image& img, std::uint32_t colour, Box box = {0, 0, 319, 199}) {
  int n = 0;
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x) n += img.pixel(x, y) == colour;
  return n;
}

// Pixels of `colour` outside `box`.
int count_outside(const Image& img, std::uint32_t colour, Box box) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += !box.contains(x, y) && img.pixel(x, y) == colour;
  return n;
}

// The echo's first character cell, top left.
constexpr Box echo_cell{0, 0, 7, 7};

}  // namespace

TEST(TurtleSquares, draws_two_squares_ten_pixels_apart_centred_on_the_screen) {
  ProgramRun r = run_program("turtle/turtle_squares", {.script = "<Enter>"});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("final");
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 200);
  for (int t = 0; t <= 100; t += 5) {  // outer corners (-50, 50) .. (50, -50)
    EXPECT_EQ(img.pixel(cx - 50 + t, cy - 50), brown) << t;
    EXPECT_EQ(img.pixel(cx - 50 + t, cy + 50), brown) << t;
    EXPECT_EQ(img.pixel(cx - 50, cy - 50 + t), brown) << t;
    EXPECT_EQ(img.pixel(cx + 50, cy - 50 + t), brown) << t;
  }
  for (int t = 0; t <= 80; t += 5) {  // inner corners (-40, 40) .. (40, -40)
    EXPECT_EQ(img.pixel(cx - 40 + t, cy + 40), brown) << t;
    EXPECT_EQ(img.pixel(cx + 40, cy - 40 + t), brown) << t;
  }
  // Between them, nine black pixels on every side.
  for (int d = 1; d <= 9; ++d) {
    EXPECT_EQ(img.pixel(cx - 50 + d, cy), black) << d;
    EXPECT_EQ(img.pixel(cx + 50 - d, cy), black) << d;
    EXPECT_EQ(img.pixel(cx, cy - 50 + d), black) << d;
    EXPECT_EQ(img.pixel(cx, cy + 50 - d), black) << d;
  }
  EXPECT_EQ(count_outside(img, brown, {cx - 50, cy - 50, cx + 50, cy + 50}), 0);
}

TEST(TurtleSquares, pauses_half_a_second_after_each_of_its_eighteen_moves_and_turns) {
  ProgramRun r = run_program("turtle/turtle_squares", {});
  EXPECT_EQ(r.exit_code, 124);
  EXPECT_NE(r.file("stop.txt").find("at 9000 ms"), std::string::npos) << r.file("stop.txt");
}

TEST(TurtleZigzag, draws_eight_strokes_towards_the_left_edge_the_last_one_cut_there) {
  ProgramRun r = run_program("turtle/turtle_zigzag", {.script = "wait 5000 snap half <Enter>"});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("final");
  // Lower points on the centre row every 42.4 pixels, upper ones 21 rows above.
  for (int x : {117, 74, 32}) EXPECT_EQ(img.pixel(x, cy), brown) << x;
  for (int x : {138, 95, 53, 11}) EXPECT_EQ(img.pixel(x, cy - 21), brown) << x;
  // The eighth stroke reaches the left edge about 10 rows below the last upper point.
  EXPECT_GE(count(img, brown, {0, cy - 14, 0, cy - 7}), 1);
  EXPECT_EQ(count_outside(img, brown, {0, cy - 21, cx, cy}), 0);  // and the turtle has left the screen
  // Halfway, after the fifth stroke's pause, the turtle stands at the fifth point.
  Image half = r.png("half");
  EXPECT_EQ(half.pixel(53, cy - 21), brown);
  EXPECT_EQ(count(half, brown, {0, 0, 45, 199}), 0);  // beyond the turtle's shape around it
}

TEST(TurtleTriangle, draws_its_sides_in_green_red_and_brown_pausing_a_second_after_each_move_and_turn) {
  ProgramRun r = run_program("turtle/turtle_triangle",
                             {.script = "wait 1500 snap first wait 2000 snap second wait 2000 snap third"});
  // Six moves and turns with a second's pause each; then the wait for Enter finds no key.
  EXPECT_EQ(r.exit_code, 124);
  EXPECT_NE(r.file("stop.txt").find("at 6000 ms"), std::string::npos) << r.file("stop.txt");
  // The sides' middles: straight up from the centre, then down to the right
  // to (78, 45) and back.
  const Box up{cx, cy - 46, cx, cy - 44}, right{cx + 39, cy - 69, cx + 39, cy - 66},
            back{cx + 39, cy - 24, cx + 39, cy - 21};
  struct Stage {
    const char* snap;
    bool red, brown;
  } stages[] = {{"first", false, false}, {"second", true, false}, {"third", true, true}};
  for (const Stage& s : stages) {
    Image img = r.png(s.snap);
    EXPECT_EQ(count(img, green, up), 3) << s.snap;
    EXPECT_EQ(count(img, red, right) > 0, s.red) << s.snap;
    EXPECT_EQ(count(img, brown, back) > 0, s.brown) << s.snap;
  }
  // At the end the turtle stands at home: where its outline (exclusive-or in
  // brown) crosses the green side, that shows red.
  Image img = r.png("final");
  const Box turtle{cx - 6, cy - 6, cx + 6, cy + 6};
  EXPECT_EQ(count_outside(img, green, {cx, cy - 90, cx, cy}), 0);
  EXPECT_EQ(count_outside(img, red, {cx, cy - 90, cx + 78, cy - 45}), count(img, red, turtle));
  EXPECT_EQ(count_outside(img, brown, {cx - 6, cy - 45, cx + 78, cy + 6}), 0);
}

// ---------------------------------------------------------------------------
// turtle_windows: the walk starts after 22 pauses of half a second.

namespace {
constexpr Box first_window{61, 50, 160, 149}, second_window{161, 50, 260, 149};
}

TEST(TurtleWindows, the_long_line_shows_only_inside_the_first_window) {
  ProgramRun r = run_program("turtle/turtle_windows", {.script = "wait 10600 snap line <Enter>"});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("line");
  // Up from the window's centre (110, 99) to its top row 50; row 49 is the square's side.
  for (int y = first_window.y1; y <= cy; ++y) EXPECT_EQ(img.pixel(110, y), brown) << y;
  EXPECT_EQ(count(img, brown, {110, 0, 110, first_window.y1 - 2}), 0);
  EXPECT_EQ(count(img, brown, {110, 100, 110, 148}), 0);
}

TEST(TurtleWindows, the_wrapped_walk_stays_inside_the_second_window) {
  ProgramRun r = run_program("turtle/turtle_windows", {.script = "wait 17000 snap walk <Enter>"});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("walk");
  // 60 steps of 15 pixels, slanted 10 degrees: the track has crossed the top edge eight times.
  EXPECT_GT(count(img, green, second_window), 700);
  EXPECT_EQ(count_outside(img, green, second_window), 0);
  EXPECT_GE(count(img, green, {161, 149, 260, 149}), 3);  // re-entered at the bottom
  EXPECT_EQ(img.pixel(110, 50), brown);                   // the first window's line
}

TEST(TurtleWindows, a_key_during_the_squares_ends_the_walk_before_its_first_step) {
  ProgramRun r = run_program("turtle/turtle_windows", {.script = "wait 3000 \"a\" wait 20000 snap end <Enter>"});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("end");
  EXPECT_EQ(count(img, green), 0);
  EXPECT_GT(count(img, brown, echo_cell), 0);  // the key is the first of the closing line
}

TEST(TurtleWindows, enter_ends_the_program_at_once_any_other_key_waits_for_enter) {
  {
    ProgramRun r = run_program("turtle/turtle_windows", {.script = "wait 12000 <Enter>"});
    EXPECT_EQ(r.exit_code, 0);
    Image img = r.png("final");
    EXPECT_EQ(count(img, brown, echo_cell), 0);
    EXPECT_GT(count(img, green, second_window), 0);
  }
  {
    ProgramRun r = run_program("turtle/turtle_windows", {.script = "wait 12000 \"x\""});
    EXPECT_EQ(r.exit_code, 124);  // still waiting for Enter
    EXPECT_GT(count(r.png("final"), brown, echo_cell), 0);
  }
  {
    ProgramRun r = run_program("turtle/turtle_windows", {.script = "wait 12000 \"x\" wait 3000 <Enter>"});
    EXPECT_EQ(r.exit_code, 0);
    Image img = r.png("final");
    EXPECT_GT(count(img, brown, echo_cell), 0);
    EXPECT_EQ(count_outside(img, green, second_window), 0);
  }
}
