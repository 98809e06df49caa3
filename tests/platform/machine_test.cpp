// The machine: key scripts, headless time, DOS paths, the text snapshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "machine/bios.h"
#include "machine/config.h"
#include "machine/dos.h"
#include "machine/exits.h"
#include "machine/headless.h"
#include "machine/render.h"
#include "machine/script.h"
#include "support/test_pc.h"

using namespace pc::machine;
using pc::testing::TestPc;

// Runs the machine headless and checks what a program on it would see. A script text becomes timed
// events, and a TestPc feeds them to the keyboard as virtual time moves through delays and key
// reads, so no test waits in real time. The rest covers the DOS clock and paths, the sound log,
// the text snapshot, teletype output and the rendered picture. Video tests set a mode first, then
// write cells or pixels and read them back.
TEST(KeyScript, tokens_become_timed_keystrokes_and_snapshots) {
  ParsedScript s = parse_script("\"aЖ\\r\\x03\" <Up> wait 250 <F10> <Alt-Q>\n snap menu.1 wait 5 <Enter>");
  ASSERT_FALSE(s.error);
  // Eight tokens give six events. The quoted string is one event holding four keys, and a wait
  // makes no event of its own but moves the time of what follows it.
  ASSERT_EQ(s.events.size(), 6u);
  EXPECT_EQ(s.events[0].time_ms, 0u);
  ASSERT_EQ(s.events[0].keys.size(), 4u);
  EXPECT_EQ(s.events[0].keys[0].ch, 'a');
  EXPECT_EQ(s.events[0].keys[1].ch, 0x86);  // Ж in code page 866
  EXPECT_EQ(s.events[0].keys[2].ch, 13);
  EXPECT_EQ(s.events[0].keys[3].ch, 3);
  EXPECT_EQ(s.events[1].keys[0].scan, 72);
  EXPECT_EQ(s.events[2].time_ms, 250u);
  EXPECT_EQ(s.events[2].keys[0].scan, 68);
  EXPECT_EQ(s.events[3].keys[0].scan, 16);
  EXPECT_EQ(s.events[4].snap, "menu.1");
  // Waits add up: 250 from the first and 5 from the second. The snapshot between them takes no
  // time.
  EXPECT_EQ(s.events[5].time_ms, 255u);
}

TEST(KeyScript, malformed_tokens_are_refused_by_name) {
  // The second field is the text the error must quote. A word that takes an argument is quoted
  // together with it, so a bare wait comes back as "wait " with an empty argument after the blank.
  struct Case {
    const char* script;
    const char* token;
  } cases[] = {
      {"<Up> <Upp>", "<Upp>"},   {"wait x", "wait x"},       {"wait", "wait "},      {"\"abc", "\"abc"},
      {"\"\\q\"", "\"\\q\""},    {"\"\\x4\"", "\"\\x4\""},   {"snap ../etc", "snap ../etc"},
      {"snap .hidden", "snap .hidden"}, {"hello", "hello"}, {"<F11>", "<F11>"},  {"<Alt-1>", "<Alt-1>"},
      {"\"漢\"", "\"漢\""},
      // A quoted token is named whole, however far its fault lies from its end.
      {"<Esc> \"\\xZZ\" <Enter>", "\"\\xZZ\""}, {"\"a\\\"b\\e\\q c\"", "\"a\\\"b\\e\\q c\""},
      // Tokens that touch.
      {"\"a\"\"b\"", "\"a\"\"b\""},  {"\"x\"<Enter>", "\"x\"<Enter>"}, {"<Enter>\"x\"", "<Enter>\"x\""},
      {"wait 5\"a\"", "wait 5\"a\""},
      // Control bytes are shown escaped, a long token cut.
      {"<Up\x1b[2J>", "<Up\\x1B[2J>"},
  };
  for (const Case& c : cases) {
    ParsedScript s = parse_script(c.script);
    // This must be an ASSERT, since the next line reads through the optional error and needs it to
    // be set.
    ASSERT_TRUE(s.error) << c.script;
    EXPECT_EQ(s.error->token, c.token) << c.script;
  }
}

TEST(KeyScript, a_long_bad_token_is_cut_in_the_message) {
  ParsedScript s = parse_script("\"" + std::string(5000, 'a') + "\\q\"");
  ASSERT_TRUE(s.error);
  // The cut keeps 80 characters, here the opening quote and 79 letters, and puts three dots after
  // them. The fault lies far beyond the cut, yet the token is still shown from its start.
  EXPECT_EQ(s.error->token, "\"" + std::string(79, 'a') + "...");
}

