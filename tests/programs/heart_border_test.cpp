// The heart border: its five steps, and the end on a key.
#include <gtest/gtest.h>

#include <set>

#include "support/run_program.h"

using pc::testing::ProgramRun;
using pc::testing::run_program;

namespace {

// Columns of row `row` (or rows of column `col`) holding a heart.
std::set<int> hearts_in_row(const ProgramRun& r, const std::string& snap, int row) {
  std::set<int> s;
  // A heart takes several bytes in UTF-8, so the row is split into characters first; index i then
  // stands for column i + 1.
  auto chars = pc::testing::utf8_chars(r.row(snap, row));
  for (int i = 0; i < static_cast<int>(chars.size()); ++i)
    if (chars[i] == "♥") s.insert(i + 1);
  return s;
}

// Row 1 is left out and row 24 is included, so a heart in a bottom corner appears both here and in
// the set for row 24.
std::set<int> hearts_in_column(const ProgramRun& r, const std::string& snap, int col) {
  std::set<int> s;
  for (int row = 2; row <= 24; ++row)
    if (r.text_at(snap, col, row, 1) == "♥") s.insert(row);
  return s;
}

// `last` is included only when it lies a multiple of 8 from `first`: (2, 74) gives 2, 10, ... 74.
std::set<int> every_eighth(int first, int last) {
  std::set<int> s;
  for (int c = first; c <= last; c += 8) s.insert(c);
  return s;
}

}  // namespace

TEST(HeartBorder, the_five_steps_of_a_cycle) {
  struct Step {
    // From step to step the hearts move left along row 1, down column 1, right along row 24 and up
    // column 80. In step 2 the corner (80, 24) belongs to column 80's series, so it is added to
    // row 24's 7, 15, ... 79.
    std::set<int> row1, row24, col80, col1;
  } steps[] = {
      {every_eighth(2, 74), every_eighth(6, 78), {5, 10, 15, 20}, {6, 11, 16, 21}},
      {every_eighth(1, 73), [] { auto s = every_eighth(7, 79); s.insert(80); return s; }(), {4, 9, 14, 19, 24}, {2, 7, 12, 17, 22}},
      {every_eighth(8, 80), every_eighth(8, 72), {3, 8, 13, 18, 23}, {3, 8, 13, 18, 23}},
      {every_eighth(7, 79), every_eighth(1, 73), {2, 7, 12, 17, 22}, {4, 9, 14, 19, 24}},
      {every_eighth(6, 78), every_eighth(2, 74), {6, 11, 16, 21}, {5, 10, 15, 20}},
  };
  // The snapshots fall at 50, 150, ... 550 ms, so each catches the next step, away from the moment
  // of change.
  ProgramRun r = run_program("heart_border/heart_border",
                      {.script = "wait 50 snap s1 wait 100 snap s2 wait 100 snap s3 wait 100 snap s4 wait 100 snap s5 "
                                 "wait 100 snap s6 \"k\""});
  EXPECT_EQ(r.exit_code, 0);
  for (int i = 0; i < 5; ++i) {
    std::string snap = "s" + std::to_string(i + 1);
    const Step& s = steps[i];
    EXPECT_EQ(hearts_in_row(r, snap, 1), s.row1) << snap;
    EXPECT_EQ(hearts_in_row(r, snap, 24), s.row24) << snap;
    EXPECT_EQ(hearts_in_column(r, snap, 80), s.col80) << snap;
    EXPECT_EQ(hearts_in_column(r, snap, 1), s.col1) << snap;
    // Column 2 of row 1 holds a heart only in step 1; in the other steps this checks the colour of
    // a blank.
    EXPECT_EQ(r.attr(snap, 2, 1), 0x03);
  }
  EXPECT_EQ(r.file("s6.txt"), r.file("s1.txt"));  // the next cycle begins as the first did
}

TEST(HeartBorder, the_inner_screen_and_row_25_are_never_written) {
  ProgramRun r = run_program("heart_border/heart_border", {.script = "wait 250 snap s \"k\""});
  for (int row = 2; row <= 23; ++row) EXPECT_EQ(r.text_at("s", 2, row, 78), std::string(78, ' ')) << row;
  EXPECT_EQ(r.row("s", 25), std::string(80, ' '));
  // Blanks written over blanks would pass the text checks, so the attribute is compared too.
  EXPECT_EQ(r.attr("s", 40, 12), 0x07);
}

TEST(HeartBorder, a_key_ends_it_after_the_fifth_step_and_stays_waiting) {
  // The key comes at 120 ms, during step 2, and the snapshot at 420 ms, during step 5.
  ProgramRun r = run_program("heart_border/heart_border", {.script = "wait 120 \"k\" wait 300 snap s5"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(hearts_in_row(r, "s5", 1), every_eighth(6, 78));  // still running at step 5
  // The end: light grey on black, cursor home.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(r.row("final", row), std::string(80, ' ')) << row;
  EXPECT_EQ(r.attr("final", 1, 1), 0x07);
  EXPECT_EQ(r.attr("final", 80, 24), 0x07);
}

TEST(HeadlessRuns, a_malformed_key_script_is_refused_at_start_naming_the_token) {
  ProgramRun r = run_program("heart_border/heart_border", {.script = "wait 100 <Bogus> \"k\""});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("<Bogus>"), std::string::npos);
  // With no final picture, the refusal came before the program ran.
  EXPECT_FALSE(r.has("final.png"));
}

TEST(HeadlessRuns, a_stopped_run_says_why) {
  // No key is scripted, so only the time limit can end the border's cycle.
  ProgramRun r = run_program("heart_border/heart_border", {.env = {{"PC_LIMIT_MS", "1000"}}});
  EXPECT_EQ(r.exit_code, 124);
  EXPECT_NE(r.file("stop.txt").find("limit of 1000 ms"), std::string::npos);
  EXPECT_TRUE(r.has("final.txt"));
  EXPECT_TRUE(r.has("sound.log"));
}
