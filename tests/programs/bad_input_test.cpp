// Bad input at every prompt of every program that reads the console:
// garbage, very long lines, control bytes, the most negative numbers and
// the end of the input, typed as a key script and fed as redirected
// standard input. Each run ends with the run-time's error, the program's
// own end or a stopped script, never a hang, a crash or a sanitizer report.
//
// A program's prompts are rows of k_prompts; a new program adds its rows
// (how a run reaches the prompt, what the prompt reads, and what an
// accepted extreme number leads to) and gets every bad input at each.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.h"

using pc::testing::ProgramRun;
using pc::testing::run_program;
using pc::testing::RunOptions;

namespace {

enum class Reads {
  Integers,  // ReadLn of whole numbers
  Reals,     // ReadLn of reals
  Enter,     // ReadLn without values: a line of anything goes on
  Keys,      // single keys
};

constexpr int k_ok = 0, k_input_ended = 100, k_bad_number = 106, k_stopped = 124, k_break = 255;

struct Prompt {
  const char* name;     // for the test's name: letters, digits and '_'
  const char* program;  // below the collection folder
  Reads reads;
  // How a run gets to the prompt: the key script (the keyboard) and, for a
  // program that reads DOS standard input, the lines before it there.
  std::string script;
  std::optional<std::string> stdin_lines;
  // Where an accepted extreme number leads once the input ends right after
  // it: typed, and on standard input.
  int accepted_typed = k_stopped, accepted_stdin = k_input_ended;
  // What the end of standard input does at a prompt that waits for Enter.
  int ended_stdin = k_ok;
};

const Prompt k_prompts[] = {
    {"board_parts_length", "board_parts/board_parts", Reads::Integers, "", std::nullopt},
    {"board_parts_width", "board_parts/board_parts", Reads::Integers, "\"5\\r\"", std::nullopt},
    {"board_parts_keys", "board_parts/board_parts", Reads::Keys, "\"5\\r5\\r\"", std::nullopt},
    {"board_parts_after_counting", "board_parts/board_parts", Reads::Enter, "\"5\\r5\\r\" <F9>", std::nullopt},
    {"input_plot_origin", "plotters/input_plot", Reads::Integers, "", ""},
    {"input_plot_scales", "plotters/input_plot", Reads::Integers, "\"320 240\\r\"", "320 240\n"},
    {"input_plot_domain", "plotters/input_plot", Reads::Reals, "\"320 240\\r10 10\\r\"", "320 240\n10 10\n"},
    // An accepted colour goes on to the plot and its wait for Enter, which
    // the end of standard input ends.
    {"input_plot_colour", "plotters/input_plot", Reads::Integers, "\"320 240\\r10 10\\r0 10 1\\r\"",
     "320 240\n10 10\n0 10 1\n", k_stopped, k_ok},
    {"input_plot_last_enter", "plotters/input_plot", Reads::Enter, "\"320 240\\r10 10\\r0 10 1\\r14\\r\"",
     "320 240\n10 10\n0 10 1\n14\n"},
    {"auto_plot_enter", "plotters/auto_plot", Reads::Enter, "", ""},
    {"word_menu_menu", "word_menu/word_menu", Reads::Keys, "wait 1500", std::nullopt},
    {"word_menu_word_entry", "word_menu/word_menu", Reads::Keys, "\"1\"", std::nullopt},
    {"word_menu_exit_confirmation", "word_menu/word_menu", Reads::Keys, "\"q\"", std::nullopt},
    {"heart_border_keys", "heart_border/heart_border", Reads::Keys, "wait 300", std::nullopt},
    // The scenes.
    {"ufo_sky_keys", "scenes/ufo_sky", Reads::Keys, "wait 300", std::nullopt},
    {"planet_keys", "scenes/planet", Reads::Keys, "wait 300", std::nullopt},
    {"random_lines_keys", "scenes/random_lines", Reads::Keys, "wait 300", std::nullopt},
    {"night_scene_keys", "scenes/night_scene", Reads::Keys, "", std::nullopt},
    {"block_move_numbers", "scenes/block_move", Reads::Integers, "", std::nullopt},
    {"block_move_keys", "scenes/block_move", Reads::Keys, "\"40 30 10 10\\r\"", std::nullopt},
    {"sine_ball_enter", "scenes/sine_ball", Reads::Enter, "", ""},
    // The key that stops the waving stays for the first wait; the second one reads the line.
    {"greeter_second_enter", "scenes/greeter", Reads::Enter, "<Enter>", std::nullopt},
    {"font_greeting_enter", "scenes/font_greeting", Reads::Enter, "", std::nullopt},
    // The drawing exercises' closing wait reads DOS standard input.
    {"rays_enter", "exercises/rays", Reads::Enter, "", ""},
    {"houses_enter", "exercises/houses", Reads::Enter, "", ""},
    {"rings_enter", "exercises/rings", Reads::Enter, "", ""},
    {"spiral_enter", "exercises/spiral", Reads::Enter, "", ""},
    {"frames_enter", "exercises/frames", Reads::Enter, "", ""},
    {"targets_enter", "exercises/targets", Reads::Enter, "", ""},
    {"circles_enter", "exercises/circles", Reads::Enter, "", ""},
    {"triangle_colour_enter", "exercises/triangle_colour", Reads::Enter, "", ""},
    {"triangle_enter", "exercises/triangle", Reads::Enter, "", ""},
    {"diagonal_enter", "exercises/diagonal", Reads::Enter, "", ""},
    // The turtle exercises' closing wait is a console line; in turtle_windows
    // its first key also ends the walk.
    {"turtle_squares_enter", "turtle/turtle_squares", Reads::Enter, "", std::nullopt},
    {"turtle_zigzag_enter", "turtle/turtle_zigzag", Reads::Enter, "", std::nullopt},
    {"turtle_triangle_enter", "turtle/turtle_triangle", Reads::Enter, "", std::nullopt},
    {"turtle_windows_enter", "turtle/turtle_windows", Reads::Enter, "wait 500", std::nullopt},
};

void PrintTo(const Prompt& p, std::ostream* os) { *os << p.name; }

enum class Kind { Garbage, Number, Accepted, Ended, CtrlZ, CtrlC, Ignored };

struct BadInput {
  const char* what;
  std::string line;  // typed with Enter after it, or a line of standard input
  Kind kind;
  Kind kind_for_reals = Kind::Garbage;  // when it differs for a real
};

const std::vector<BadInput>& bad_inputs() {
  static const std::vector<BadInput> inputs = {
      {"garbage", "qwerty!@#$%^&*()_+[]{};'", Kind::Garbage, Kind::Garbage},
      {"a very long line of garbage", std::string(5000, 'z'), Kind::Garbage, Kind::Garbage},
      {"a number of 5,000 digits", std::string(5000, '9'), Kind::Garbage, Kind::Garbage},
      {"control bytes", "\x01\x02\x07\x1b\x7f", Kind::Garbage, Kind::Garbage},
      {"the most negative 64-bit number", "-9223372036854775808", Kind::Garbage, Kind::Accepted},
      {"the most negative 64-bit number in hexadecimal", "-$8000000000000000", Kind::Garbage, Kind::Garbage},
      {"the most negative 32-bit number", "-2147483648", Kind::Accepted, Kind::Accepted},
      {"the end of the input", "", Kind::Ended, Kind::Ended},
      {"Ctrl+Z", "\x1a", Kind::CtrlZ, Kind::CtrlZ},
      {"Ctrl+C", "\x03", Kind::CtrlC, Kind::CtrlC},
      {"NUL bytes", std::string(3, '\0'), Kind::Ignored, Kind::Ignored},
  };
  return inputs;
}

// A key script token typing `bytes`, then Enter.
std::string typed(const std::string& bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string t = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\') {
      t += "\\x";
      t += hex[b >> 4];
      t += hex[b & 15];
    } else {
      t += c;
    }
  }
  return t + "\\r\"";
}