TEST(KeyScript, blanks_of_every_kind_separate_tokens) {
  // Tab, carriage return with line feed, and a lone line feed each stand between two tokens here.
  // Without any blank the same tokens would be refused as touching.
  ParsedScript s = parse_script("\"a\"\t\"b\"\r\n<Enter>\n\"c\"");
  ASSERT_FALSE(s.error);
  EXPECT_EQ(s.events.size(), 4u);
}

TEST(HeadlessTime, a_delay_takes_the_tokens_before_its_end_and_leaves_the_one_at_its_end) {
  // The second wait counts from the first, so "b" is due at 400 + 600 = 1000, exactly when the
  // delay below ends.
  TestPc pc({.script = "wait 400 \"a\" wait 600 \"b\""});
  Machine& m = pc.machine();
  m.delay(1000);
  EXPECT_EQ(m.keyboard.size(), 1u);  // "a" at 400; "b" at exactly 1000 waits
  // Asking for a key takes in whatever is due by now. That brings in "b" without moving the clock,
  // as the two checks below show.
  EXPECT_TRUE(m.key_available());
  EXPECT_EQ(m.keyboard.size(), 2u);
  EXPECT_EQ(m.now_ms(), 1000u);
}

TEST(HeadlessTime, a_key_read_moves_time_on_to_the_next_key) {
  TestPc pc({.script = "wait 5000 \"z\""});
  // With the keyboard empty, the read jumps straight to the time of the next scripted key instead
  // of waiting for it.
  EXPECT_EQ(pc.machine().read_key().ch, 'z');
  EXPECT_EQ(pc.machine().now_ms(), 5000u);
}

TEST(HeadlessTime, the_run_stops_when_the_script_is_used_up_and_a_key_is_awaited) {
  TestPc pc({.script = "\"a\""});
  EXPECT_EQ(pc.machine().read_key().ch, 'a');
  // No key can ever arrive now, so the read throws where it would otherwise wait for ever.
  EXPECT_THROW(pc.machine().read_key(), RunStopped);
}

TEST(HeadlessTime, the_run_stops_past_the_time_limit) {
  TestPc pc({.config = {.limit_ms = 2500}});
  pc.machine().delay(2000);
  // The delay would end at 3000, past the limit of 2500. The clock stops at the limit itself, not
  // at the end of the delay that was asked for.
  EXPECT_THROW(pc.machine().delay(1000), RunStopped);
  EXPECT_EQ(pc.machine().now_ms(), 2500u);
}

TEST(HeadlessInput, keys_beyond_the_keyboard_buffer_wait_in_the_script) {
  // More keys than the buffer holds, all in one quoted token, so the token has to be taken in by
  // parts.
  const std::size_t typed = Keyboard::capacity + 904;
  TestPc pc({.script = "\"" + std::string(typed, 'x') + "\" <Enter> wait 10 \"y\""});
  Machine& m = pc.machine();
  EXPECT_TRUE(m.key_available());
  EXPECT_EQ(m.keyboard.size(), Keyboard::capacity);
  // Each read makes room for a further key from the script. The size is checked every time round,
  // so a refill that overshoots shows at the key where it happens.
  for (std::size_t i = 0; i < typed; ++i) {
    ASSERT_EQ(m.read_key().ch, 'x') << i;
    ASSERT_LE(m.keyboard.size(), Keyboard::capacity);
  }
  EXPECT_EQ(m.read_key().ch, 13);
  EXPECT_EQ(m.now_ms(), 0u);  // the keys came in as the program read, at their own time
  EXPECT_EQ(m.read_key().ch, 'y');
  EXPECT_EQ(m.now_ms(), 10u);
  // The throw proves that nothing was delivered twice: a surplus key would be returned here
  // instead.
  EXPECT_THROW(m.read_key(), RunStopped);
}

TEST(HeadlessInput, a_typed_line_longer_than_the_buffer_keeps_its_enter) {
  // The carriage return goes into the script as a raw byte between the quotes, not as the script's
  // own \r escape. It lies beyond the buffer's capacity, so the line can end only if the held-back
  // keys still arrive.
  TestPc pc({.script = "\"" + std::string(Keyboard::capacity, ' ') + "42\r\""});
  dos::LineRead line = dos::read_keyboard_line(pc.machine(), [](std::uint8_t) {});
  EXPECT_FALSE(line.end_of_input);
  EXPECT_EQ(line.text, std::string(127, ' '));  // the DOS line holds 127 characters
  // The 42 and the Enter did not fit the DOS line but were still read. Had they been left behind,
  // this read would return one of them.
  EXPECT_THROW(pc.machine().read_key(), RunStopped);
}

