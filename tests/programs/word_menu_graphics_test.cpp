// The menu program's graphics screens: the word banner, the flying saucer,
// the zoom examples, and what each does when the graphics screen cannot start.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "pc/graph.h"
#include "support/run_program.h"
#include "support/test_pc.h"

using pc::testing::Image;
using pc::testing::ProgramRun;
using pc::testing::run_program;
using pc::testing::standard_rgb;
namespace fs = std::filesystem;

namespace {

// An inclusive rectangle that starts inside out: the low corner is above any pixel coordinate and
// the high corner is -1, so the first pixel folded in sets all four sides. A box that never
// received a pixel keeps x2 at -1, which is what empty() tests.
struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  bool empty() const { return x2 < 0; }
  friend bool operator==(const Box&, const Box&) = default;
};

// GoogleTest picks this operator up when an EXPECT_EQ on two boxes fails, so the message shows
// coordinates instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Box& b) {
  return o << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// The predicate receives the pixel's RGB value, not its colour index, so callers compare with 0 or
// with an entry of standard_rgb.
template <class Pred>
Box box_of(const Image& img, Pred pred) {
  Box b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (pred(img.pixel(x, y))) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
  return b;
}

// A script of snapshots at absolute virtual times, after some lead tokens.
std::string timed(const std::string& lead, std::uint64_t lead_end, const std::vector<std::pair<std::uint64_t, std::string>>& events) {
  std::ostringstream s;
  s << lead;
  // lead_end must be the virtual time at which the waits in the lead add up, because each event is
  // written as a wait relative to the one before. With a lead ending at 2500, an event at 6352
  // becomes "wait 3852". Events must be in ascending order: the times are unsigned, so an earlier
  // one would wrap to a huge wait.
  std::uint64_t now = lead_end;
  for (const auto& [t, token] : events) {
    s << " wait " << (t - now) << " " << token;
    now = t;
  }
  return s.str();
}

// A frame or step lasts its delays plus the millisecond of the key poll that ends it.
constexpr std::uint64_t banner_frame = 1401, saucer_step = 1401, zoom_frame = 2001;

ProgramRun menu(const std::string& script, std::map<std::string, std::string> env = {}) {
  // emplace leaves an existing key alone, so a caller can still pass its own limit. The generous
  // value is needed by the long runs: the snapshot of banner frame 363 is due at 2500 + 362 x 1401
  // + 1050 = 510712 ms.
  env.emplace("PC_LIMIT_MS", "1000000");
  return run_program("word_menu/word_menu", {.script = script, .env = env});
}

// Where the banner word stands in frame f of a pass.
std::pair<int, int> banner_place(int f) {
  // The first diagonal runs down to (358, 358) at frame 179, two frames turn the corner, and frame
  // 182 jumps to (400, 0) for the second diagonal. That one reaches (46, 354) at frame 359, and
  // frames 360 and 361 stay there, so a pass is 361 frames long.
  if (f <= 179) return {2 * f, 2 * f};
  if (f == 180) return {356, 360};
  if (f == 181) return {354, 362};
  if (f <= 359) return {400 - 2 * (f - 182), 2 * (f - 182)};
  return {46, 354};
}

}  // namespace

TEST(WordBanner, the_word_follows_its_two_diagonals_frame_by_frame) {
  // Font 0 at size 8 draws the full block as a 64 x 64 square at the word's place.
  const std::uint64_t start = 2500;  // Enter in the editor starts the banner
  // The frames cluster around the places where banner_place changes branch, and 362 and 363 check
  // that a second pass starts over.
  const std::vector<int> frames = {3, 4, 5, 90, 179, 180, 181, 182, 183, 300, 359, 360, 361, 362, 363};
  std::vector<std::pair<std::uint64_t, std::string>> snaps;
  // Frame f begins (f - 1) frames after the start. Its word is up from 700 to 1400 ms, so an
  // offset of 1050 lands in the middle of that half.
  for (int f : frames) snaps.push_back({start + (f - 1) * banner_frame + 1050, "snap f" + std::to_string(f)});
  ProgramRun r = menu(timed("wait 1500 \"1\" wait 1000 \"█\\r\"", 2500, snaps));
  int visible = 0;
  for (int f : frames) {
    Image img = r.png("f" + std::to_string(f));
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 480);
    Box b = box_of(img, [](std::uint32_t c) { return c != 0; });
    if (b.empty()) continue;  // drawn in colour 0
    ++visible;
    // Frames of the second pass fold back onto the first: 363 becomes 2, which puts the word at
    // (4, 4).
    auto [x, y] = banner_place(f > 361 ? f - 361 : f);
    EXPECT_EQ(b, (Box{x, y, std::min(x + 63, 639), std::min(y + 63, 479)})) << "frame " << f;
  }
  // Frames drawn in colour 0 are skipped above, so this count keeps the test from passing on a run
  // that shows next to nothing.
  EXPECT_GE(visible, 10);
}

