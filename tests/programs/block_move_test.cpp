// Block mover: the four numbers and the ones it refuses, bad and ended input
// at its prompts, the block's moves and their limits, the beeps, the bar put
// back after the block has passed, and the error stop without a driver file.
#include <gtest/gtest.h>

#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

#include "programs/scene_checks.h"
#include "support/test_pc.h"

// The program's routines, with its main routine out of the way.
namespace block_move {
// The rename lasts just for the include, so the program's main becomes block_move::block_move_main
// and cannot clash with the test binary's own. The pc headers are included above, outside the
// namespace, because a header first read inside it would declare its names there.
#define main block_move_main
#include "scenes/block_move.cpp"
#undef main
}  // namespace block_move

using namespace pc::testing;
using pc::operator""_cp1251;

namespace {

constexpr int white = 15, green = 2, brown = 6;

// Returns once the program has ended by itself or the script has run out; the latter gives exit
// code 124, so a script meant to succeed must finish with Esc.
ProgramRun mover(const std::string& script, std::map<std::string, std::string> env = {}) {
  return run_program("scenes/block_move", {.script = script, .env = std::move(env)});
}

// The numbers typed on one line, then the keys (key-script tokens), each
// handled before the next snapshot; "snap end" after the last, then Esc.
std::string session(const std::string& numbers, const std::string& keys) {
  // The closing Esc makes a beep of its own, which the beep counts below include.
  return "\"" + numbers + "\\r\" wait 10 " + keys + " wait 1 snap end <Esc>";
}

// Leaves a space after the last key too, so that results can be joined to each other or to further
// tokens without running two tokens together.
std::string repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key + " ";
  return s;
}

// Corners are inclusive: a block of size 20 x 20 at the origin gives {0, 0, 20, 20}, which is 21
// pixels each way.
Box white_box(const Image& img) { return box_of(img, white); }

// The screen text of code page 1251 bytes shown on the code page 866 screen.
template <class Literal>
std::string as_shown(const Literal& l) {
  // The bytes are deliberately decoded with the wrong code page, as the screen does, so the result
  // is not readable Russian.
  return pc::cp866_to_utf8(l.view());
}

const std::string prompt = as_shown("Введите размеры курсора и шаги движения"_cp1251);

}  // namespace