enum class Feed { Typed, Stdin };

// The exit codes the run may end with.
std::set<int> expected(const Prompt& p, const BadInput& in, Feed feed) {
  if (p.reads == Reads::Keys) return {k_ok, k_stopped};  // what keys do is each program's own
  // A program on the console library reads the keyboard only: its stdin is
  // never read, and the script stops at the prompt.
  if (feed == Feed::Stdin && !p.stdin_lines) return {k_stopped};
  const Kind kind = p.reads == Reads::Reals ? in.kind_for_reals : in.kind;
  const bool typing = feed == Feed::Typed;
  if (p.reads == Reads::Enter) {
    // Any line will do; a typed line needs its Enter, which the end of the
    // script and NUL bytes never give, and Ctrl+C breaks off a typed line.
    switch (kind) {
      case Kind::Ended: return {typing ? k_stopped : p.ended_stdin};
      case Kind::CtrlZ: return {p.ended_stdin};
      case Kind::CtrlC: return {typing ? k_break : k_ok};
      default: return {k_ok};
    }
  }
  switch (kind) {
    case Kind::Garbage: return {k_bad_number};
    case Kind::Accepted: return {typing ? p.accepted_typed : p.accepted_stdin};
    case Kind::Ended: return {typing ? k_stopped : k_input_ended};
    case Kind::CtrlZ: return {k_input_ended};
    // On standard input control bytes are blanks; typed, Ctrl+C breaks off
    // the line input and NUL bytes are keys the line input does not store.
    case Kind::CtrlC: return {typing ? k_break : k_input_ended};
    case Kind::Ignored: return {typing ? k_stopped : k_input_ended};
    default: return {};
  }
}

