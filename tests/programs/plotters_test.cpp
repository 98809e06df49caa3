// The two function plotters. auto_plot: its plot on the VGA screen, and its
// routines run in process (the calls of the plotted function, where the axes
// go, the division by zero of a flat range). input_plot: the dialogue on
// standard input and output, the points it plots and leaves out, the steps it
// refuses, and the run-time errors of its input and of its scaling.
#include <gtest/gtest.h>

#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "support/run_program.h"
#include "support/test_pc.h"

// The program's routines, with its main routine out of the way.
namespace auto_plot {
#define main auto_plot_main
#include "plotters/auto_plot.cpp"
#undef main
}  // namespace auto_plot

using pc::Real;
using pc::testing::Image;
using pc::testing::ProgramRun;
using pc::testing::run_program;
using pc::testing::standard_rgb;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t white = 0xFFFFFF, light_grey = 0xAAAAAA, yellow = 0xFFFF55, black = 0;

fs::path empty_folder() {
  fs::path empty = fs::temp_directory_path() / "pc_plotters_no_driver";
  fs::create_directories(empty);
  return empty;
}

int count_in_column(const Image& img, int x, std::uint32_t colour) {
  int n = 0;
  for (int y = 0; y < img.height; ++y) n += img.pixel(x, y) == colour;
  return n;
}

int count_in_row(const Image& img, int y, std::uint32_t colour) {
  int n = 0;
  for (int x = 0; x < img.width; ++x) n += img.pixel(x, y) == colour;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// auto_plot, the program

TEST(AutoPlot, plots_the_sample_function_over_the_whole_screen_with_axes_through_the_origin) {
  ProgramRun r = run_program("plotters/auto_plot", {.script = "snap plot <Enter>"});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("plot");
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 480);
  // The vertical axis at column 320 (10 x 639 / 20 = 319.5, rounded up), from row 1.
  EXPECT_GE(count_in_column(img, 320, light_grey), 470);
  EXPECT_EQ(img.pixel(320, 1), light_grey);
  EXPECT_EQ(img.pixel(320, 0), black);
  EXPECT_LE(count_in_column(img, 319, light_grey), 6);
  EXPECT_LE(count_in_column(img, 321, light_grey), 6);
  // The horizontal axis at row 239, from column 1.
  EXPECT_GE(count_in_row(img, 239, light_grey), 620);
  EXPECT_EQ(img.pixel(1, 239), light_grey);
  EXPECT_EQ(img.pixel(0, 239), black);
  EXPECT_LE(count_in_row(img, 238, light_grey), 6);
  // Arrow heads: strokes from 4 columns back and 5 rows aside, and from row 5 and 5 columns aside.
  for (auto [x, y] : {std::pair{635, 244}, {635, 234}, {639, 239}, {315, 5}, {325, 5}})
    EXPECT_EQ(img.pixel(x, y), light_grey) << x << "," << y;
  // The white curve starts at (0, 127) and reaches every edge.
  EXPECT_EQ(img.pixel(0, 127), white);
  EXPECT_GT(count_in_row(img, 0, white), 0);
  EXPECT_GT(count_in_row(img, 479, white), 0);
  EXPECT_GT(count_in_column(img, 639, white), 0);
  int colours_other = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      std::uint32_t c = img.pixel(x, y);
      colours_other += c != white && c != light_grey && c != black;
    }
  EXPECT_EQ(colours_other, 0);
  EXPECT_EQ(r.png("final").height, 400);  // closed after Enter
}

