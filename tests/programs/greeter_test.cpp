// The waving greeter, both builds: the still picture, the poses with their
// tones and the trill, the pixel where the arms meet the body, the closing
// waits for Enter (greeter) or none (greeter_short), and the silent end when
// the graphics screen cannot start.
#include <gtest/gtest.h>

#include <vector>

#include "programs/scene_checks.h"

using namespace pc::testing;

namespace {

constexpr int light_cyan = 11, green = 2, light_grey = 7;

ProgramRun greeter(const std::string& script, std::map<std::string, std::string> env = {}) {
  return run_program("scenes/greeter", {.script = script, .env = std::move(env)});
}

// The trill after a waving that ended at `end` ms: 1000 and 1500 Hz, 50 ms each, ten times.
std::vector<std::string> trill_from(int end) {
  std::vector<std::string> log;
  for (int i = 0; i < 10; ++i) {
    log.push_back(std::to_string(end + 100 * i) + " 1000");
    log.push_back(std::to_string(end + 100 * i + 50) + " 1500");
  }
  log.push_back(std::to_string(end + 1000) + " off");
  return log;
}

}  // namespace

TEST(Greeter, waves_in_whole_cycles_of_three_toned_poses_then_trills_with_raised_arms) {
  // A key in the first pose ends the waving only after the third pose; the
  // key test after a cycle that finds none lets 1 ms pass.
  ProgramRun r = greeter("wait 150 snap pose1 wait 300 snap pose2 wait 300 snap pose3 wait 150 snap gap "
                         "wait 100 \"a\" wait 1200 snap raised wait 2000 <Enter> <Enter>");
  EXPECT_EQ(r.exit_code, 0);
  std::vector<std::string> expected = {"0 200", "300 400", "600 600", "901 200", "1201 400", "1501 600"};
  for (const std::string& line : trill_from(1801)) expected.push_back(line);
  EXPECT_EQ(r.sound_log(), expected);

  struct Pose {
    const char* snap;
    int hand_x, hand_y;
  } poses[] = {{"pose1", 200, 190}, {"pose2", 190, 157}, {"pose3", 200, 120}, {"raised", 200, 120}};
  for (const Pose& p : poses) {
    Image img = r.png(p.snap);
    EXPECT_EQ(colour_at(img, p.hand_x, p.hand_y), light_cyan) << p.snap;
    EXPECT_EQ(colour_at(img, 500 - p.hand_x, p.hand_y), light_cyan) << p.snap;
    EXPECT_EQ(colour_at(img, 250, 157), light_cyan) << p.snap;
    // One pose at a time: the other hands are not shown.
    for (const Pose& q : poses) {
      if (q.hand_y == p.hand_y) continue;
      EXPECT_NE(colour_at(img, q.hand_x, q.hand_y), light_cyan) << p.snap << " " << q.snap;
    }
  }
  // Between cycles the arms are erased, and with them the body's pixel where they begin.
  Image gap = r.png("gap");
  EXPECT_EQ(colour_at(gap, 250, 157), 0);
  EXPECT_EQ(colour_at(gap, 250, 156), green);
  EXPECT_EQ(colour_at(gap, 250, 158), green);
  EXPECT_EQ(count_colour(gap, light_cyan, 180, 100, 320, 200), count_colour(gap, light_cyan, 236, 120, 264, 130));
}

TEST(Greeter, the_still_picture) {
  ProgramRun r = greeter("wait 10 snap still");
  Image img = r.png("still");
  // The light grey frame and head.
  EXPECT_EQ(colour_at(img, 20, 20), light_grey);
  EXPECT_EQ(colour_at(img, 480, 400), light_grey);
  EXPECT_EQ(colour_at(img, 230, 130), light_grey);
  // The greeting: 13 cells of the 8 x 8 font from (200, 40), in light cyan.
  EXPECT_GT(count_colour(img, light_cyan, 200, 40, 303, 47), 30);
  EXPECT_EQ(count_colour(img, light_cyan, 0, 21, 639, 99), count_colour(img, light_cyan, 200, 40, 303, 47));
  // Yellow hair arcs and lines, the red mouth, the green body and legs.
  EXPECT_EQ(colour_at(img, 250, 104), 14);
  EXPECT_EQ(colour_at(img, 250, 110), 14);
  EXPECT_EQ(colour_at(img, 250, 140), 12);
  EXPECT_EQ(colour_at(img, 250, 200), green);
  EXPECT_EQ(colour_at(img, 210, 290), green);
  EXPECT_EQ(colour_at(img, 290, 290), green);
}

