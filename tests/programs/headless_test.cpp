// The headless runner as a user meets it: settings refused at start with a
// message naming what is wrong, snapshots that cannot be written, and the
// ways a run ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/run_program.h"

using pc::testing::ProgramRun;
using pc::testing::run_program;
using pc::testing::RunOptions;

namespace fs = std::filesystem;

namespace {

// The tests need a program that ends on one key: with the script "x" it returns 0, so an exit code
// of 2 can only come from a refused setting or a failed write.
constexpr const char* k_border = "heart_border/heart_border";

// Gives a path and creates nothing there, so the caller decides whether it becomes a file, a
// folder or a pipe, or stays absent as "missing" does. The process id keeps test processes running
// side by side apart, and remove_all clears what an earlier process with the same id left behind.
fs::path scratch(const std::string& name) {
  const fs::path p = fs::temp_directory_path() / ("pc_headless_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(p);
  return p;
}

}  // namespace

TEST(HeadlessSettings, a_key_script_file_must_be_a_regular_file_or_a_pipe_of_at_most_16_mib) {
  const fs::path big = scratch("big.keys"), folder = scratch("folder");
  {
    // The inner block matters: the stream's destructor flushes and closes the file, so it has its
    // full size before the program opens it.
    std::ofstream out(big, std::ios::binary);
    out << "\"x\"";
    // The quoted key is 3 bytes, so 3 + 16777214 = 16777217, against a limit of 16777216.
    out << std::string((16u << 20) - 2, ' ');  // one byte over
  }
  fs::create_directories(folder);
  struct Case {
    std::string file, why;
  } cases[] = {{"/dev/zero", "not a regular file or a pipe"},
               {folder.string(), "not a regular file or a pipe"},
               {big.string(), "larger than 16 MiB"},
               {scratch("missing").string(), "No such file"}};
  for (const Case& c : cases) {
    ProgramRun r = run_program(k_border, {.env = {{"PC_INPUT_FILE", c.file}}});
    EXPECT_EQ(r.exit_code, 2) << c.file;
    // The reason is matched as a beginning only, so the system's wording may go on after "No such
    // file".
    EXPECT_NE(r.err.find("PC_INPUT_FILE: cannot use " + c.file + ": " + c.why), std::string::npos) << r.err;
  }
  fs::remove(big);
  fs::remove_all(folder);
}

TEST(HeadlessSettings, a_key_script_file_of_16_mib_and_one_from_a_pipe_are_read) {
  const fs::path full = scratch("full.keys"), fifo = scratch("keys.fifo");
  {
    std::ofstream out(full, std::ios::binary);
    // 16777213 spaces and the 3-byte token make exactly 16777216 bytes. The key comes last, so a
    // reader that stopped short of the limit would miss it.
    out << std::string((16u << 20) - 3, ' ') << "\"x\"";
  }
  ProgramRun r = run_program(k_border, {.env = {{"PC_INPUT_FILE", full.string()}}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  fs::remove(full);

  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a fifo for writing blocks until someone opens it for reading, so the writer needs its
  // own thread while run_program starts the reader. The temporary stream closes at the end of the
  // statement, which gives the reader its end of file.
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "wait 300 \"x\""; });
  r = run_program(k_border, {.env = {{"PC_INPUT_FILE", fifo.string()}}});
  writer.join();
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.row("final", 1), std::string(80, ' '));  // the border ended and cleared the screen
  fs::remove(fifo);
}

TEST(HeadlessSettings, a_snapshot_folder_that_cannot_be_written_is_refused_at_start) {
  const fs::path file = scratch("plain_file");
  // With a plain file as parent, the path "below" can be neither created nor opened as a folder.
  std::ofstream(file) << "x";
  // /proc takes no new files, whoever asks.
  for (const std::string& dir : {std::string("/proc"), (file / "below").string()}) {
    ProgramRun r = run_program(k_border, {.script = "\"x\"", .env = {{"PC_SNAP_DIR", dir}}});
    EXPECT_EQ(r.exit_code, 2) << dir;
    EXPECT_NE(r.err.find("PC_SNAP_DIR: cannot "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir), std::string::npos) << r.err;
  }
  fs::remove(file);
}

