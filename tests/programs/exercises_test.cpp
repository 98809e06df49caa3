// The eleven drawing exercises. Each figure is checked at the points that
// tell it from a wrong one (end points, colours, what a later call covers,
// what the screen edge clips), and the spiral's routine also runs in process
// for the current point it leaves; then the closing wait (typed, redirected
// from a file, an empty file, a failed read) and the paths after a failed
// start.
#include <gtest/gtest.h>

#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/test_pc.h"

// The spiral's routine, with its main routine out of the way.
namespace spiral {
#define main spiral_main
#include "exercises/spiral.cpp"
#undef main
}  // namespace spiral

using pc::testing::Image;
using pc::testing::ProgramRun;
using pc::testing::run_program;
using pc::testing::standard_rgb;
namespace fs = std::filesystem;

namespace {

enum Colour {
  black, blue, green, cyan, red, magenta, brown, light_grey,
  dark_grey, light_blue, light_green, light_cyan, light_red, light_magenta, yellow, white
};

struct Point {
  int x, y;
  int colour;
};

// Every exercise but tricolour waits for Enter after its figure.
const std::vector<std::string> waiting = {"rays",   "houses",  "rings",           "spiral",   "frames",  "targets",
                                          "circles", "triangle_colour", "triangle", "diagonal"};

std::string path_of(const std::string& exercise) { return "exercises/" + exercise; }

// The figure as the program leaves it on the screen, Enter typed for its wait.
Image figure_of(const std::string& exercise) {
  ProgramRun r = run_program(path_of(exercise), {.script = "<Enter>"});
  EXPECT_EQ(r.exit_code, 0) << exercise;
  Image img = r.png("final");
  EXPECT_EQ(img.width, 640) << exercise;
  EXPECT_EQ(img.height, 480) << exercise;
  return img;
}

void expect_points(const Image& img, const std::vector<Point>& points) {
  for (const Point& p : points)
    EXPECT_EQ(img.pixel(p.x, p.y), standard_rgb[p.colour]) << "at (" << p.x << ", " << p.y << ")";
}

int count_colour(const Image& img, std::uint32_t rgb) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += img.pixel(x, y) == rgb;
  return n;
}

// A DOS current directory whose "..\gfx" does not exist.
fs::path folder_without_gfx() {
  fs::path dir = fs::temp_directory_path() / "pc_exercises_no_gfx" / "exercises";
  fs::create_directories(dir);
  return dir;
}

fs::path empty_folder() {
  fs::path dir = fs::temp_directory_path() / "pc_exercises_empty";
  fs::create_directories(dir);
  return dir;
}