TEST(AutoPlot, without_a_driver_file_the_library_stops_it_at_the_first_colour) {
  ProgramRun r = run_program("plotters/auto_plot", {.script = "<Enter>", .env = {{"PC_DRIVE_C", empty_folder()}}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Graphics Error: Graphics not initialized (use InitGraph)"), std::string::npos);
}

// ---------------------------------------------------------------------------
// auto_plot, its routines

namespace {

// A started VGA screen, as StartGraphics leaves it.
struct PlotScreen {
  pc::testing::TestPc pc{[] {
    pc::testing::TestPcOptions o;
    o.config.drives_root = fs::path(PC_COLLECTION_DIR) / "drives";
    o.redirect = pc::testing::Redirect::Stdout;
    return o;
  }()};
  PlotScreen() { auto_plot::StartGraphics(); }
  std::uint8_t at(int x, int y) { return pc.video().page(0)[y * 640 + x]; }
  // The column and the row that hold the most pixels of the axes' colour.
  std::pair<int, int> axes() {
    int best_x = -1, best_y = -1, most_x = 0, most_y = 0;
    for (int x = 0; x < 640; ++x) {
      int n = 0;
      for (int y = 0; y < 480; ++y) n += at(x, y) == 7;
      if (n > most_x) most_x = n, best_x = x;
    }
    for (int y = 0; y < 480; ++y) {
      int n = 0;
      for (int x = 0; x < 640; ++x) n += at(x, y) == 7;
      if (n > most_y) most_y = n, best_y = y;
    }
    return {best_x, best_y};
  }
};

std::vector<double> calls;
int call_number = 0;

Real identity(Real x) { return calls.push_back(x.value()), x; }
Real negated(Real x) { return calls.push_back(x.value()), -x; }
// 1 at the left end, -1 everywhere else: the second sample is the only new minimum.
Real step_down(Real x) { return calls.push_back(x.value()), x.value() == -1.0 ? Real(1) : Real(-1); }
// Not a function of x: every value tested against the maximum beats it, and
// every one tested against the minimum beats that, so each sample costs four calls.
Real restless(Real x) {
  calls.push_back(x.value());
  int n = ++call_number;
  return n % 4 == 0 || n % 4 == 3 ? Real(n) : Real(-n);
}

// The runs of equal arguments in a sequence of calls.
std::vector<std::pair<double, int>> runs(const std::vector<double>& xs) {
  std::vector<std::pair<double, int>> out;
  for (double x : xs) {
    if (!out.empty() && out.back().first == x) ++out.back().second;
    else out.push_back({x, 1});
  }
  return out;
}

}  // namespace

TEST(AutoPlotRoutines, the_function_is_called_anew_for_every_use_of_its_value) {
  struct Case {
    const char* name;
    Real (*f)(Real);
    int first_sample, second_sample, later_samples;  // calls in the range scan
  } cases[] = {
      {"new maximum every sample", identity, 2, 3, 3},
      {"new minimum every sample", negated, 2, 3, 3},
      {"one new minimum, then none", step_down, 2, 3, 2},
      {"new maximum and new minimum every sample", restless, 4, 4, 4},
  };
  const double a = -1, b = 1, h = (b - a) / 439;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotScreen screen;
    calls.clear();
    call_number = 0;
    auto_plot::PlotFunction(c.f, a, b);
    // Two calls at a, the scan (two to four calls a sample), then one call a sample for the curve.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], a);
    EXPECT_EQ(calls[1], a);
    std::vector<std::pair<double, int>> samples = runs(std::vector<double>(calls.begin() + 2, calls.end()));
    const std::size_t n = samples.size() / 2;
    ASSERT_TRUE(n == 440 || n == 441) << samples.size();
    ASSERT_EQ(samples.size(), 2 * n);
    for (std::size_t k = 0; k < n; ++k) {
      const int expected = k == 0 ? c.first_sample : k == 1 ? c.second_sample : c.later_samples;
      EXPECT_EQ(samples[k].second, expected) << "scan, sample " << k;
      EXPECT_EQ(samples[n + k].first, samples[k].first) << "curve, sample " << k;
      EXPECT_EQ(samples[n + k].second, 1) << "curve, sample " << k;
      EXPECT_NEAR(samples[k].first, a + static_cast<double>(k) * h, 1e-12) << k;
    }
    EXPECT_LE(samples[n - 1].first, b + h);
  }
}

TEST(AutoPlotRoutines, axes_go_through_zero_or_along_the_edge_on_its_side) {
  struct Case {
    const char* name;
    Real a, b;
    Real (*f)(Real);
    int axis_x, axis_y;
  } cases[] = {
      {"both sides of 0", -10, 10, [](Real x) { return x * 3; }, 320, 239},
      {"interval left of 0, range above", -10, -1, [](Real x) { return x + 20; }, 639, 479},
      {"interval right of 0, range below", 1, 10, [](Real x) { return x - 20; }, 1, 1},
      {"interval from 0, range up to 0", 0, 10, [](Real x) { return -x; }, 1, 1},
      {"interval up to 0, range from 0", -10, 0, [](Real x) { return x + 10; }, 639, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotScreen screen;
    auto_plot::PlotFunction(c.f, c.a, c.b);
    auto [x, y] = screen.axes();
    if (std::string(c.name) == "both sides of 0") {
      EXPECT_EQ(x, c.axis_x);
      EXPECT_NEAR(y, c.axis_y, 1);  // the range runs a step past b: 479 x 30.07 / 60.07
    } else {
      EXPECT_EQ(x, c.axis_x);
      EXPECT_EQ(y, c.axis_y);
    }
    // The drawing colour is restored for the curve.
    EXPECT_EQ(pc::graph::GetColor(), 15u);
  }
}

TEST(AutoPlotRoutines, a_flat_range_or_a_reversed_interval_divides_by_zero) {
  struct Case {
    const char* name;
    Real a, b;
    Real (*f)(Real);
  } cases[] = {
      {"constant function", -10, 10, [](Real) { return Real(2); }},
      {"a > b", 10, -10, auto_plot::SampleFunction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotScreen screen;
    EXPECT_EQ(pc::testing::exit_code_of([&] { auto_plot::PlotFunction(c.f, c.a, c.b); }), 200);
    EXPECT_EQ(screen.pc.host().out, "Runtime error 200 at 0000:0000.\r\n");
    int lit = 0;
    for (int i = 0; i < 640 * 480; ++i) lit += screen.pc.video().page(0)[i] != 0;
    EXPECT_EQ(lit, 0);  // the screen is still on, and blank
  }
}

// ---------------------------------------------------------------------------
// input_plot

namespace {

const std::string prompt_origin = "Введите координаты центра \r\n";
const std::string prompt_scale = "Введите масштаб по X и Y: \r\n";
const std::string prompt_domain = "Введите область задания функции по X и шаг: \r\n";
const std::string prompt_colour = "Введите цвет изображения\u00A0: \r\n";
const std::string step_not_positive = "Шаг должен быть больше нуля \r\n";
const std::string step_too_small = "Шаг слишком мал для такой области \r\n";

// Answers typed at the keyboard, a line at a time; the plot is taken before
// the closing Enter.
ProgramRun typed(const std::vector<std::string>& lines, const std::optional<fs::path>& cwd = std::nullopt) {
  std::ostringstream s;
  for (const std::string& l : lines) s << "\"" << l << "\\r\" wait 10 ";
  s << "snap plot <Enter>";
  return run_program("plotters/input_plot", {.script = s.str(), .cwd = cwd});
}

// Standard input and output redirected to files.
ProgramRun piped(const std::string& input) {
  return run_program("plotters/input_plot", {.stdin_text = input, .stdout_to = pc::testing::StdoutTo::Capture});
}

std::string out_of(const ProgramRun& r) { return pc::cp866_to_utf8(r.out); }

std::set<std::pair<int, int>> pixels_of(const Image& img, std::uint32_t colour) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.pixel(x, y) == colour) s.insert({x, y});
  return s;
}

}  // namespace

TEST(InputPlot, the_dialogue_runs_on_redirected_standard_input_and_output) {
  ProgramRun r = piped("320 240\n10 10\n-1 1 0.5\n14\n\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(out_of(r), prompt_origin + prompt_scale + prompt_domain + prompt_colour);
  // Byte 255 of the code page is the blank before the colon of the last prompt.
  EXPECT_NE(r.out.find("\xFF: \r\n"), std::string::npos);
}

TEST(InputPlot, plots_sine_points_truncated_towards_the_origin_and_leaves_out_what_is_off_the_screen) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::set<std::pair<int, int>> points;
    int axis_row, axis_column;  // -1: off the screen
  };
  std::set<std::pair<int, int>> bottom_row, every_50th;
  for (int x = 0; x < 640; ++x) bottom_row.insert({x, 479});
  for (int x = 0; x <= 600; x += 50) every_50th.insert({x, 240});
  const std::vector<Case> cases = {
      // 10 x -0.27 = -2.7 and 10 sin -0.27 = -2.67 count as -2; so do +2.7 and +2.67 as 2.
      {"leaning towards the origin", {"320 240", "10 10", "-0.27 0.3 0.54", "14"}, {{318, 242}, {322, 238}}, 240, 320},
      {"values typed one to a line", {"100", "200", "10", "10", "-0.27", "0.3", "0.54", "14"},
       {{98, 202}, {102, 198}}, 200, 100},
      {"a whole number keeps its low 16 bits", {"65856 -65296", "10 10", "-0.27 0.3 0.54", "14"},
       {{318, 242}, {322, 238}}, 240, 320},
      {"a third value on the origin's line is dropped", {"100 200 300", "10 10", "-0.27 0.3 0.54", "14"},
       {{98, 202}, {102, 198}}, 200, 100},
      {"sine upwards", {"320 240", "100 100", "-1 1 2", "14"}, {{220, 324}, {420, 156}}, 240, 320},
      // Columns -1 to 640 on the bottom row: 0 to 639 are drawn.
      {"columns at the screen's edges", {"0 479", "1 0", "-1 640.5 1", "14"}, bottom_row, 479, 0},
      {"row maxY is drawn", {"5 0", "0 479", "-1.5707963267948966 -1.5 1", "14"}, {{5, 479}}, 0, 5},
      {"row maxY + 1 is not", {"5 0", "0 480", "-1.5707963267948966 -1.5 1", "14"}, {}, 0, 5},
      {"row -1 is not", {"5 0", "0 1", "1.5707963267948966 1.6 1", "14"}, {}, 0, 5},
      // Column 65,541 (or 65,540): 5 or 4 if it were cut to 16 bits.
      {"far beyond the right edge", {"0 100", "1000 0", "65.541 65.6 1", "14"}, {}, 100, 0},
      {"origin off the screen", {"700 240", "100 0", "-8 -0.5 0.5", "14"}, every_50th, 240, -1},
      {"x1 > x2", {"320 240", "10 10", "5 1 1", "14"}, {}, 240, 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun r = typed(c.lines);
    EXPECT_EQ(r.exit_code, 0);
    Image img = r.png("plot");
    ASSERT_EQ(img.width, 640);
    EXPECT_EQ(pixels_of(img, yellow), c.points);
    // The axes: 10 pixels in from the screen's sides, in white where no point covers them.
    auto axis_pixel = [&](int x, int y) {
      std::uint32_t p = img.pixel(x, y);
      return p == white || (p == yellow && c.points.count({x, y}));
    };
    if (c.axis_row >= 0) {
      EXPECT_TRUE(axis_pixel(10, c.axis_row));
      EXPECT_TRUE(axis_pixel(629, c.axis_row));
      EXPECT_NE(img.pixel(9, c.axis_row), white);
      EXPECT_NE(img.pixel(630, c.axis_row), white);
    }
    if (c.axis_column >= 0) {
      EXPECT_TRUE(axis_pixel(c.axis_column, 10));
      EXPECT_TRUE(axis_pixel(c.axis_column, 469));
      if (c.axis_row != 9) {
        EXPECT_NE(img.pixel(c.axis_column, 9), white);
      }
      if (c.axis_row != 470) {
        EXPECT_NE(img.pixel(c.axis_column, 470), white);
      }
    } else {
      for (int x = 0; x < 640; ++x) EXPECT_NE(img.pixel(x, 100), white) << x;
    }
  }
}

TEST(InputPlot, steps_that_cannot_move_x_over_the_domain_are_refused_and_asked_for_again) {
  // Zero, negative, lost against 1e20, and 0.5 against 2^52 + 1, where it
  // would move x once and then stall on an even number.
  ProgramRun r = piped(
      "320 240\n10 10\n0 5 0\n0 5 -1\n1e20 1e20 1\n4503599627370497 4503599627370499 0.5\n"
      "-1 1 1e-17\n5 1 0\n14\n\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(out_of(r), prompt_origin + prompt_scale + prompt_domain + step_not_positive + prompt_domain +
                           step_not_positive + prompt_domain + step_too_small + prompt_domain + step_too_small +
                           prompt_domain + step_too_small + prompt_domain + prompt_colour);
}

TEST(InputPlot, a_step_refused_until_the_input_ends_stops_with_error_100) {
  ProgramRun r = piped("1 1\n1 1\n0 1 0\n0 1 0\n");
  EXPECT_EQ(r.exit_code, 100);
  EXPECT_EQ(out_of(r), prompt_origin + prompt_scale + prompt_domain + step_not_positive + prompt_domain +
                           step_not_positive + prompt_domain + "Input ended while a number was expected.\r\n" +
                           "Runtime error 100 at 0000:0000.\r\n");
}

TEST(InputPlot, a_value_that_is_no_number_ends_the_dialogue_with_error_106) {
  struct Case {
    const char* input;
    std::string out;
  } cases[] = {
      {"abc 5\n", prompt_origin},
      {"10 abc\n", prompt_origin},
      {"3000000000 5\n", prompt_origin},
      {"1 2\n3 4\n1 2 x\n", prompt_origin + prompt_scale + prompt_domain},
      {"1 2\n3 4\n1 2.5.1 1\n", prompt_origin + prompt_scale + prompt_domain},
      {"1 2\n3 4\n1 2 1\nred\n", prompt_origin + prompt_scale + prompt_domain + prompt_colour},
  };
  for (const Case& c : cases) {
    ProgramRun r = piped(c.input);
    EXPECT_EQ(r.exit_code, 106) << c.input;
    EXPECT_EQ(out_of(r), c.out + "Runtime error 106 at 0000:0000.\r\n") << c.input;
    EXPECT_EQ(r.png("final").height, 400) << c.input;  // before the graphics screen
  }
}

TEST(InputPlot, scaling_beyond_the_reals_or_32_bits_ends_the_plot_with_error_205_or_207) {
  struct Case {
    const char* input;
    int code;
  } cases[] = {
      {"0 100\n2 1\n0 1.1e38 1e38\n14\n\n", 205},   // 2 x 1e38
      {"0 100\n0 1\n0 1.7e38 1e38\n14\n\n", 205},   // x + h
      {"0 100\n1000 1\n0 3e6 1e6\n14\n\n", 207},    // 1000 x 3e6
      {"0 100\n-1000 1\n0 3e6 1e6\n14\n\n", 207},   // -1000 x 3e6
  };
  for (const Case& c : cases) {
    ProgramRun r = piped(c.input);
    EXPECT_EQ(r.exit_code, c.code) << c.input;
    EXPECT_EQ(out_of(r), prompt_origin + prompt_scale + prompt_domain + prompt_colour + "Runtime error " +
                             std::to_string(c.code) + " at 0000:0000.\r\n")
        << c.input;
    // The graphics screen stays on, with the axes and the point of x = 0.
    Image img = r.png("final");
    ASSERT_EQ(img.height, 480) << c.input;
    EXPECT_EQ(img.pixel(0, 100), yellow) << c.input;
    EXPECT_EQ(img.pixel(300, 100), white) << c.input;
  }
}

TEST(InputPlot, without_a_driver_file_the_library_stops_it_after_the_dialogue) {
  ProgramRun r = typed({"320 240", "10 10", "-1 1 0.5", "14"}, empty_folder());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.text_at("final", 1, 9, 56), "Graphics Error: Graphics not initialized (use InitGraph)");
  EXPECT_NE(r.err.find("Graphics Error: Graphics not initialized (use InitGraph)"), std::string::npos);
}