TEST(HeadlessInput, keys_waiting_for_room_hold_back_later_tokens_but_not_time) {
  // One key more than the buffer holds, so the last x has to wait, and "z" behind it must not
  // overtake it.
  TestPc pc({.script = "\"" + std::string(Keyboard::capacity + 1, 'x') + "\" wait 5 \"z\""});
  Machine& m = pc.machine();
  m.delay(100);
  EXPECT_EQ(m.now_ms(), 100u);
  EXPECT_EQ(m.keyboard.size(), Keyboard::capacity);
  // The bound is inclusive, so this reads capacity + 1 keys, the held-back one among them.
  for (std::size_t i = 0; i <= Keyboard::capacity; ++i) ASSERT_EQ(m.read_key().ch, 'x');
  EXPECT_EQ(m.read_key().ch, 'z');
  // "z" was due at 5, long past when it finally comes in, so reading it leaves the clock at 100.
  EXPECT_EQ(m.now_ms(), 100u);
}

TEST(HeadlessTime, the_dos_clock_runs_from_its_start_in_virtual_time) {
  // The start is half a second before midnight. Adding 1234 ms gives 24:00:00.734, which wraps to
  // 00:00:00, and the hundredths are cut to 73, not rounded.
  TestPc pc({.config = {.clock_start = {23, 59, 59, 50}}});
  pc.machine().delay(1234);
  TimeOfDay t = pc.machine().time_of_day();
  EXPECT_EQ(t.hour, 0);  // past midnight
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 73);
}

TEST(HeadlessTime, the_speaker_is_logged_with_its_times) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "pc_sound_log_test";
  // The directory name is fixed, so files left by an interrupted run are removed before they can
  // satisfy the checks below.
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The inner block destroys the TestPc before the log is opened for reading.
    TestPc pc({.config = {.snap_dir = dir}});
    pc.machine().sound(1000);
    pc.machine().delay(700);
    pc.machine().sound(1000);  // no change
    pc.machine().sound(0);
    pc.machine().frontend().program_ended(EndKind::Halted, 0, "");
  }
  std::ifstream log(dir / "sound.log");
  std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // A line holds the virtual time and the frequency, or "off" for 0. Repeating the frequency that
  // already sounds adds no line.
  EXPECT_EQ(all, "0 1000\n700 off\n");
  EXPECT_TRUE(fs::exists(dir / "final.png"));
  EXPECT_TRUE(fs::exists(dir / "final.txt"));
  fs::remove_all(dir);
}

TEST(ClockSetting, parses_hours_minutes_seconds_and_hundredths) {
  // The time in t counts only where ok is true. The refused texts include blanks, signs and single
  // digits, which a lenient scan would let through. Hundredths may be left out, but when given
  // they need two digits.
  struct Case {
    const char* text;
    bool ok;
    TimeOfDay t;
  } cases[] = {
      {"09:05:07.03", true, {9, 5, 7, 3}}, {"14:30:45.67", true, {14, 30, 45, 67}}, {"12:00:00", true, {12, 0, 0, 0}},
      {"23:59:59.99", true, {23, 59, 59, 99}},
      {"24:00:00.00", false, {}},          {"12:60:00", false, {}},              {"12:00:00.5", false, {}},
      {"noon", false, {}},                 {"12:00:00.00x", false, {}},          {"0:0:0", false, {}},
      {" 1 : 2 : 3 . 45", false, {}},      {"+1:+2:+3.45", false, {}},           {"01:02:03.4 ", false, {}},
      {" 01:02:03.45", false, {}},         {"-1:00:00.00", false, {}},           {"01-02-03.45", false, {}},
      {"01:02:03,45", false, {}},          {"", false, {}},
  };
  for (const Case& c : cases) {
    // A fresh value for each case, so that a result left from the case before cannot pass for this
    // one.
    TimeOfDay t;
    EXPECT_EQ(parse_clock(c.text, t), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(t.hour, c.t.hour);
      EXPECT_EQ(t.minute, c.t.minute);
      EXPECT_EQ(t.second, c.t.second);
      EXPECT_EQ(t.hundredths, c.t.hundredths);
    }
  }
}