TEST(WordBanner, each_frame_is_700_ms_blank_with_the_tone_then_700_ms_with_the_word) {
  const std::uint64_t start = 3000;
  // The waits of 1500, 500 and 1000 add up to the start at 3000. The tests that expect tones press
  // 0 in the menu before starting their screen; this is one of them.
  ProgramRun r = menu(timed("wait 1500 \"0\" wait 500 \"1\" wait 1000 \"W\\r\"", 3000,
                            {{start + 300, "snap blank"}, {start + 5 * banner_frame + 1000, "snap word"},
                             {start + 6 * banner_frame + 800, "<F1>"}, {start + 8 * banner_frame, "snap menu"}}));
  std::vector<std::string> log = r.sound_log();
  ASSERT_GE(log.size(), 14u);
  for (int f = 0; f < 7; ++f) {
    // Each frame leaves two log entries, tone on at its start and off 700 ms later. For f = 1 they
    // are "4401 1000" and "5101 off".
    EXPECT_EQ(log[2 * f], std::to_string(start + f * banner_frame) + " 1000");
    EXPECT_EQ(log[2 * f + 1], std::to_string(start + f * banner_frame + 700) + " off");
  }
  EXPECT_TRUE(box_of(r.png("blank"), [](std::uint32_t c) { return c != 0; }).empty());
  // A key in frame 7 ends the banner when that frame is over; its two bytes are consumed.
  EXPECT_EQ(log.size(), 14u);
  EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт");
}

TEST(WordBanner, on_an_ega_screen_low_frames_show_nothing) {
  const std::uint64_t start = 2500;
  ProgramRun r = menu(timed("wait 1500 \"1\" wait 1000 \"█\\r\"", 2500,
                            {{start + 175 * banner_frame + 1050, "snap f176"}}),
                      {{"PC_ADAPTER", "ega"}});
  // Frame 176 puts the word at (352, 352), just below the EGA screen's last row, 349, so even a
  // full block leaves no pixel.
  Image img = r.png("f176");
  EXPECT_EQ(img.height, 350);
  EXPECT_TRUE(box_of(img, [](std::uint32_t c) { return c != 0; }).empty());
}

TEST(WordBanner, without_a_driver_file_it_says_so_behind_the_word_and_ends_the_program) {
  fs::path empty = fs::temp_directory_path() / "pc_no_driver";
  fs::create_directories(empty);
  ProgramRun r = run_program("word_menu/word_menu",
                             {.script = "wait 1500 \"1\" wait 1000 \"abc\\r\"", .cwd = empty});
  EXPECT_EQ(r.exit_code, 0);
  // The word starts at column 51 of row 12 and the message follows it directly. Thirty characters
  // fill the row to column 80, and the remaining 14 wrap to the start of row 13.
  EXPECT_EQ(r.text_at("final", 51, 12, 30), "abcDevice driver file not foun");
  EXPECT_EQ(r.text_at("final", 1, 13, 14), "d (EGAVGA.DRV)");
}

