// Planet animation: frame 2's values and the page it is drawn on, the sun in
// front of the far globe, a key waiting at the start, the dust and the halo
// that depend on the frame number alone, the frame counter after 32767, and
// the silent end when the graphics screen cannot start.
#include <gtest/gtest.h>

#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

#include <cmath>

#include "programs/scene_checks.h"
#include "support/test_pc.h"

// The program's routines and globals, with its main routine out of the way.
namespace planet {
#define main planet_main
#include "scenes/planet.cpp"
#undef main
}  // namespace planet

using namespace pc::testing;
namespace fs = std::filesystem;

namespace {

// Frames cost more and more: a run that a test forgets to end stops early.
ProgramRun planet_run(const std::string& script, std::map<std::string, std::string> env = {}) {
  env.emplace("PC_LIMIT_MS", "5000");
  return run_program("scenes/planet", {.script = script, .env = std::move(env)});
}

// The key test after frame f comes at f - 2 ms of virtual time (each test
// that finds no key lets 1 ms pass); a snapshot then shows frame f - 1.
std::string snap_showing(int frame, const std::string& name) {
  return "wait " + std::to_string(frame - 1) + " snap " + name;
}

}  // namespace

TEST(Planet, frame_2_is_drawn_on_page_1_while_the_blank_page_0_is_shown) {
  TestPc pc({.script = "<Esc>", .units = Units::Crt, .config = {.drives_root = fs::path(PC_COLLECTION_DIR) / "drives"}});
  EXPECT_EQ(exit_code_of(planet::PlanetAnimation), -1);  // returns after the frame: exit code 0
  EXPECT_EQ(planet::FrameNo, 2);
  EXPECT_EQ(planet::OrbitDeg, 2);
  EXPECT_EQ(planet::PlanetX, 238);
  EXPECT_EQ(planet::PlanetY, 162);
  EXPECT_NEAR(planet::Depth.value(), 1.5556, 1e-4);
  EXPECT_EQ(planet::PlanetR, 28);
  EXPECT_EQ(planet::Spin, 14);

  pc::machine::Video& v = pc.video();
  ASSERT_EQ(v.mode(), pc::machine::VideoMode::Ega640x350);
  EXPECT_EQ(v.visual_page(), 0);
  const std::uint8_t* shown = v.page(0);
  const std::uint8_t* drawn = v.page(1);
  EXPECT_EQ(std::count(shown, shown + 640 * 350, 0), 640 * 350);
  auto at = [&](int x, int y) { return drawn[y * 640 + x]; };
  EXPECT_EQ(at(310, 160), 14);  // the sun
  EXPECT_EQ(at(370, 250), 15);  // the dust's first dot, at distance 0
  // The globe (radius 28 around (238, 162)) is far: the second sun covers the
  // part of it inside the disc, and its lines show only outside.
  int globe_in_sun = 0, globe_outside = 0;
  for (int y = 140; y <= 184; ++y) {
    for (int x = 210; x <= 266; ++x) {
      const bool line = at(x, y) == 9 || at(x, y) == 15;
      if (x >= 248 && std::abs(y - 162) <= 12) globe_in_sun += line;
      if (x <= 232) globe_outside += line;
    }
  }
  EXPECT_EQ(globe_in_sun, 0);
  EXPECT_GT(globe_outside, 40);
  // The sun's disc looks round on the 4:3 screen: 51 rows above and below its centre.
  EXPECT_EQ(at(310, 160 - 51), 15);
  EXPECT_EQ(at(310, 160 - 50), 14);
}

TEST(Planet, a_key_waiting_at_the_start_leaves_the_screen_black) {
  ProgramRun r = planet_run("<Esc>");
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("final");
  ASSERT_EQ(img.height, 350);  // the EGA screen stays on
  EXPECT_EQ(count_colour(img, 0), 640 * 350);
}

TEST(Planet, the_screen_shows_the_frame_before_the_last_one_drawn) {
  ProgramRun ended = planet_run("wait 49 <Esc>");  // ends after frame 51
  ProgramRun going = planet_run(snap_showing(50, "f50") + " wait 10 <Esc>");
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.png("final").rgb, going.png("f50").rgb);
}

TEST(Planet, the_same_frame_number_gives_the_same_picture_but_for_the_stars) {
  const std::string script = snap_showing(300, "f300") + " <Esc>";
  ProgramRun a = planet_run(script, {{"PC_CLOCK", "08:00:00.00"}});
  ProgramRun b = planet_run(script, {{"PC_CLOCK", "08:00:00.00"}});
  ProgramRun c = planet_run(script, {{"PC_CLOCK", "21:30:15.42"}});
  Image ia = a.png("f300"), ib = b.png("f300"), ic = c.png("f300");
  EXPECT_EQ(ia.rgb, ib.rgb);
  // Only stars differ: white on one side, black (or the dust's white) on the other.
  int differing = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (ia.pixel(x, y) == ic.pixel(x, y)) continue;
      ++differing;
      EXPECT_TRUE(colour_at(ia, x, y) == 15 || colour_at(ic, x, y) == 15) << x << "," << y;
      EXPECT_TRUE(colour_at(ia, x, y) == 0 || colour_at(ic, x, y) == 0) << x << "," << y;
    }
  }
  EXPECT_GT(differing, 50);
  EXPECT_LE(differing, 140);
}

TEST(Planet, after_frame_32767_the_frames_count_again_from_2_on_the_pages_0_and_1) {
  EXPECT_EQ(planet::NextFrameNo(1), 2);
  EXPECT_EQ(planet::NextFrameNo(1000), 1001);
  EXPECT_EQ(planet::NextFrameNo(32766), 32767);
  EXPECT_EQ(planet::NextFrameNo(32767), 2);
  // The pages go on alternating across the turn, the shown one being the one drawn last.
  int frame = 32760, drawn_on = 1 - frame % 2;
  for (int i = 0; i < 20; ++i) {
    const int shown = 1 - frame % 2;
    EXPECT_EQ(shown, drawn_on) << frame;
    frame = planet::NextFrameNo(static_cast<pc::Integer>(frame));
    drawn_on = 1 - frame % 2;
    EXPECT_TRUE(drawn_on == 0 || drawn_on == 1) << frame;
    EXPECT_NE(drawn_on, shown) << frame;
    EXPECT_GE(frame, 2);
    EXPECT_GE(frame % 12, 0);
  }
}

TEST(Planet, without_a_driver_file_or_an_adapter_it_ends_at_once_without_a_message) {
  for (auto env : {std::map<std::string, std::string>{{"PC_DRIVE_E", empty_folder("pc_scenes_no_driver").string()}},
                   std::map<std::string, std::string>{{"PC_ADAPTER", "none"}}}) {
    ProgramRun r = planet_run("", env);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.png("final").height, 400);
    EXPECT_EQ(r.row("final", 1), std::string(80, ' '));
    EXPECT_EQ(r.err, "");
  }
}