TEST(DosPaths, resolve_with_either_separator_in_any_case_and_stay_on_their_drive) {
  namespace fs = std::filesystem;
  // The tree holds three places a path may lead to: the working directory's neighbour, a drive
  // below drives_root, and a directory given to one drive letter. Host names differ in case from
  // many of the DOS paths, so a plain join would miss them on a case-sensitive file system.
  fs::path root = fs::temp_directory_path() / "pc_dos_paths_test";
  fs::remove_all(root);
  fs::create_directories(root / "collection" / "exercises");
  fs::create_directories(root / "collection" / "gfx");
  fs::create_directories(root / "collection" / "drives" / "c" / "PC" / "GFX");
  fs::create_directories(root / "elsewhere");
  // Each stream is a temporary that is closed at the end of its statement, so the file is complete
  // before any path is resolved.
  std::ofstream(root / "collection" / "gfx" / "EGAVGA.DRV") << "x";
  std::ofstream(root / "collection" / "drives" / "c" / "PC" / "GFX" / "EGAVGA.DRV") << "x";
  std::ofstream(root / "elsewhere" / "SYSV.CHR") << "x";

  MachineConfig cfg;
  cfg.dos_cwd = root / "collection" / "exercises";
  // Drive C: is found here as the subdirectory "c", while A: is mapped directly by the next line.
  cfg.drives_root = root / "collection" / "drives";
  cfg.drives['A'] = root / "elsewhere";
  TestPc pc({.config = cfg});
  const Machine& m = pc.machine();
  struct Case {
    const char* dos;
    fs::path host;
  } cases[] = {
      {"..\\gfx\\EGAVGA.DRV", root / "collection" / "gfx" / "EGAVGA.DRV"},
      {"../GFX/egavga.drv", root / "collection" / "gfx" / "EGAVGA.DRV"},
      {"c:\\pc\\gfx\\EGAVGA.DRV", root / "collection" / "drives" / "c" / "PC" / "GFX" / "EGAVGA.DRV"},
      {"C:/PC/Gfx/EgaVga.Drv", root / "collection" / "drives" / "c" / "PC" / "GFX" / "EGAVGA.DRV"},
      {"c:\\..\\..\\PC\\GFX\\EGAVGA.DRV", root / "collection" / "drives" / "c" / "PC" / "GFX" / "EGAVGA.DRV"},
      {"a:\\work\\..\\sysv.chr", root / "elsewhere" / "SYSV.CHR"},
  };
  // Surplus ".." steps stop at the drive's root, so c:\..\..\PC means C:\PC. In
  // a:\work\..\sysv.chr the directory work does not exist, and the ".." simply cancels it. Both
  // sides are normalised so that only the place is compared, not its spelling.
  for (const Case& c : cases) EXPECT_EQ(dos::resolve_path(m, c.dos).lexically_normal(), c.host.lexically_normal()) << c.dos;
  fs::remove_all(root);
}

