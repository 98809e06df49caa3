// Sine ball: the trail of single dots it leaves from (0, 95) to column 299,
// the ball at the end of its run, the closing wait on standard input, and the
// library's error stop without a driver file.
#include <gtest/gtest.h>

#include <cmath>

#include "programs/scene_checks.h"

using namespace pc::testing;

namespace {

constexpr int white = 15;

// The ball's top edge at step x (x = 0: where it is made).
int path_y(int x) { return x == 0 ? 90 : static_cast<int>(std::trunc(std::sin(x * 0.1) * 40.0 + 90.0)); }

}  // namespace

TEST(SineBall, leaves_one_dot_per_column_from_0_95_to_column_299_and_rests_at_300_50) {
  ProgramRun r = run_program("scenes/sine_ball", {.script = "snap end <Enter>"});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("end");
  ASSERT_EQ(img.width, 640);
  EXPECT_EQ(path_y(5), 109);
  EXPECT_EQ(path_y(63), 90);
  EXPECT_EQ(path_y(300), 50);
  // Left of the ball, each column holds exactly one white pixel, on the
  // ball's centre line at its place there.
  for (int x = 0; x < 300; ++x) {
    EXPECT_EQ(count_colour(img, white, x, 0, x, 479), 1) << "column " << x;
    EXPECT_EQ(colour_at(img, x, path_y(x) + 5), white) << "column " << x;
  }
  // The ball: a ring of radius 5 around (305, 55) filled with close dots, and
  // nothing else to the right of the trail.
  for (auto [x, y] : {std::pair{300, 55}, {310, 55}, {305, 50}, {305, 60}}) EXPECT_EQ(colour_at(img, x, y), white);
  EXPECT_GT(count_colour(img, white, 300, 50, 310, 60), 28);
  EXPECT_EQ(count_colour(img, white, 300, 0, 639, 479), count_colour(img, white, 300, 50, 310, 60));
  EXPECT_EQ(colour_counts(img).size(), 2u);  // black and white only
  EXPECT_EQ(r.png("final").height, 400);  // closed after Enter
}

TEST(SineBall, the_closing_wait_reads_a_line_of_standard_input) {
  struct Case {
    const char* why;
    std::string stdin_text;
  } cases[] = {{"a line", "any text\n"}, {"the end of the input", ""}};
  for (const Case& c : cases) {
    ProgramRun r = run_program("scenes/sine_ball", {.stdin_text = c.stdin_text});
    EXPECT_EQ(r.exit_code, 0) << c.why;
    EXPECT_EQ(r.png("final").height, 400) << c.why;
  }
  // Without a line the run waits: the keyboard script is used up.
  EXPECT_EQ(run_program("scenes/sine_ball", {.script = "\"x\""}).exit_code, 124);
}

TEST(SineBall, without_a_driver_file_the_library_stops_it_at_the_first_pixel) {
  ProgramRun r = run_program("scenes/sine_ball", {.script = "<Enter>", .env = {{"PC_DRIVE_D", empty_folder("pc_scenes_no_driver")}}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.text_at("final", 1, 1, 56), "Graphics Error: Graphics not initialized (use InitGraph)");
  EXPECT_NE(r.err.find("Graphics Error: Graphics not initialized (use InitGraph)"), std::string::npos);
}
