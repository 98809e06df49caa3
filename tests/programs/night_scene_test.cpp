// Night scene: the landscape's fills, the sky in its three phases, the stars
// coming out after the clock seeds them, the caption, the key that ends it
// only once the caption stands, and the error stop without a driver file.
#include <gtest/gtest.h>

#include "programs/scene_checks.h"

using namespace pc::testing;

namespace {

ProgramRun night(const std::string& script, RunOptions o = {}) {
  o.script = script;
  return run_program("scenes/night_scene", o);
}

// Yellow pixels of the star band (rows 0..149) away from the moon.
int stars_in(const Image& img) { return count_colour(img, 14, 0, 0, 639, 149) - count_colour(img, 14, 0, 0, 71, 71); }

// The drawing ends at 0 ms; the stars come out from 5000 ms, one every 30 ms.
constexpr int stars_begin = 5000, star_pause = 30, caption_at = stars_begin + 300 * star_pause;

}  // namespace

TEST(NightScene, the_fills_of_the_landscape_and_the_sky_in_its_three_phases) {
  ProgramRun r = night("wait 1000 snap blue wait 2000 snap grey wait 1500 snap dark <Esc>");
  EXPECT_EQ(r.exit_code, 0);
  struct Place {
    const char* what;
    int x, y, colour;
  } places[] = {
      {"ground", 5, 439, 6},      {"ground far right", 639, 479, 6}, {"horizon", 600, 429, 8},
      {"moon", 10, 10, 14},       {"moon's rim", 69, 1, 14},         {"wall", 324, 419, 5},
      {"wall outline", 319, 300, 6}, {"roof", 364, 230, 4},         {"roof near the wall", 330, 275, 4},
      {"top left pane", 349, 324, 13}, {"top right pane", 379, 324, 13}, {"bottom left pane", 349, 374, 13},
      {"bottom right pane", 379, 374, 13}, {"window bar", 364, 340, 6}, {"first crown", 50, 300, 10},
      {"first crown's ring", 5, 328, 3}, {"first trunk", 50, 400, 6},   {"second crown", 170, 300, 10},
      {"third crown", 499, 300, 10},  {"third trunk", 499, 350, 6},
  };
  for (const char* snap : {"blue", "grey", "dark"}) {
    Image img = r.png(snap);
    for (const Place& p : places) EXPECT_EQ(colour_at(img, p.x, p.y), p.colour) << snap << ": " << p.what;
  }
  // The sky is colour 0; what it shows follows the background colour.
  EXPECT_EQ(r.png("blue").pixel(600, 200), standard_rgb[9]);
  EXPECT_EQ(r.png("grey").pixel(600, 200), standard_rgb[7]);
  EXPECT_EQ(r.png("dark").pixel(600, 200), standard_rgb[8]);
  EXPECT_EQ(r.png("blue").pixel(250, 20), standard_rgb[9]);
  EXPECT_EQ(stars_in(r.png("dark")), 0);
}

TEST(NightScene, stars_come_out_one_every_30_ms_in_the_band_above_the_house_then_the_caption_is_written) {
  ProgramRun r = night("wait " + std::to_string(stars_begin + 100 * star_pause - 15) + " snap hundred wait " +
                       std::to_string(200 * star_pause + 14) + " snap last wait 1 snap caption <Esc>");
  EXPECT_EQ(r.exit_code, 0);
  Image hundred = r.png("hundred"), caption = r.png("caption");
  EXPECT_LE(stars_in(hundred), 100);
  EXPECT_GE(stars_in(hundred), 90);  // a few may fall on one another or on the moon
  EXPECT_GE(stars_in(caption), 270);
  EXPECT_LE(stars_in(caption), 300);
  EXPECT_EQ(count_colour(caption, 14, 0, 150, 639, 479), 0);
  // "Это ночь..." in green at size 5: 11 cells of 40 x 40 centred on (320, 170).
  EXPECT_EQ(count_colour(caption, 2, 100, 150, 539, 189), count_colour(caption, 2));
  EXPECT_GT(count_colour(caption, 2, 100, 150, 139, 189), 200);  // Э
  EXPECT_GT(count_colour(caption, 2, 500, 150, 539, 189), 0);    // the last dot
  EXPECT_EQ(count_colour(r.png("last"), 2), 0);  // not yet before the last pause is over
  EXPECT_EQ(r.png("final").height, 400);
}

TEST(NightScene, the_stars_follow_the_clock) {
  auto stars = [](const std::string& clock) {
    ProgramRun r = night("wait " + std::to_string(caption_at) + " snap sky <Esc>", {.env = {{"PC_CLOCK", clock}}});
    return r.png("sky").rgb;
  };
  EXPECT_EQ(stars("20:15:00.00"), stars("20:15:00.00"));
  EXPECT_NE(stars("20:15:00.00"), stars("20:15:00.01"));
}

TEST(NightScene, a_key_typed_early_waits_until_the_caption_stands_and_an_extended_key_ends_it_too) {
  ProgramRun r = night("wait 100 <F1> wait " + std::to_string(caption_at - 101) + " snap before");
  EXPECT_EQ(r.exit_code, 0);
  Image before = r.png("before");
  EXPECT_EQ(before.height, 480);
  EXPECT_GT(stars_in(before), 250);
  EXPECT_EQ(r.png("final").height, 400);
}

TEST(NightScene, without_a_driver_file_the_library_stops_it_at_the_first_colour) {
  ProgramRun r = night("", {.cwd = empty_folder("pc_scenes_no_driver")});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.text_at("final", 1, 1, 56), "Graphics Error: Graphics not initialized (use InitGraph)");
  EXPECT_EQ(r.row("final", 2), std::string(80, ' '));
}