TEST(HeadlessSettings, a_snapshot_that_cannot_be_written_later_ends_the_run_with_2) {
  const fs::path dir = scratch("snaps");
  // The snapshot folder itself is writable and passes the check at start; only the opening of
  // middle.png fails, in the middle of the run.
  fs::create_directories(dir / "middle.png");  // a folder where the file should go
  ProgramRun r = run_program(k_border, {.script = "wait 250 snap middle wait 250 \"x\"",
                                        .env = {{"PC_SNAP_DIR", dir.string()}}});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find((dir / "middle.png").string()), std::string::npos) << r.err;
  // The text half of the same snapshot is written although its picture fails.
  EXPECT_TRUE(fs::exists(dir / "middle.txt"));
  EXPECT_TRUE(fs::exists(dir / "final.png"));  // everything else is still written
  fs::remove_all(dir);
}

TEST(HeadlessSettings, the_clock_takes_two_digits_a_field_and_nothing_else) {
  // In turn: blanks around the digits, signs, a one-digit hour, and a one-digit fraction.
  for (const char* clock : {" 1 : 2 : 3 . 45", "+1:+2:+3.45", "1:02:03.45", "12:00:00.0"}) {
    ProgramRun r = run_program(k_border, {.script = "\"x\"", .env = {{"PC_CLOCK", clock}}});
    EXPECT_EQ(r.exit_code, 2) << clock;
    EXPECT_NE(r.err.find(std::string("not '") + clock + "'"), std::string::npos) << r.err;
  }
  // The fraction may be left out altogether.
  EXPECT_EQ(run_program(k_border, {.script = "\"x\"", .env = {{"PC_CLOCK", "12:00:00"}}}).exit_code, 0);
}

TEST(HeadlessSettings, a_malformed_script_is_refused_naming_the_whole_token) {
  // A token runs to the next blank. Two strings without a blank between them are therefore one bad
  // token, while the well-formed <Esc> and <Enter> around the first case's bad escape stay out of
  // the message.
  struct Case {
    const char* script;
    const char* named;
  } cases[] = {{"<Esc> \"\\xZZ\" <Enter>", "'\"\\xZZ\"'"}, {"\"a\"\"b\"", "'\"a\"\"b\"'"}, {"\"x\"<Enter>", "'\"x\"<Enter>'"}};
  for (const Case& c : cases) {
    ProgramRun r = run_program(k_border, {.script = c.script});
    EXPECT_EQ(r.exit_code, 2) << c.script;
    EXPECT_NE(r.err.find(std::string("key script: bad token ") + c.named), std::string::npos) << r.err;
  }
}

// ---------------------------------------------------------------------------
// Every run ends by itself

namespace {

constexpr const char* k_plot = "plotters/input_plot";
// Domains that take input_plot for ever: with no x scale every step puts a
// pixel; from x = 1000 on at a scale of 21 every point lies off the screen,
// so the loop only computes (a larger scale would overflow its 32-bit
// truncation before the domain's end).
constexpr const char* k_draws_for_ever = "320 240\n0 100\n0 100000000 0.001\n14\n";
// At the domain's end 21 * 100000000 = 2100000000 still fits below 2147483647; a scale of 22 would
// give 2200000000. Steps of 0.001 make about 10^11 rounds, far more than the time limit allows.
constexpr const char* k_computes_for_ever = "320 240\n21 100\n1000 100000000 0.001\n14\n";

RunOptions plot(const char* input, std::map<std::string, std::string> env = {}) {
  return {.env = std::move(env), .stdin_text = input, .stdout_to = pc::testing::StdoutTo::Capture};
}

// Held-open standard input that never delivers a byte.
RunOptions plot_waiting_for_stdin(std::map<std::string, std::string> env = {}) {
  // A closed input would let the read return with end of file; held open, it keeps the program
  // blocked.
  return {.env = std::move(env), .stdin_end = pc::testing::StdinEnd::HeldOpen,
          .stdout_to = pc::testing::StdoutTo::Capture};
}

}  // namespace

