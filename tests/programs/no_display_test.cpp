// A window asked for where none can be shown: one line says so, and the run
// goes on headless, key script and snapshots included.
#include <gtest/gtest.h>

#include "support/run_program.h"

using pc::testing::run_program;

namespace {

struct NoDisplay {
  const char* behaviour;
  std::map<std::string, std::string> env;
};

TEST(WindowFallback, a_window_without_a_display_runs_headless_after_one_line) {
  const NoDisplay cases[] = {
      {"no display named", {{"PC_HEADLESS", "0"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}},
      {"only an offscreen video driver", {{"PC_HEADLESS", "0"}, {"SDL_VIDEODRIVER", "offscreen"}}},
      {"only the dummy video driver", {{"PC_HEADLESS", "0"}, {"SDL_VIDEODRIVER", "dummy"}}},
  };
  for (const NoDisplay& c : cases) {
    SCOPED_TRACE(c.behaviour);
    auto r = run_program("heart_border/heart_border", {.script = "wait 250 snap running \" \"", .env = c.env});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "No window (no display): running headless.\n");
    // The script's key ended the program, after the snapshot it asked for.
    EXPECT_TRUE(r.has("running.txt"));
    EXPECT_TRUE(r.has("final.txt"));
  }
}

}  // namespace
