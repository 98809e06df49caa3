// The watchdog: end requests from the wall clock and from SIGTERM and
// SIGINT, answered at the machine's next call, and the end it makes itself
// of a process whose program does not answer.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "machine/exits.h"
#include "machine/watchdog.h"
#include "support/test_pc.h"

using namespace pc::machine;
using pc::testing::TestPc;
using namespace std::chrono_literals;

namespace {

// Spins without a platform call, for at most `limit`.
void compute_for(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  volatile unsigned sink = 0;
  while (std::chrono::steady_clock::now() < end) sink = sink + 1;
}

template <class Request>
void wait_for(const Watchdog& w, Request r) {
  for (int i = 0; i < 2000 && w.request() != r; ++i) std::this_thread::sleep_for(1ms);
}

}  // namespace

TEST(Watchdog, the_wall_clock_limit_is_answered_at_the_next_drawing_call_or_wait) {
  Watchdog watchdog(30);
  TestPc pc;
  pc.machine().set_watchdog(&watchdog);
  pc.machine().service();  // nothing asked yet
  wait_for(watchdog, EndRequest::WallClock);
  try {
    pc.machine().service();
    FAIL() << "no stop";
  } catch (const RunStopped& e) {
    EXPECT_EQ(e.reason, "the wall-clock limit of 30 ms passed");
  }
  EXPECT_THROW(pc.machine().delay(10), RunStopped);
  EXPECT_THROW(pc.machine().key_available(), RunStopped);
  pc.machine().set_watchdog(nullptr);
}

TEST(Watchdog, a_termination_signal_is_answered_as_a_break) {
  Watchdog watchdog;
  TestPc pc({.script = "\"a\""});
  pc.machine().set_watchdog(&watchdog);
  kill(getpid(), SIGTERM);
  wait_for(watchdog, EndRequest::Terminate);
  EXPECT_EQ(watchdog.reason(), "terminated by SIGTERM");
  EXPECT_THROW(pc.machine().read_key(), UserBreak);
  pc.machine().set_watchdog(nullptr);
}

TEST(Watchdog, a_new_limit_counts_from_the_start_and_wakes_the_watch) {
  Watchdog watchdog;  // no limit
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(watchdog.requested());
  watchdog.set_wall_limit(40, std::nullopt);  // already past: asked at once
  wait_for(watchdog, EndRequest::WallClock);
  EXPECT_EQ(watchdog.request(), EndRequest::WallClock);
}

TEST(WatchdogDeathTest, a_program_that_never_answers_is_ended_with_the_stop_file_written) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The death test's child runs this test anew: it takes the parent's file.
  const char* parents = std::getenv("PC_WATCHDOG_TEST_STOP_FILE");
  const std::filesystem::path stop =
      parents ? parents : std::filesystem::temp_directory_path() / ("pc_watchdog_stop_" + std::to_string(getpid()));
  setenv("PC_WATCHDOG_TEST_STOP_FILE", stop.c_str(), 1);
  if (!parents) std::filesystem::remove(stop);
  EXPECT_EXIT(
      {
        Watchdog watchdog(50);
        watchdog.set_wall_limit(50, stop);
        compute_for(10s);
      },
      ::testing::ExitedWithCode(124), "the wall-clock limit of 50 ms passed, and the program did not stop");
  std::ifstream in(stop);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("the wall-clock limit of 50 ms passed; ", 0), 0u) << text;
  std::filesystem::remove(stop);
}

TEST(WatchdogDeathTest, a_second_signal_ends_the_process_at_once_and_an_ended_run_keeps_its_code) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Watchdog watchdog;
        kill(getpid(), SIGINT);
        wait_for(watchdog, EndRequest::Terminate);
        kill(getpid(), SIGINT);
        compute_for(Watchdog::grace / 2);
        std::_Exit(99);  // not reached: the second signal ends it sooner
      },
      ::testing::ExitedWithCode(255), "terminated by SIGINT");
  EXPECT_EXIT(
      {
        Watchdog watchdog;
        watchdog.run_ended(3);
        kill(getpid(), SIGTERM);
        compute_for(10s);
      },
      ::testing::ExitedWithCode(3), "terminated by SIGTERM");
}