bool text_screen_is_blank(const ProgramRun& r) {
  for (int row = 1; row <= 25; ++row)
    if (r.row("final", row).find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The figures drawn by the main routine

TEST(Rays, end_points_rounded_half_away_from_zero_in_cycling_colours_with_a_black_centre) {
  expect_points(figure_of("rays"), {
      {320, 440, black},        // I = 0 and 160, straight down
      {328, 440, blue},         // I = 1
      {397, 425, light_green},  // I = 10: 76.54 rounds up, not down to 396
      {424, 411, yellow},       // I = 14: 170.53 rounds to 171
      {438, 402, black},        // I = 16: every 16th ray is black
      {520, 240, dark_grey},    // I = 40, right
      {320, 40, black},         // I = 80, up
      {243, 55, light_green},   // I = 90: -76.54 rounds to -77, not towards zero to 244
      {120, 240, dark_grey},    // I = 120, left
      {312, 440, white},        // I = 159
      {320, 240, black},        // the last ray, black, starts at the centre
      {321, 441, black},        // nothing beyond the ends
  });
}

TEST(Tricolour, three_bars_to_the_last_column_the_blue_over_the_white_and_a_black_gap) {
  // No wait: with no key at all it ends on its own.
  ProgramRun r = run_program(path_of("tricolour"), {});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("final");
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 480);
  expect_points(img, {
      {10, 10, white}, {639, 10, white}, {9, 10, black}, {10, 9, black}, {320, 109, white},
      {320, 110, blue},  // the blue bar's first row covers the white bar's last
      {639, 210, blue}, {320, 211, black}, {320, 219, black},  // the gap
      {10, 220, red}, {639, 310, red}, {320, 311, black}, {9, 300, black},
  });
}

TEST(Tricolour, detects_the_adapter_and_draws_on_an_ega_screen_too) {
  ProgramRun r = run_program(path_of("tricolour"), {.env = {{"PC_ADAPTER", "ega"}}});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("final");
  ASSERT_EQ(img.height, 350);
  expect_points(img, {{639, 10, white}, {320, 110, blue}, {639, 310, red}});
}

TEST(Rings, bands_flooded_from_the_centre_out_band_1_blue_15_white_16_black) {
  std::vector<Point> points = {
      {320, 240, white},  // the circle of radius 0
      {320, 235, blue}, {320, 245, blue}, {315, 240, blue},  // band 1: black first, then blue
      {350, 270, magenta},                                   // band 5 off the axes: filled whole
      {320, 385, white}, {320, 95, white},                   // band 15 merges with the circles
      {320, 395, black}, {320, 85, black},                   // band 16 stays black
      {320, 405, blue}, {320, 465, light_grey}, {95, 240, light_grey},  // bands 17 and 23
      {320, 470, white}, {320, 475, black}, {320, 479, black},          // circle 23 and outside it
  };
  for (int k = 2; k <= 14; ++k) {
    points.push_back({320, 240 + 10 * k - 5, k});
    points.push_back({320 + 10 * k - 5, 240, k});
    points.push_back({320, 240 + 10 * k, white});  // circle k
  }
  expect_points(figure_of("rings"), points);
}

TEST(Circles, radii_0_to_230_white_on_black_without_fills) {
  std::vector<Point> points = {{320, 240, white}, {321, 240, black}, {320, 245, black}, {320, 475, black}};
  for (int k = 1; k <= 23; ++k) {
    points.push_back({320 + 10 * k, 240, white});
    points.push_back({320, 240 - 10 * k, white});
    points.push_back({320 - 10 * k + 5, 240, black});
  }
  expect_points(figure_of("circles"), points);
}

TEST(TriangleColour, each_side_in_its_colour_later_sides_over_earlier_ones_at_the_corners) {
  expect_points(figure_of("triangle_colour"), {
      {320, 210, light_magenta}, {121, 210, light_magenta},  // base
      {220, 110, light_cyan}, {121, 209, light_cyan},        // left side
      {420, 110, green},                                     // right side
      {120, 210, light_cyan},                                // left side over the base
      {520, 210, green}, {320, 10, green},                   // right side over base and left side
      {320, 100, black}, {320, 9, black}, {320, 211, black},
  });
}

TEST(Triangle, the_same_three_lines_all_white) {
  expect_points(figure_of("triangle"), {
      {320, 210, white}, {120, 210, white}, {520, 210, white}, {320, 10, white},
      {220, 110, white}, {420, 110, white}, {320, 100, black}, {320, 9, black},
  });
}

TEST(Diagonal, one_white_line_from_corner_to_corner) {
  Image img = figure_of("diagonal");
  expect_points(img, {{0, 0, white}, {639, 479, white}, {639, 0, black}, {0, 479, black}});
  EXPECT_EQ(count_colour(img, standard_rgb[white]), 640);  // one pixel a column
}

// ---------------------------------------------------------------------------
// The figures drawn by a routine of their own

TEST(Houses, thirty_red_walls_blue_roofs_and_windows_of_three_black_panes) {
  std::vector<Point> points;
  for (int col = 1; col <= 6; ++col)
    for (int row = 1; row <= 5; ++row) {
      const int x = 80 * col, y = 80 * row;
      for (Point p : std::vector<Point>{
               {0, 0, white}, {60, -40, white}, {0, -40, white},           // wall outline
               {1, -1, red}, {10, -20, red}, {50, -35, red}, {59, -5, red},  // wall, around the window
               {30, -41, blue}, {30, -60, blue}, {15, -44, blue},            // roof
               {30, -70, white}, {15, -55, white}, {45, -55, white},         // apex and slopes
               {30, -71, black}, {-1, -20, black}, {61, -20, black},         // outside
               {22, -31, white}, {38, -9, white},                            // window outline
               {30, -15, white}, {25, -20, white},                           // its bars
               {30, -25, black}, {30, -28, black},                           // upper pane, no bar
               {26, -14, black}, {34, -14, black},                           // lower panes
           })
        points.push_back({x + p.x, y + p.y, p.colour});
    }
  points.push_back({570, 240, black});
  points.push_back({320, 440, black});
  expect_points(figure_of("houses"), points);
}

TEST(Spiral, ten_turns_of_legs_24_apart_the_last_leg_clipped_at_the_bottom) {
  expect_points(figure_of("spiral"), {
      {320, 240, white}, {321, 240, white}, {321, 227, white}, {296, 227, white}, {296, 264, white},  // turn 1
      {345, 230, white}, {300, 203, white}, {272, 250, white},                                      // turn 2
      {300, 432, white}, {300, 444, black}, {300, 456, white},  // turns 9 and 10, 24 apart
      {104, 456, white}, {537, 456, white}, {537, 11, white}, {80, 11, white},  // turn 10's corners
      {537, 200, white}, {538, 200, black}, {300, 11, white}, {300, 10, black},
      {80, 300, white}, {79, 300, black}, {80, 479, white},  // the last leg, down to the bottom row
      {320, 239, black}, {322, 240, black},
  });
}

TEST(Frames, a_cascade_of_15_rectangles_each_drawn_over_the_one_before) {
  std::vector<Point> points;
  for (int i = 1; i <= 15; ++i) {
    const int x = 30 * i, y = 25 * i;
    points.push_back({x, y, i});
    points.push_back({x + 50, y, i});
    points.push_back({x, y + 60, i});
    points.push_back({x + 50, y + 60, i});
    points.push_back({x + 25, y + 30, black});
    if (i < 15) {  // where frame i + 1 crosses frame i, it shows
      points.push_back({x + 50, y + 25, i + 1});
      points.push_back({x + 30, y + 60, i + 1});
    }
  }
  expect_points(figure_of("frames"), points);
}

TEST(Targets, bands_of_3_pixels_from_white_to_blue_round_a_black_centre_later_targets_on_top) {
  std::vector<Point> points = {
      // Target 10, the last, shows whole.
      {400, 50, black}, {402, 50, black}, {403, 50, blue}, {405, 50, blue}, {406, 50, green},
      {441, 50, light_magenta}, {442, 50, yellow}, {444, 50, yellow}, {445, 50, white}, {447, 50, white},
      {448, 50, black},
      {400, 3, white}, {400, 2, black}, {353, 97, white},
      {365, 85, light_cyan},  // target 9's centre lies under band 11 of target 10
      {50, 400, light_cyan},  // target 0's centre under band 11 of target 1
      {10, 440, light_magenta}, {3, 447, white}, {2, 447, black},  // target 0's free corner
      {225, 225, light_cyan},  // target 5's centre under target 6
  };
  expect_points(figure_of("targets"), points);
}

TEST(Spiral, each_turn_ends_24_left_and_24_below_its_start_and_the_last_below_the_screen) {
  pc::testing::TestPc pc([] {
    pc::testing::TestPcOptions o;
    o.config.dos_cwd = fs::path(PC_COLLECTION_DIR) / "exercises";
    return o;
  }());
  pc::Integer driver = 9, mode = 2;
  pc::graph::InitGraph(driver, mode, "..\\gfx");
  ASSERT_EQ(pc::graph::GraphResult(), 0);
  pc::graph::MoveTo(320, 240);
  for (int i = 1; i <= 10; ++i) {
    spiral::SpiralTurn(static_cast<pc::Integer>(1 + 48 * (i - 1)), 12);
    EXPECT_EQ(pc::graph::GetX(), 320 - 24 * i) << "turn " << i;
    EXPECT_EQ(pc::graph::GetY(), 240 + 24 * i) << "turn " << i;
  }
  // The current point is (80, 480), one row below the screen; that row's pixel is not drawn.
  EXPECT_EQ(pc.video().page(0)[479 * 640 + 80], 15);
}

// ---------------------------------------------------------------------------
// The closing wait and the failure paths

TEST(ExerciseFrame, each_waits_for_a_typed_line_after_its_figure) {
  for (const std::string& e : waiting) {
    SCOPED_TRACE(e);
    // The script used up while the program waits: the run stops there, figure drawn.
    ProgramRun stuck = run_program(path_of(e), {});
    EXPECT_EQ(stuck.exit_code, 124);
    EXPECT_EQ(stuck.png("final").height, 480);
    // Whatever is typed before Enter is discarded; the figure stays on, with
    // DOS's echo of the typing in light grey from the top left corner.
    ProgramRun done = run_program(path_of(e), {.script = "\"any text\" <Enter>"});
    EXPECT_EQ(done.exit_code, 0);
    Image img = done.png("final");
    EXPECT_EQ(img.height, 480);
    int echo = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 64; ++x) echo += img.pixel(x, y) == standard_rgb[light_grey];
    EXPECT_GT(echo, 20);
  }
}