TEST(FlyingSaucer, flies_22_steps_down_the_diagonal_then_takes_a_random_course) {
  const std::uint64_t start = 2000;
  std::vector<std::pair<std::uint64_t, std::string>> snaps;
  // Step k is photographed 700 ms after it begins. The key sent below falls in step 25, and the
  // menu is photographed a full step after that one ends.
  for (int k = 1; k <= 24; ++k) snaps.push_back({start + (k - 1) * saucer_step + 700, "snap s" + std::to_string(k)});
  snaps.push_back({start + 24 * saucer_step + 700, "<Esc>"});
  snaps.push_back({start + 26 * saucer_step, "snap menu"});
  ProgramRun r = menu(timed("wait 1500 \"8\"", 1500, snaps));
  // The stars are drawn in colour 14, so leaving it out with black makes the box enclose the
  // saucer alone.
  auto saucer = [](std::uint32_t c) { return c != 0 && c != standard_rgb[14]; };
  for (int k = 1; k <= 24; ++k) {
    Image img = r.png("s" + std::to_string(k));
    Box b = box_of(img, saucer);
    ASSERT_FALSE(b.empty()) << k;
    if (k <= 22) {
      // Step 22 stands at (529, 449) and its lowest row is 471. One more diagonal step would reach
      // row 481, below the screen, and from step 23 on only the bounds of the random course can be
      // checked.
      int sx = 319 + 10 * (k - 1), sy = 239 + 10 * (k - 1);
      EXPECT_EQ(b, (Box{sx + 1, sy, sx + 41, sy + 22})) << "step " << k;
    } else {
      EXPECT_GE(b.x1, 1);
      EXPECT_LE(b.x2, 637);
      EXPECT_GE(b.y1, 0);
      EXPECT_LE(b.y2, 476);
    }
    if (k == 1) {
      EXPECT_EQ(img.pixel(319 + 101 - 79, 239 + 44 - 26), standard_rgb[10]);  // the filled body, light green
      int stars = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
          if (img.pixel(x, y) == standard_rgb[14]) {
            ++stars;
            EXPECT_LT(x, 638);
            EXPECT_LT(y, 478);
          }
      // Stars that coincide or lie under the saucer are not counted separately, hence a range and
      // not an exact 300.
      EXPECT_GT(stars, 250);
      EXPECT_LE(stars, 300);
    }
  }
  EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт");
  EXPECT_TRUE(r.sound_log().empty());
}

TEST(FlyingSaucer, without_a_driver_file_it_returns_to_the_menu_at_once) {
  fs::path empty = fs::temp_directory_path() / "pc_no_driver";
  fs::create_directories(empty);
  ProgramRun r = run_program("word_menu/word_menu", {.script = "wait 1500 \"8\" wait 1000 snap menu", .cwd = empty});
  EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт");  // the redrawn menu replaced the message
  // Back in the menu the program waits for a key the script does not have, so the run is stopped
  // with 124. The banner's failure, in contrast, ends the program with 0.
  EXPECT_EQ(r.exit_code, 124);
}

namespace {

// Indexed by the zoom's step number from 1, so entry 0 only fills the place before it. Steps 10
// and 11 share one place.
const std::pair<int, int> zoom_path[12] = {{0, 0},     {275, 215}, {270, 214}, {267, 211}, {252, 203}, {236, 192},
                                          {218, 182}, {198, 171}, {171, 155}, {143, 138}, {88, 106},  {88, 106}};

// The pixels "Windows" lights in the script font at a size and place, as the
// library draws it.
std::vector<bool> word_mask(int x, int y, int size) {
  // The expected picture is drawn by the same library on a machine inside the test process. The
  // comparison therefore checks place and size and does not depend on stored pictures of the font.
  // Its current directory is the program's own folder.
  pc::testing::TestPcOptions o;
  o.config.dos_cwd = fs::path(PC_COLLECTION_DIR) / "word_menu";
  pc::testing::TestPc pc(std::move(o));
  // Driver 0 is Detect in the Graph unit: InitGraph chooses the driver and mode itself and writes
  // them back, so both must be variables.
  pc::Integer d = 0, m = 0;
  pc::graph::InitGraph(d, m, "");
  pc::graph::SetTextStyle(5, 0, static_cast<pc::Word>(size));
  pc::graph::OutTextXY(static_cast<pc::Integer>(x), static_cast<pc::Integer>(y), "Windows");
  std::vector<bool> mask(640 * 480);
  // Only lit or unlit is kept, in row order like mask_of, so masks compare equal whatever colour
  // the frame was drawn in.
  for (int i = 0; i < 640 * 480; ++i) mask[i] = pc.video().page(0)[i] != 0;
  return mask;
}

std::vector<bool> mask_of(const Image& img) {
  std::vector<bool> mask(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) mask[y * 640 + x] = img.pixel(x, y) != 0;
  return mask;
}

}  // namespace