TEST(Greeter, the_closing_waits_take_two_enters_the_key_that_ended_the_waving_being_the_first_key_they_read) {
  struct Case {
    const char* script;
    int exit_code;
  } cases[] = {
      {"wait 100 <Enter> wait 2000 <Enter>", 0},
      {"wait 100 <Enter>", 124},
      {"wait 100 \"a\" wait 2000 <Enter>", 124},
      {"wait 100 \"a\" wait 2000 <Enter> <Enter>", 0},
      {"wait 100 \"ab\\r\" wait 2000 <Enter>", 0},
  };
  for (const Case& c : cases) {
    ProgramRun r = greeter(c.script);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.script;
    EXPECT_EQ(r.png("final").height, 400) << c.script;
  }
  // The typed keys are echoed on the text screen.
  EXPECT_EQ(greeter("wait 100 \"ab\\r\" wait 2000 <Enter>").text_at("final", 1, 1, 3), "ab ");
}

// A drive C that holds the driver in C:\PC\GFX only.
std::filesystem::path drive_with_pc_gfx_only() {
  namespace fs = std::filesystem;
  fs::path drive = empty_folder("pc_scenes_drive_c_pc_gfx");
  fs::create_directories(drive / "PC" / "GFX");
  fs::copy_file(fs::path(PC_COLLECTION_DIR) / "gfx" / "EGAVGA.DRV", drive / "PC" / "GFX" / "EGAVGA.DRV",
                fs::copy_options::overwrite_existing);
  return drive;
}

TEST(GreeterShort, ends_right_after_the_trill_and_takes_its_driver_from_its_own_directory) {
  const std::map<std::string, std::string> env = {{"PC_DRIVE_C", drive_with_pc_gfx_only().string()}};
  ProgramRun r = run_program("scenes/greeter_short", {.script = "wait 100 \"a\"", .env = env});
  EXPECT_EQ(r.exit_code, 0);  // no wait for Enter: the script is not used up
  std::vector<std::string> expected = {"0 200", "300 400", "600 600"};
  for (const std::string& line : trill_from(900)) expected.push_back(line);
  EXPECT_EQ(r.sound_log(), expected);
  EXPECT_EQ(r.row("final", 1), std::string(80, ' '));  // the key stays unread: no echo
  // greeter looks in C:\ED\GFX, which this drive lacks.
  ProgramRun g = greeter("wait 100 \"a\"", env);
  EXPECT_EQ(g.exit_code, 0);
  EXPECT_EQ(g.sound_log(), std::vector<std::string>{});
}

TEST(Greeter, without_a_driver_file_both_builds_end_at_once_silent_and_without_a_wait) {
  const std::map<std::string, std::string> env = {{"PC_DRIVE_C", empty_folder("pc_scenes_no_driver").string()}};
  for (const char* program : {"scenes/greeter", "scenes/greeter_short"}) {
    ProgramRun r = run_program(program, {.env = env});
    EXPECT_EQ(r.exit_code, 0) << program;
    EXPECT_EQ(r.sound_log(), std::vector<std::string>{}) << program;
    EXPECT_EQ(r.png("final").height, 400) << program;
    EXPECT_EQ(r.row("final", 1), std::string(80, ' ')) << program;
  }
}

TEST(Greeter, on_an_ega_screen_the_frame_s_bottom_edge_is_clipped) {
  ProgramRun r = greeter("wait 10 snap ega", {{"PC_ADAPTER", "ega"}});
  Image img = r.png("ega");
  ASSERT_EQ(img.height, 350);
  EXPECT_EQ(count_colour(img, light_grey, 20, 20, 20, 349), 330);
  EXPECT_EQ(count_colour(img, light_grey, 21, 349, 479, 349), 0);
  EXPECT_EQ(colour_at(img, 210, 290), green);
}