TEST(ExerciseFrame, redirected_standard_input_gives_the_line_or_its_end) {
  for (const std::string& e : waiting) {
    for (const char* input : {"first line\nsecond line\n", "no line end", ""}) {
      SCOPED_TRACE(e + " with input '" + input + "'");
      ProgramRun r = run_program(path_of(e), {.stdin_text = input, .stdout_to = pc::testing::StdoutTo::Capture});
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.png("final").height, 480);
    }
  }
}

TEST(ExerciseFrame, a_failed_read_ends_with_the_run_time_error_report_over_the_figure) {
  for (const char* e : {"rays", "diagonal"}) {
    SCOPED_TRACE(e);
    ProgramRun r = run_program(path_of(e), {.stdin_text = "",
                                            .stdin_unreadable = true,
                                            .stdout_to = pc::testing::StdoutTo::Capture});
    EXPECT_EQ(r.exit_code, 100);
    EXPECT_EQ(r.out, "Runtime error 100 at 0000:0000.\r\n");
    EXPECT_NE(r.err.find("Standard input could not be read"), std::string::npos);
    EXPECT_EQ(r.png("final").height, 480);
  }
}

TEST(ExerciseFrame, without_a_graphics_screen_each_ends_at_once_on_the_blank_text_screen) {
  struct Failure {
    const char* why;
    pc::testing::RunOptions options;
  };
  const std::vector<Failure> failures = {
      {"no ..\\gfx", {.cwd = folder_without_gfx()}},
      {"no adapter", {.env = {{"PC_ADAPTER", "none"}}}},
      {"an EGA adapter for the VGA driver", {.env = {{"PC_ADAPTER", "ega"}}}},
  };
  for (const Failure& f : failures) {
    for (const std::string& e : waiting) {
      if (e == "diagonal") continue;
      SCOPED_TRACE(e + ", " + f.why);
      pc::testing::RunOptions o = f.options;
      o.stdout_to = pc::testing::StdoutTo::Capture;
      ProgramRun r = run_program(path_of(e), o);  // no key: a wait would stop the run with 124
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.png("final").height, 400);
      EXPECT_TRUE(text_screen_is_blank(r));
    }
  }
}

