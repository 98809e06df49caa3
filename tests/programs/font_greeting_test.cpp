// Font greeting: the grey background from the palette, the greeting in the
// user font and its nine colours, the 8x8 font without SYSV.CHR, the growing
// circles, the echo of typed keys on the graphics screen, and the error stop
// without a driver file.
#include <gtest/gtest.h>

#include "programs/scene_checks.h"

using namespace pc::testing;
namespace fs = std::filesystem;

namespace {

// Colour 0 after SetRGBPalette(0, 50, 50, 50): 50 of 63 in each component.
constexpr std::uint32_t grey_background = 0xCBCBCB;
constexpr int light_blue = 9, blue = 1, light_grey = 7;
// The greeting takes 9 x 300 ms, each circle 1000 ms.
constexpr int circles_from = 2700, closing_wait_at = circles_from + 21 * 1000;

ProgramRun greeting(const std::string& script, std::map<std::string, std::string> env = {}) {
  return run_program("scenes/font_greeting", {.script = script, .env = std::move(env)});
}

// Drive A with the driver, and the user font only when asked for.
fs::path drive_a(bool with_font) {
  fs::path drive = empty_folder(with_font ? "pc_scenes_drive_a_font" : "pc_scenes_drive_a_no_font");
  fs::create_directories(drive / "work");
  fs::remove(drive / "work" / "SYSV.CHR");
  const fs::path gfx = fs::path(PC_COLLECTION_DIR) / "gfx";
  for (const char* file : {"EGAVGA.DRV", "SYSV.CHR"})
    if (with_font || std::string(file) != "SYSV.CHR")
      fs::copy_file(gfx / file, drive / "work" / file, fs::copy_options::overwrite_existing);
  return drive;
}

}  // namespace

TEST(FontGreeting, writes_the_greeting_in_the_user_font_in_nine_colours_on_a_grey_screen) {
  ProgramRun r = greeting("wait 150 snap c1 wait 1200 snap c5 wait 1200 snap c9 wait 2000 <Enter>");
  EXPECT_EQ(r.exit_code, 0);
  for (auto [snap, colour] : {std::pair{"c1", 1}, {"c5", 5}, {"c9", 9}}) {
    Image img = r.png(snap);
    EXPECT_EQ(img.pixel(600, 400), grey_background) << snap;
    // Stroke glyphs at size 9 from (30, 10): far wider and taller than the 8x8 font's line.
    Box b = box_of(img, colour, 0, 0, 639, 150);
    EXPECT_GE(b.left, 30) << snap;
    EXPECT_GT(b.right, 400) << snap;
    EXPECT_GT(b.bottom - b.top, 20) << snap;
    // Each pass draws the same strokes, so the colour changes in place.
    EXPECT_EQ(count_colour(img, colour), count_colour(r.png("c9"), 9)) << snap;
  }
  EXPECT_EQ(r.png("final").height, 400);
}

TEST(FontGreeting, without_sysv_chr_the_greeting_is_the_8x8_font_at_size_1_and_the_rest_runs_as_usual) {
  ProgramRun r = greeting("wait " + std::to_string(closing_wait_at) + " snap end <Enter>",
                          {{"PC_DRIVE_A", drive_a(false).string()}});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("end");
  Box b = box_of(img, light_blue, 0, 0, 639, 150);
  EXPECT_GE(b.left, 30);
  EXPECT_LE(b.right, 229);
  EXPECT_GE(b.top, 10);
  EXPECT_LE(b.bottom, 17);
  EXPECT_EQ(colour_at(img, 320, 210), blue);
  EXPECT_EQ(colour_at(img, 350, 210), light_blue);
  // With the font file in the same place the greeting is large again.
  ProgramRun with = greeting("wait " + std::to_string(closing_wait_at) + " snap end <Enter>",
                             {{"PC_DRIVE_A", drive_a(true).string()}});
  EXPECT_GT(box_of(with.png("end"), light_blue, 0, 0, 639, 150).right, 400);
}

TEST(FontGreeting, circles_grow_one_pixel_a_second_the_first_filled_blue_all_in_the_greeting_s_last_colour) {
  ProgramRun r = greeting("wait " + std::to_string(circles_from + 5500) + " snap six wait 16000 snap end <Enter>");
  Image six = r.png("six"), end = r.png("end");
  // Radii 10..15 after 5.5 s: the disc of radius 10 is blue up to its light blue outline.
  EXPECT_EQ(colour_at(six, 320, 210), blue);
  EXPECT_EQ(colour_at(six, 329, 210), blue);
  EXPECT_EQ(colour_at(six, 330, 210), light_blue);
  EXPECT_EQ(colour_at(six, 335, 210), light_blue);
  EXPECT_EQ(six.pixel(336, 210), grey_background);
  EXPECT_EQ(colour_at(six, 320, 195), light_blue);
  // Later fills start on a border pixel and fill nothing.
  EXPECT_EQ(colour_at(end, 350, 210), light_blue);
  EXPECT_EQ(end.pixel(351, 210), grey_background);
  EXPECT_EQ(count_colour(end, blue), count_colour(six, blue));
}

TEST(FontGreeting, keys_typed_before_the_closing_wait_are_echoed_at_the_graphics_screen_s_top_left) {
  ProgramRun r = greeting("wait 1000 \"ab\" wait " + std::to_string(closing_wait_at) + " snap echo <Enter>");
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("echo");
  // "ab" in the BIOS's 8x16 cells from (0, 0), in the console's light grey text colour.
  EXPECT_GT(count_colour(img, light_grey, 0, 0, 7, 15), 5);
  EXPECT_GT(count_colour(img, light_grey, 8, 0, 15, 15), 5);
  EXPECT_EQ(count_colour(img, light_grey), count_colour(img, light_grey, 0, 0, 15, 15));
  // An early Enter waits in the buffer and ends the wait once the last circle's second is over.
  ProgramRun early = greeting("wait 500 <Enter>");
  EXPECT_EQ(early.exit_code, 0);
  EXPECT_EQ(early.png("final").height, 400);
}

TEST(FontGreeting, without_a_driver_file_the_library_stops_it_at_the_palette_change) {
  ProgramRun r = greeting("<Enter>", {{"PC_DRIVE_A", empty_folder("pc_scenes_no_driver").string()}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.text_at("final", 1, 1, 56), "Graphics Error: Graphics not initialized (use InitGraph)");
  EXPECT_EQ(r.row("final", 2), std::string(80, ' '));
}
