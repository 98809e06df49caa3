// Flying saucer over stars: the flight path, the exclusive-or that shows the
// saucer and puts every star back, the title in the linked triplex font with
// no driver or font file anywhere, a key waiting when the flight begins, and
// its failure paths (no adapter; no room on the heap for the saucer).
#include <gtest/gtest.h>

#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

#include "linked_graphics.h"

#include "programs/scene_checks.h"
#include "support/test_pc.h"

// The program's routines, with its main routine out of the way.
namespace ufo_sky {
#define main ufo_sky_main
#include "scenes/ufo_sky.cpp"
#undef main
}  // namespace ufo_sky

using namespace pc::testing;
namespace fs = std::filesystem;

namespace {

// Step k shows the saucer for 100 ms from (k - 1) x 101 ms (the key test
// between steps lets 1 ms pass); the saucer is erased again at the end.
std::uint64_t shown_at(int step) { return (step - 1) * 101ULL + 50; }
std::uint64_t erased_at(int step) { return (step - 1) * 101ULL + 100; }

ProgramRun sky(const std::string& script, std::map<std::string, std::string> env = {}) {
  return run_program("scenes/ufo_sky", {.script = script, .env = std::move(env)});
}

}  // namespace

TEST(UfoSky, the_saucer_flies_its_sine_path_and_every_step_restores_the_stars_and_the_title) {
  struct Step {
    int step, x, y;
  } steps[] = {{1, 1, 104}, {2, 2, 109}, {17, 17, 150}, {35, 35, 100}, {52, 52, 50}, {598, 598, 80}, {599, 0, 100},
               {600, 1, 104}};
  std::string script;
  std::uint64_t now = 0;
  auto at = [&](std::uint64_t t, const std::string& snap) {
    script += "wait " + std::to_string(t - now) + " snap " + snap + " ";
    now = t;
  };
  for (const Step& s : steps) {
    at(shown_at(s.step), "shown" + std::to_string(s.step));
    at(erased_at(s.step), "erased" + std::to_string(s.step));
  }
  ProgramRun r = sky(script + "<Esc>");
  EXPECT_EQ(r.exit_code, 0);
  const Image sky_alone = r.png("erased1");
  for (const Step& s : steps) {
    const std::string n = std::to_string(s.step);
    const Image shown = r.png("shown" + n), erased = r.png("erased" + n);
    // The saucer's 41 x 17 rectangle, its body reaching all four edges.
    EXPECT_EQ(difference(shown, erased), (Box{s.x, s.y, s.x + 40, s.y + 16})) << "step " << n;
    // Exclusive-or with what lies below: the lights are yellow, green, yellow, green.
    for (auto [dx, colour] : {std::pair{6, 14}, {15, 10}, {24, 14}, {33, 10}})
      EXPECT_EQ(colour_at(shown, s.x + dx, s.y + 8), colour_at(erased, s.x + dx, s.y + 8) ^ colour) << "step " << n;
    EXPECT_EQ(colour_at(shown, s.x + 20, s.y + 1), colour_at(erased, s.x + 20, s.y + 1) ^ 9) << "step " << n;
    // Stars and title back as they were.
    EXPECT_EQ(erased.rgb, sky_alone.rgb) << "step " << n;
  }
  EXPECT_EQ(r.png("final").height, 400);  // closed
}

TEST(UfoSky, stars_and_title) {
  ProgramRun r = sky("snap sky <Esc>");
  Image img = r.png("sky");
  std::map<int, int> counts = colour_counts(img);
  // 500 stars in colours 9..14, never in the last column or row (a few fall on one another).
  int stars = 0;
  for (int c = 9; c <= 14; ++c) stars += count_colour(img, c, 0, 0, 638, 260) + count_colour(img, c, 0, 261, 638, 478);
  EXPECT_GT(stars, 450);
  for (int c = 9; c <= 14; ++c) {
    EXPECT_EQ(count_colour(img, c, 639, 0, 639, 479), 0);
    EXPECT_EQ(count_colour(img, c, 0, 479, 639, 479), 0);
  }
  // The title, centred on column 320 with its bottom on rows 200 and 230, in
  // the triplex font: taller than the 8x8 font's 8 rows.
  const Box title = box_of(img, 15, 200, 150, 440, 201);
  EXPECT_GT(title.bottom - title.top, 10);
  EXPECT_LE(title.bottom, 201);
  EXPECT_NEAR((title.left + title.right) / 2.0, 320, 6);
  EXPECT_GT(count_colour(img, 11, 100, 205, 540, 231), 300);
}

TEST(UfoSky, runs_the_same_with_no_driver_or_font_file_anywhere) {
  const fs::path nothing = empty_folder("pc_scenes_no_driver");
  ProgramRun linked = sky("snap sky <Esc>");
  ProgramRun bare = run_program("scenes/ufo_sky",
                                {.script = "snap sky <Esc>", .env = {{"PC_DRIVE_C", nothing.string()}}, .cwd = nothing});
  EXPECT_EQ(bare.exit_code, 0);
  EXPECT_EQ(bare.png("sky").rgb, linked.png("sky").rgb);
}

TEST(UfoSky, a_key_waiting_when_the_flight_begins_ends_it_after_one_step) {
  ProgramRun r = sky("snap one <Esc> wait 101 snap after");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.png("one").height, 480);
  EXPECT_EQ(colour_at(r.png("one"), 1 + 20, 104 + 8), 9 ^ 0);  // the saucer at (1, 104)
  EXPECT_FALSE(r.has("after.png"));  // the run ended with the first step
  EXPECT_EQ(r.png("final").height, 400);
}

TEST(UfoSky, without_a_graphics_adapter_the_library_stops_it_at_the_first_drawing_call) {
  ProgramRun r = sky("<Esc>", {{"PC_ADAPTER", "none"}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.text_at("final", 1, 1, 56), "Graphics Error: Graphics not initialized (use InitGraph)");
}

TEST(UfoSky, no_room_on_the_heap_for_the_saucer_is_run_time_error_203) {
  TestPc pc({.redirect = Redirect::Stdout});
  pc::system::Heap& heap = pc::the_pc().rtl.heap;
  heap.allocate(pc::system::Heap::capacity - heap.used());
  ufo_sky::StartGraphics();
  EXPECT_EQ(exit_code_of([] { ufo_sky::BuildUfoSprite(); }), 203);
  EXPECT_NE(pc.host().out.find("Runtime error 203"), std::string::npos);
}