TEST(Diagonal, without_a_graphics_screen_it_still_waits_for_enter_on_the_text_screen) {
  ProgramRun stuck = run_program(path_of("diagonal"), {.cwd = folder_without_gfx()});
  EXPECT_EQ(stuck.exit_code, 124);
  EXPECT_NE(stuck.file("stop.txt").find("waits"), std::string::npos);
  EXPECT_EQ(stuck.png("final").height, 400);

  ProgramRun done = run_program(path_of("diagonal"), {.script = "<Enter>", .cwd = folder_without_gfx()});
  EXPECT_EQ(done.exit_code, 0);
  EXPECT_EQ(done.png("final").height, 400);
  EXPECT_TRUE(text_screen_is_blank(done));
}

TEST(Tricolour, without_a_graphics_screen_the_library_stops_it_at_the_first_bar) {
  struct Failure {
    const char* why;
    pc::testing::RunOptions options;
  };
  const std::vector<Failure> failures = {
      {"no adapter", {.env = {{"PC_ADAPTER", "none"}}}},
      {"no driver in a:\\work", {.env = {{"PC_DRIVE_A", empty_folder().string()}}}},
  };
  const std::string message = "Graphics Error: Graphics not initialized (use InitGraph)";
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.why);
    ProgramRun r = run_program(path_of("tricolour"), f.options);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.text_at("final", 1, 1, 80), message + std::string(80 - message.size(), ' '));
    EXPECT_NE(r.err.find(message), std::string::npos);
  }
}