TEST(ZoomBonus, a_cycle_of_20_frames_with_its_places_sizes_and_tones) {
  struct Frame {
    // n picks the place in zoom_path. Going up, the tone is 400 + 4n (n = 2 gives 408); from 11
    // down to 2 it is 400 + n (n = 10 gives 410); the closing n = 1 is back on the first rule with
    // 404.
    int n, size, tone;
  } frames[] = {{2, 2, 408}, {3, 3, 412}, {4, 4, 416}, {5, 5, 420},   {6, 6, 424},   {7, 7, 428},  {8, 8, 432},
                {9, 9, 436}, {10, 10, 440}, {11, 11, 411}, {10, 10, 410}, {9, 9, 409}, {8, 8, 408}, {7, 7, 407},
                {6, 6, 406}, {5, 5, 405}, {4, 4, 404},   {3, 3, 403},   {2, 2, 402},   {1, 1, 404}};
  const std::uint64_t start = 2500;
  std::vector<std::pair<std::uint64_t, std::string>> snaps;
  // The word of frame k is photographed during frame k + 1, where it still stands: for k = 1 that
  // is at 2500 + 2001 + 1000 = 5501 ms, while the first tone already ended at 4500.
  for (int k = 1; k <= 21; ++k) snaps.push_back({start + k * zoom_frame + 1000, "snap z" + std::to_string(k)});
  ProgramRun r = menu(timed("wait 1500 \"0\" wait 1000 \"9\"", 2500, snaps));
  std::vector<std::string> log = r.sound_log();
  // A minimum, not an exact count: the run goes on into the next cycle for z21 and adds further
  // entries.
  ASSERT_GE(log.size(), 40u);
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(log[2 * k], std::to_string(start + k * zoom_frame) + " " + std::to_string(frames[k].tone)) << k + 1;
    EXPECT_EQ(log[2 * k + 1], std::to_string(start + k * zoom_frame + 2000) + " off") << k + 1;
  }
  for (int k = 1; k <= 20; ++k) {
    const Frame& f = frames[k - 1];
    Image img = r.png("z" + std::to_string(k));
    auto [x, y] = zoom_path[f.n];
    EXPECT_EQ(mask_of(img), word_mask(x, y, f.size)) << "frame " << k;
  }
  // Frame 21 begins the next cycle at size 2 at P(2).
  EXPECT_EQ(mask_of(r.png("z21")), word_mask(270, 214, 2));
}

TEST(ZoomBonus, frames_before_any_example_are_light_green) {
  ProgramRun r = menu("wait 1500 \"9\" wait 3000 snap z1");
  Image img = r.png("z1");
  Box b = box_of(img, [](std::uint32_t c) { return c != 0; });
  // Without this an empty box would skip both loops and the colour check would pass with nothing
  // on the screen.
  ASSERT_FALSE(b.empty());
  for (int y = b.y1; y <= b.y2; ++y) {
    for (int x = b.x1; x <= b.x2; ++x) {
      if (img.pixel(x, y) != 0) {
        // An ASSERT stops at the first wrong pixel instead of reporting thousands.
        ASSERT_EQ(img.pixel(x, y), standard_rgb[10]);
      }
    }
  }
}

TEST(HiddenZoom, grows_in_one_place_and_shrinks_along_the_path_with_its_delays) {
  const std::uint64_t start = 2500;
  // Frame k's word shows during frame k + 1; frames last 4500 ms, 2000 at the turn, plus the key poll.
  auto frame_start = [&](int k) {
    std::uint64_t t = start;
    // Only frame 10 is short. Frame 10 starts at 2500 + 9 x 4501 = 43009, frame 11 at 45010 and
    // frame 12 at 49511.
    for (int i = 1; i < k; ++i) t += (i == 10 ? 2000 : 4500) + 1;
    return t;
  };
  ProgramRun r = menu(timed("wait 1500 \"0\" wait 500 \"h\" wait 500 <Space>", 2500,
                            {{frame_start(10) + 1000, "snap h9"}, {frame_start(11) + 1000, "snap h10"},
                             {frame_start(12) + 1000, "snap h11"}, {frame_start(22), "snap end"}}));
  std::vector<std::string> log = r.sound_log();
  ASSERT_GE(log.size(), 40u);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(log[2 * (k - 1)], std::to_string(frame_start(k)) + " 500") << k;
    // The tone lasts the whole delay and stops one millisecond before the next frame, the
    // millisecond of the key poll.
    EXPECT_EQ(log[2 * (k - 1) + 1], std::to_string(frame_start(k + 1) - 1) + " off") << k;
  }
  // The three snapshots on either side of the turn are the same picture, because the word stays at
  // size 10 and at the place shared by steps 10 and 11.
  EXPECT_EQ(mask_of(r.png("h9")), word_mask(88, 106, 10));
  EXPECT_EQ(mask_of(r.png("h10")), word_mask(88, 106, 10));
  EXPECT_EQ(mask_of(r.png("h11")), word_mask(88, 106, 10));
}