TEST(HeadlessEnd, the_wall_clock_limit_ends_a_run_that_draws_without_waiting) {
  ProgramRun r = run_program(k_plot, plot(k_draws_for_ever, {{"PC_WALL_LIMIT_MS", "600"}}));
  EXPECT_EQ(r.exit_code, 124) << r.err;
  // The whole text is compared, which rules out the longer message the watchdog leaves for a
  // computing program.
  EXPECT_EQ(r.file("stop.txt"), "the wall-clock limit of 600 ms passed\n");
  EXPECT_TRUE(r.has("final.png"));  // ended by the program's own thread, at a drawing call
  EXPECT_TRUE(r.has("sound.log"));
}

TEST(HeadlessEnd, the_wall_clock_limit_ends_a_run_blocked_on_a_standard_input_that_never_delivers) {
  ProgramRun r = run_program(k_plot, plot_waiting_for_stdin({{"PC_WALL_LIMIT_MS", "600"}}));
  EXPECT_EQ(r.exit_code, 124) << r.err;
  EXPECT_EQ(r.file("stop.txt"), "the wall-clock limit of 600 ms passed\n");
  // A blocked read, unlike a pure computing loop, still lets the run end with its last snapshot.
  EXPECT_TRUE(r.has("final.png"));
}

TEST(HeadlessEnd, the_watchdog_ends_a_run_that_computes_without_calling_the_platform) {
  ProgramRun r = run_program(k_plot, plot(k_computes_for_ever, {{"PC_WALL_LIMIT_MS", "600"}}));
  EXPECT_EQ(r.exit_code, 124) << r.err;
  // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
  // rest of the message free.
  EXPECT_EQ(r.file("stop.txt").rfind("the wall-clock limit of 600 ms passed; the program reached no platform call", 0),
            0u)
      << r.file("stop.txt");
  EXPECT_FALSE(r.has("final.png"));  // its thread may still be drawing: nothing of the screen is touched
  EXPECT_NE(r.err.find("the wall-clock limit of 600 ms passed"), std::string::npos) << r.err;
}

TEST(HeadlessEnd, sigterm_and_sigint_end_a_run_within_a_second_as_ctrl_break_does) {
  struct Case {
    const char* what;
    RunOptions options;
    int signal;
    bool final_snapshot;  // the program's thread answered the request
  } cases[] = {
      {"drawing", plot(k_draws_for_ever), SIGTERM, true},
      {"drawing", plot(k_draws_for_ever), SIGINT, true},
      {"computing", plot(k_computes_for_ever), SIGTERM, false},
      {"waiting for stdin", plot_waiting_for_stdin(), SIGINT, true},
  };
  // The reference is not const because the signal plan is stored in each case's own options before
  // the run.
  for (Case& c : cases) {
    c.options.signal = pc::testing::SignalPlan{c.signal, std::chrono::milliseconds(150)};
    ProgramRun r = run_program(k_plot, c.options);
    const std::string name = c.signal == SIGTERM ? "SIGTERM" : "SIGINT";
    // 255 tells a signal from the time limit, which gives 124.
    EXPECT_EQ(r.exit_code, 255) << c.what << " " << name << ": " << r.err;
    EXPECT_LT(r.after_signal.count(), 1000) << c.what << " " << name;
    EXPECT_NE(r.err.find("terminated by " + name), std::string::npos) << r.err;
    EXPECT_EQ(r.has("final.png"), c.final_snapshot) << c.what << " " << name;
    // The time limit leaves stop.txt, so its absence shows that the signal ended the run.
    EXPECT_FALSE(r.has("stop.txt")) << c.what;
  }
}

TEST(HeadlessEnd, the_wall_clock_limit_is_a_whole_number_of_milliseconds_above_0) {
  // Zero, a negative number, a fraction and a word; the script's key would otherwise end each run
  // with 0.
  for (const char* limit : {"0", "-5", "1.5", "lots"}) {
    ProgramRun r = run_program(k_border, {.script = "\"x\"", .env = {{"PC_WALL_LIMIT_MS", limit}}});
    EXPECT_EQ(r.exit_code, 2) << limit;
    EXPECT_NE(r.err.find("PC_WALL_LIMIT_MS"), std::string::npos) << r.err;
  }
}