class BadInputAtPrompt : public ::testing::TestWithParam<Prompt> {};

TEST_P(BadInputAtPrompt, ends_with_a_clear_error_never_a_hang_or_a_crash) {
  const Prompt& p = GetParam();
  for (const BadInput& in : bad_inputs()) {
    for (const Feed feed : {Feed::Typed, Feed::Stdin}) {
      RunOptions o;
      // Keys take effect at once; a scene that draws flat out needs no longer to show it.
      o.env = {{"PC_WALL_LIMIT_MS", "30000"}, {"PC_LIMIT_MS", p.reads == Reads::Keys ? "3000" : "60000"}};
      o.stdout_to = pc::testing::StdoutTo::Capture;
      const bool ended = in.kind == Kind::Ended;
      if (feed == Feed::Typed) {
        o.script = p.script + (ended ? "" : " " + typed(in.line));
      } else {
        o.script = p.stdin_lines ? "" : p.script;
        o.stdin_text = p.stdin_lines.value_or("") + (ended ? "" : in.line + "\n");
      }
      const std::string label = std::string(in.what) + (feed == Feed::Typed ? ", typed" : ", on stdin");
      const ProgramRun r = run_program(p.program, o);
      const std::set<int> codes = expected(p, in, feed);
      EXPECT_TRUE(codes.count(r.exit_code)) << label << ": exit code " << r.exit_code << "\n" << r.err;
      EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << label << "\n" << r.err;
      EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << label << "\n" << r.err;
      if (r.exit_code == k_stopped) {
        EXPECT_EQ(r.file("stop.txt").find("wall-clock"), std::string::npos) << label << ": " << r.file("stop.txt");
      }
      if (codes == std::set<int>{k_bad_number}) {
        EXPECT_NE(r.out.find("Runtime error 106 at 0000:0000."), std::string::npos) << label << "\n" << r.out;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, BadInputAtPrompt, ::testing::ValuesIn(k_prompts),
                         [](const ::testing::TestParamInfo<Prompt>& info) { return std::string(info.param.name); });

}  // namespace