TEST(TextSnapshot, shows_control_bytes_as_their_glyphs) {
  TestPc pc;
  Video& v = pc.video();
  // A cell is the character and then its attribute. Character 3 is a control byte with a heart as
  // its glyph, 0x80 is the Cyrillic А, and 0 shows as a blank.
  v.cell(0, 0) = {3, 0x03};
  v.cell(1, 0) = {0x80, 0x8D};
  v.cell(2, 0) = {0, 0x07};
  std::string text = screen_text(v);
  // The length is taken from the expected string because the glyphs need several bytes each in the
  // snapshot.
  EXPECT_EQ(text.substr(0, std::string("♥А ").size()), "♥А ");
  std::string attrs = screen_attributes(v);
  // Each cell takes two hex digits and a blank, so three cells are nine characters.
  EXPECT_EQ(attrs.substr(0, 9), "03 8D 07 ");
  // One line end for each of the 25 rows, the last one included.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

TEST(Teletype, in_a_graphics_mode_draws_glyphs_in_the_mode_cell) {
  TestPc pc;
  Video& v = pc.video();
  v.set_mode(VideoMode::Ega640x350);
  bios::teletype(pc.machine(), 0xDB, 14);  // a full block: 8 x 14 pixels
  EXPECT_EQ(v.cursor_col, 1);
  // The page holds one byte a pixel. The checks take the first and last pixel of the 8 x 14 cell,
  // then the first pixel below it and the first to its right.
  const std::uint8_t* p = v.page(0);
  EXPECT_EQ(p[0], 14);
  EXPECT_EQ(p[13 * 640 + 7], 14);
  EXPECT_EQ(p[14 * 640], 0);
  EXPECT_EQ(p[8], 0);
}

// Each mode's BIOS character cells and picture: the teletype wraps after the
// mode's last column and scrolls at its last row, drawing in its cell size.
TEST(BiosGeometry, teletype_wraps_and_scrolls_in_the_cells_of_each_mode) {
  struct Case {
    VideoMode mode;
    int width, height, cols, rows, cell_height;
  } cases[] = {
      {VideoMode::Text80x25, 640, 400, 80, 25, 16},
      {VideoMode::Vga640x480, 640, 480, 80, 30, 16},
      {VideoMode::Ega640x350, 640, 350, 80, 25, 14},
      {VideoMode::Cga320x200, 320, 200, 40, 25, 8},
  };
  constexpr std::uint8_t block = 0xDB;
  for (const Case& c : cases) {
    TestPc pc;
    Video& v = pc.video();
    v.set_mode(c.mode);
    const ModeInfo& info = v.info();
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.cols, c.cols);
    EXPECT_EQ(info.rows, c.rows);
    EXPECT_EQ(info.cell_height, c.cell_height);
    // A block in the top cell of the last column, then the last cell of the screen.
    const auto lit = [&](int col, int row) {
      // Text modes have cells to look at. In graphics modes the bottom right pixel of the cell
      // stands for it: for column 39, row 0 at 320 x 200 that is row 7, x 319. A cell height that
      // is wrong would leave this pixel dark or light the wrong row.
      if (info.text) return v.cell(col, row).ch == block;
      return v.page(0)[static_cast<std::size_t>(row * c.cell_height + c.cell_height - 1) * c.width + col * 8 + 7] != 0;
    };
    // The first block goes to row 1, so that the scroll caused by the second has a visible mark to
    // move into row 0.
    v.cursor_col = c.cols - 1;
    v.cursor_row = 1;
    bios::teletype(pc.machine(), block, 2);
    EXPECT_EQ(v.cursor_col, 0);
    EXPECT_EQ(v.cursor_row, 2);
    // Writing in the last cell wraps the column and would leave the screen, so the picture moves
    // up and the cursor stays on the last row.
    v.cursor_col = c.cols - 1;
    v.cursor_row = c.rows - 1;
    bios::teletype(pc.machine(), block, 2);
    EXPECT_EQ(v.cursor_col, 0);
    EXPECT_EQ(v.cursor_row, c.rows - 1);
    EXPECT_TRUE(lit(c.cols - 1, 0)) << c.cols << " x " << c.rows;  // scrolled up by one row
    EXPECT_FALSE(lit(c.cols - 1, 1));
    EXPECT_TRUE(lit(c.cols - 1, c.rows - 2));
    // The row that scrolls in must be blank, although a block was drawn there just before.
    EXPECT_FALSE(lit(c.cols - 1, c.rows - 1));
  }
}

TEST(CgaScreen, shows_black_green_red_and_brown_at_320_by_200) {
  TestPc pc;
  Video& v = pc.video();
  v.set_mode(VideoMode::Cga320x200);
  EXPECT_EQ(v.page_count(), 1);
  for (int i = 0; i < 4; ++i) v.page(0)[i] = static_cast<std::uint8_t>(i);
  // The last pixel of the page, index 63,999, shows that the whole picture is converted and not
  // just its first row.
  v.page(0)[320 * 200 - 1] = 3;
  Frame frame;
  render(v, BlinkPhase{}, frame);
  // These are ASSERTs because the lambda below indexes the frame without a bounds check.
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 200);
  const std::uint32_t expected[] = {0x000000, 0x00AA00, 0xAA0000, 0xAA5500};
  // Packs three bytes into 0xRRGGBB, so AA 55 00 becomes 0xAA5500.
  const auto rgb = [&](std::size_t i) {
    const std::uint8_t* p = frame.rgb.data() + i * 3;
    return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  };
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rgb(i), expected[i]) << i;
  EXPECT_EQ(rgb(320 * 200 - 1), 0xAA5500u);
  // Back to the text screen through the same mode switch.
  v.set_mode(VideoMode::Text80x25);
  // The same frame is used again, so render has to give it the new size.
  render(v, BlinkPhase{}, frame);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 400);
}