// Left and up refuse a move that would land on 0: three steps right reach 30, four left give 20,
// 10, 10, 10. Down refuses 480, so 50 presses end at 470 and the box is cut at row 479. Sideways
// the block is not cut but vanishes whole: at 610 its right edge is 630 and it shows, at 630 the
// edge would be 650 and nothing white is left.
TEST(BlockMove, arrows_move_the_block_by_its_steps_within_their_limits) {
  struct Case {
    const char* why;
    std::string numbers, keys;
    Box block;  // where the white block stands at the end; empty: not shown
  } cases[] = {
      {"three steps right", "20 20 10 10", repeat("<Right>", 3), {30, 0, 50, 20}},
      {"left never returns to 0", "20 20 10 10", repeat("<Right>", 3) + repeat("<Left>", 4), {10, 0, 30, 20}},
      {"up at the top stays", "20 20 10 10", "<Up> <Down> <Down> <Up> <Up> <Up>", {0, 10, 20, 30}},
      {"down stops at 470, rows below 479 cut", "20 20 10 10", repeat("<Down>", 50), {0, 470, 20, 479}},
      {"right stops at 630, past the edge unseen", "20 20 10 10", repeat("<Right>", 65), {}},
      {"right at 610 still seen", "20 20 10 10", repeat("<Right>", 61), {610, 0, 630, 20}},
      {"StepX = 0 and StepY = 0 never move", "20 20 0 0", "<Right> <Down> <Left> <Up>", {0, 0, 20, 20}},
      {"steps of the screen's size never move", "20 20 639 479", "<Right> <Down>", {0, 0, 20, 20}},
      {"other extended keys do nothing", "20 20 10 10", "<F1> <Home> <PgDn> <Del>", {0, 0, 20, 20}},
      {"a block of 0 x 0 is one pixel", "0 0 5 5", "<Right> <Down>", {5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    ProgramRun r = mover(session(c.numbers, c.keys));
    EXPECT_EQ(r.exit_code, 0) << c.why;
    EXPECT_EQ(white_box(r.png("end")), c.block) << c.why;
    EXPECT_EQ(r.png("final").height, 400) << c.why;  // closed after Esc
  }
}

TEST(BlockMove, ordinary_keys_and_a_blocked_down_arrow_beep_in_two_tones_other_keys_are_silent) {
  struct Case {
    const char* why;
    std::string numbers, keys;
    // Counts the Esc from session() as well. With StepY = 400 the first down moves silently to
    // 400, the next two are refused and beep, and Esc makes three.
    int beeps;
  } cases[] = {
      {"only Esc", "20 20 10 10", "", 1},
      {"a letter, a digit, Space, Enter", "20 20 10 10", "\"a5 \\r\"", 5},
      {"arrows at their limits and other extended keys", "20 20 10 10", "<Up> <Left> <F1> <Home>", 1},
      {"down beeps when it cannot move", "20 20 10 400", "<Down> <Down> <Down>", 3},
      {"down with a step of 479 beeps every time", "20 20 10 479", "<Down> <Down>", 3},
      {"StepY = 0: down never beeps", "20 20 0 0", "<Down> <Down>", 1},
  };
  for (const Case& c : cases) {
    ProgramRun r = mover(session(c.numbers, c.keys));
    std::vector<std::string> log = r.sound_log();
    // Each beep logs three entries: 500 at its start, 400 after 100 ms and off after 300 ms. The
    // check is fatal because the loop below indexes the log by this count.
    ASSERT_EQ(log.size(), 3u * c.beeps) << c.why;
    for (int b = 0; b < c.beeps; ++b) {
      // stol stops at the space, so "10 500" yields the start time 10; the tones are then checked
      // relative to it, whatever time the keys before it took.
      const long start = std::stol(log[3 * b]);
      EXPECT_EQ(log[3 * b], std::to_string(start) + " 500") << c.why;
      EXPECT_EQ(log[3 * b + 1], std::to_string(start + 100) + " 400") << c.why;
      EXPECT_EQ(log[3 * b + 2], std::to_string(start + 300) + " off") << c.why;
    }
  }
}

TEST(BlockMove, keys_typed_during_a_beep_are_handled_in_order_afterwards) {
  ProgramRun r = mover("\"20 20 10 10\\r\" wait 10 \"a\" wait 50 <Right> \"b\" <Right> wait 100 snap beeping wait 600 snap done <Esc>");
  // The "a" beeps from 10 to 310. The keys typed at 60 wait until then: the first right moves the
  // block, "b" beeps from 310 to 610, and the second right follows. The snapshot at 160 therefore
  // still shows the block at 0 and the one at 760 shows it at 20; Esc then beeps from 760.
  std::vector<std::string> expected = {"10 500", "110 400", "310 off", "310 500", "410 400", "610 off",
                                       "760 500", "860 400", "1060 off"};
  EXPECT_EQ(r.sound_log(), expected);
  EXPECT_EQ(white_box(r.png("beeping")), (Box{0, 0, 20, 20}));
  EXPECT_EQ(white_box(r.png("done")), (Box{20, 0, 40, 20}));
}

TEST(BlockMove, the_bar_is_put_back_exactly_once_the_block_has_passed_over_it) {
  // Seven steps of 20 put the block at 140, over the bar; five more put it at 240, clear of the
  // area compared below. The first snapshot is taken with the block at 0 to 40, also clear of that
  // area.
  ProgramRun r = mover("\"40 40 20 40\\r\" wait 10 <Down> wait 1 snap before " + repeat("<Right>", 7) +
                       "wait 1 snap over " + repeat("<Right>", 5) + "wait 1 snap after <Esc>");
  Image before = r.png("before"), over = r.png("over"), after = r.png("after");
  EXPECT_EQ(colour_at(before, 175, 100), green);
  EXPECT_EQ(colour_at(before, 150, 100), brown);
  EXPECT_EQ(white_box(over), (Box{140, 40, 180, 80}));
  EXPECT_EQ(colour_at(over, 175, 60), white);
  EXPECT_EQ(white_box(after), (Box{240, 40, 280, 80}));
  for (int y = 15; y <= 155; ++y)
    for (int x = 140; x <= 215; ++x) ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

TEST(BlockMove, a_start_place_over_the_bar_loses_that_part_of_the_bar_at_the_first_move) {
  ProgramRun r = mover("\"200 200 100 100\\r\" wait 10 wait 1 snap start <Right> <Right> <Right> wait 1 snap away <Esc>");
  Image start = r.png("start"), away = r.png("away");
  // The bar is drawn after both images were taken, over the block.
  EXPECT_EQ(colour_at(start, 175, 100), green);
  EXPECT_EQ(colour_at(start, 100, 100), white);
  // The black background saved before the bar comes back over the start place.
  EXPECT_EQ(colour_at(away, 175, 100), 0);
  EXPECT_EQ(colour_at(away, 100, 100), 0);
  // On its way to 300 the block stood at 100 and 200 and covered this pixel both times, so the
  // brown here has been put back from a saved background.
  EXPECT_EQ(colour_at(away, 210, 100), brown);  // the bar's depth, outside the start place, stays
  EXPECT_EQ(white_box(away), (Box{300, 0, 500, 200}));
}

// The size limit falls between neighbouring cases. With four bit planes and rows of whole bytes,
// 359 x 359 needs 360 rows of 180 bytes, 64800, but 360 x 360 needs 361 rows of 184, 66424. At
// full width a row takes 320 bytes: 204 rows make 65280, 205 make 65600.
TEST(BlockMove, numbers_outside_the_block_s_limits_are_refused_and_asked_for_again) {
  const std::string negative = "Размеры и шаги не могут быть меньше нуля.";
  const std::string too_large = "Курсор слишком велик: его образ занял бы больше 65535 байт.";
  struct Case {
    std::string numbers;
    const std::string* message;  // nullptr: accepted
    Box block;
  } cases[] = {
      {"-1 20 10 10", &negative, {}},       {"20 -1 10 10", &negative, {}},      {"20 20 -1 10", &negative, {}},
      {"20 20 10 -1", &negative, {}},       {"360 360 1 1", &too_large, {}},    {"639 204 1 1", &too_large, {}},
      {"32767 32767 1 1", &too_large, {}},  {"359 359 1 1", nullptr, {0, 0, 359, 359}},
      {"639 203 1 1", nullptr, {0, 0, 639, 203}},
  };
  for (const Case& c : cases) {
    // The second set of numbers answers the repeated prompt after a refusal. If the first set was
    // accepted, the same characters arrive as ordinary keys, which leave the block where it is.
    ProgramRun r = mover("\"" + c.numbers + "\\r\" wait 10 snap asked \"3 4 5 6\\r\" wait 10 snap end <Esc>");
    EXPECT_EQ(r.exit_code, 0) << c.numbers;
    if (c.message) {
      // The row is read at its full 80 columns and then cut by bytes, since a Cyrillic letter
      // takes two bytes in UTF-8 but one column.
      EXPECT_EQ(r.text_at("asked", 1, 3, 80).substr(0, c.message->size()), *c.message) << c.numbers;
      EXPECT_EQ(r.text_at("asked", 1, 4, 39), prompt) << c.numbers;
      EXPECT_EQ(white_box(r.png("end")), (Box{0, 0, 3, 4})) << c.numbers;
    } else {
      EXPECT_FALSE(r.has("asked.txt")) << c.numbers;  // the graphics screen was on already
      EXPECT_EQ(white_box(r.png("asked")), c.block) << c.numbers;
    }
  }
}

TEST(BlockMove, the_prompt_is_its_code_page_1251_bytes_on_the_screen_and_numbers_may_span_lines) {
  // Leading blanks and line ends between numbers are skipped, and the text after the fourth number
  // is dropped instead of being read as keys or as a bad number. The block is 20 x 30 with steps 5
  // and 6, so one right and one down give {5, 6, 25, 36}.
  ProgramRun r = mover("snap prompt \"20\\r\" \"  30 \\r\" \"5 6 and more\\r\" wait 10 <Right> <Down> wait 1 snap end <Esc>");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.text_at("prompt", 1, 1, 40), prompt + " ");
  EXPECT_EQ(prompt.substr(0, std::string("┬тхфшЄх").size()), "┬тхфшЄх");  // "Введите" as its 1251 bytes look in code page 866
  EXPECT_EQ(white_box(r.png("end")), (Box{5, 6, 25, 36}));
}

TEST(BlockMove, bad_or_ended_input_at_a_prompt_ends_with_the_run_time_s_error) {
  const std::string long_digits(300, '7');
  const std::string long_blanks(200, ' ');
  struct Case {
    const char* why;
    std::string script;
    int exit_code;
    std::string message;  // on the text screen
  } cases[] = {
      {"garbage", "\"abc\\r\"", 106, "Runtime error 106 at 0000:0000."},
      {"garbage in the third number", "\"10 20 x3 4\\r\"", 106, "Runtime error 106 at 0000:0000."},
      {"garbage at the second prompt", "\"-1 1 1 1\\r\" \"zz\\r\"", 106, "Runtime error 106 at 0000:0000."},
      {"a very long number", "\"" + long_digits + "\\r\"", 106, "Runtime error 106 at 0000:0000."},
      {"the end of input at the prompt", "\"\\x1a\"", 100, "Input ended while a number was expected."},
      {"the end of input after two numbers", "\"10 20\\r\" \"\\x1a\"", 100, "Input ended while a number was expected."},
      {"the end of input at the second prompt", "\"-1 1 1 1\\r\" \"\\x1a\"", 100,
       "Input ended while a number was expected."},
      {"the end of input after a long blank line", "\"" + long_blanks + "\\r\" \"\\x1a\"", 100,
       "Input ended while a number was expected."},
  };
  for (const Case& c : cases) {
    ProgramRun r = mover(c.script);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.why;
    const std::string screen = r.file("final.txt");
    EXPECT_NE(screen.find(c.message), std::string::npos) << c.why << "\n" << screen;
    // A stop file would mean that the script ran out while the program was still waiting, not that
    // the run-time ended it.
    EXPECT_FALSE(r.has("stop.txt")) << c.why;
  }
  // A script used up at a prompt stops the headless run: the program waits for its line.
  EXPECT_EQ(mover("\"1 2 3\\r\"").exit_code, 124);
}

TEST(BlockMove, without_a_driver_file_the_library_stops_it_after_the_numbers) {
  // Drive D is pointed at an empty folder, so no driver is found there. The screen stays in text
  // mode, which lets the prompt, the numbers and the error be read back from rows 1 to 3.
  ProgramRun r = mover("\"20 20 10 10\\r\"", {{"PC_DRIVE_D", empty_folder("pc_scenes_no_driver").string()}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.text_at("final", 1, 1, 39), prompt);
  EXPECT_EQ(r.text_at("final", 1, 2, 11), "20 20 10 10");
  EXPECT_EQ(r.text_at("final", 1, 3, 56), "Graphics Error: Graphics not initialized (use InitGraph)");
}

TEST(BlockMove, its_size_limit_is_the_one_ImageSize_counts) {
  TestPc pc({.config = {.drives_root = std::filesystem::path(PC_COLLECTION_DIR) / "drives"}});
  pc::Integer driver = 0, mode = 0;
  pc::graph::InitGraph(driver, mode, "D:\\Ed\\Gfx");
  // Fatal, because ImageSize needs a graphics mode to count with.
  ASSERT_EQ(pc::graph::GraphResult(), 0);
  for (int w : {0, 1, 7, 8, 9, 200, 358, 359, 360, 639, 700, 4000, 32767})
    for (int h : {0, 1, 15, 16, 100, 186, 187, 203, 204, 359, 360, 16382, 16383, 32767}) {
      // BlockFits takes no arguments and reads these two variables, so both must be set before the
      // call.
      block_move::BlockW = static_cast<pc::Integer>(w);
      block_move::BlockH = static_cast<pc::Integer>(h);
      // ImageSize returns 0 for an image too large for its 16-bit result. Its corners are
      // inclusive, so width 7 means 8 pixels and fills one byte per plane, while width 8 starts a
      // second one.
      EXPECT_EQ(block_move::BlockFits(),
                pc::graph::ImageSize(0, 0, static_cast<pc::Integer>(w), static_cast<pc::Integer>(h)) != 0)
          << w << " x " << h;
    }
}