TEST(ExampleScreens, without_a_driver_file_they_say_so_and_wait_for_a_key) {
  fs::path empty = fs::temp_directory_path() / "pc_no_driver";
  fs::create_directories(empty);
  for (const char* key : {"\"7\"", "\"9\""}) {
    ProgramRun r = run_program("word_menu/word_menu",
                               {.script = std::string("wait 1500 ") + key + " wait 1000 snap msg <Up> wait 1000 snap menu",
                                .cwd = empty});
    // Written where the menu left the cursor, (38, 25); its line end scrolls it up a row.
    EXPECT_EQ(r.text_at("msg", 38, 24, 41), "Device driver file not found (EGAVGA.DRV)") << key;
    EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт") << key;  // both bytes of the key were taken
  }
}

TEST(RandomWord, the_first_17_seconds_are_blank_then_one_word_at_a_time) {
  // The two snapshots fall 16 and 18 seconds after the key, on either side of the 17 second mark.
  ProgramRun r = menu("wait 1500 \"7\" wait 16000 snap blank wait 2000 snap word");
  EXPECT_TRUE(box_of(r.png("blank"), [](std::uint32_t c) { return c != 0; }).empty());
  Box b = box_of(r.png("word"), [](std::uint32_t c) { return c != 0; });
  ASSERT_FALSE(b.empty());
  // Only the left and top edges are bounded, with some slack beyond column 479 and row 429, so a
  // longer word may extend further right or down.
  EXPECT_LE(b.x1, 479 + 20);
  EXPECT_LE(b.y1, 429 + 40);
}

TEST(WordBanner, the_font_number_decides_what_the_banner_draws) {
  // Frame 3 is the first frame drawn in a visible colour; the word "H" stands at (6, 6).
  struct Case {
    const char* keys;  // from the menu to the word, typed at once
    // Inclusive limits on the height of the lit pixels, which is smaller than the character cell
    // where a letter leaves rows blank.
    int min_height, max_height;
  } cases[] = {
      {"\"50\"", 48, 64},   // the 8x8 font at size 8: 8 x 8 cells of 8 x 8 pixels
      {"\"1\"", 48, 64},
      {"\"510\"", 1, 8},   // no font 10: the 8x8 font at size 1
      {"\"2\"", 1, 8},
      {"\"5a\"", 1, 8},    // 49
      {"\"59\"", 20, 60},  // the european stroke font at size 8
      {"\"3\"", 10, 60},   // script
  };
  for (const Case& c : cases) {
    const std::uint64_t start = 2500;  // the word's Enter
    // The lead ends at 1500 here because its keys are typed at once; the word and its Enter are an
    // event at 2500, from which the frames count. Frame 3 is photographed at 2500 + 2802 + 1050 =
    // 6352 ms.
    ProgramRun r = menu(timed(std::string("wait 1500 ") + c.keys, 1500,
                              {{start, "\"H\\r\""}, {start + 2 * banner_frame + 1050, "snap f3"}}));
    Box b = box_of(r.png("f3"), [](std::uint32_t px) { return px != 0; });
    ASSERT_FALSE(b.empty()) << c.keys;
    int h = b.y2 - b.y1 + 1;
    EXPECT_GE(h, c.min_height) << c.keys;
    EXPECT_LE(h, c.max_height) << c.keys;
    // The tolerance allows for blank columns at the left of the letter, which differ from font to
    // font.
    EXPECT_LE(std::abs(b.x1 - 6), 8) << c.keys;
  }
}
