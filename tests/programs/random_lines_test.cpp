// Random lines: the frame and its refused viewport, the unseeded lines, the
// key that ends them, and the message when the graphics screen cannot start.
#include <gtest/gtest.h>

#include "programs/scene_checks.h"

using namespace pc::testing;

namespace {

ProgramRun lines(const std::string& script, std::map<std::string, std::string> env = {}) {
  return run_program("scenes/random_lines", {.script = script, .env = std::move(env)});
}

constexpr int white = 15;

}  // namespace

TEST(RandomLines, a_key_waiting_at_the_start_lets_one_line_be_drawn_over_the_frame_s_top_and_left_edges) {
  ProgramRun r = lines("snap first <Esc>");
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("first");
  ASSERT_EQ(img.width, 640);
  // The frame runs from (213, 159) to (852, 636): only its top edge (row 159
  // from column 213) and its left edge (column 213 from row 159) are on the screen.
  int white_off_the_edges = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (colour_at(img, x, y) == white && !(y == 159 && x >= 213) && !(x == 213 && y >= 159)) ++white_off_the_edges;
  EXPECT_EQ(white_off_the_edges, 0);
  // The one line (seed 0 gives colour 1 first) crosses each edge at most once or twice.
  EXPECT_GE(count_colour(img, white, 213, 159, 639, 159), 427 - 4);
  EXPECT_GE(count_colour(img, white, 213, 159, 213, 479), 321 - 4);
  std::map<int, int> counts = colour_counts(img);
  EXPECT_EQ(counts.size(), 3u);  // black, white and the line's blue
  EXPECT_GT(counts[1], 100);
  EXPECT_EQ(r.png("final").height, 400);  // closed: the text screen is back
}

TEST(RandomLines, two_runs_draw_the_same_lines_and_no_end_point_reaches_the_last_column_or_the_last_three_rows) {
  const std::string script = "wait 2000 snap lines <Right>";
  ProgramRun a = lines(script);
  ProgramRun b = lines(script);
  EXPECT_EQ(a.exit_code, 0);  // the extended key is read with both its bytes
  EXPECT_EQ(b.exit_code, 0);
  Image one = a.png("lines"), two = b.png("lines");
  EXPECT_EQ(one.rgb, two.rgb);
  EXPECT_GT(colour_counts(one).size(), 10u);
  // End points lie in columns 0..638 and rows 0..476: past them only the frame shows.
  for (int y = 0; y < 480; ++y) {
    if (y == 159) continue;
    EXPECT_EQ(colour_at(one, 639, y), 0) << "row " << y;
  }
  for (int y = 477; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x == 213) continue;
      EXPECT_EQ(colour_at(one, x, y), 0) << x << "," << y;
    }
  }
}

TEST(RandomLines, without_a_driver_file_the_message_stands_on_the_cleared_text_screen) {
  ProgramRun r = lines("", {{"PC_DRIVE_E", empty_folder("pc_scenes_no_driver")}});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.row("final", 1), "Device driver file not found (EGAVGA.DRV)" + std::string(39, ' '));
  EXPECT_EQ(r.row("final", 2), std::string(80, ' '));
}
