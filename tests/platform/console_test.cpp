// The console library: output with wrap and scroll, control characters,
// colours, the keyboard and the line input.
#include <gtest/gtest.h>

#include "machine/video.h"
#include "pc/crt.h"
#include "pc/system.h"
#include "support/test_pc.h"

using namespace pc;
using namespace pc::crt;
using namespace pc::system;
using pc::testing::TestPc;
using pc::testing::Units;

// Each test builds its own TestPc, so the screen, the cursor and the virtual clock start afresh;
// the free console functions then act on that PC.
TEST(Console, output_wraps_after_column_80_and_scrolls_at_the_last_row) {
  TestPc pc({.units = Units::Crt});
  GotoXY(1, 1);
  Write("top");
  GotoXY(79, 25);
  // "a" takes column 79 and "b" column 80. The wrap from the last row scrolls the screen, which
  // moves "ab" up to row 24, and "c" opens the new row 25, leaving the cursor in column 2.
  Write("abc");
  EXPECT_EQ(pc.row_text(24).substr(78), "ab");
  EXPECT_EQ(pc.row_text(25).substr(0, 1), "c");
  EXPECT_EQ(pc.row_text(1).substr(0, 3), "   ");  // "top" scrolled off
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 25);
}

TEST(Console, the_last_cell_of_row_24_moves_the_cursor_to_row_25_without_scrolling) {
  TestPc pc({.units = Units::Crt});
  Write("top");
  GotoXY(80, 24);
  // The wrap happens as soon as column 80 is filled, not at the next character. Only a wrap out of
  // row 25 scrolls, so "top" stays on row 1.
  Write('x');
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 25);
  EXPECT_EQ(pc.row_text(1).substr(0, 3), "top");
  EXPECT_EQ(pc.char_at(80, 24), 'x');
}

TEST(Console, bell_backspace_line_feed_and_carriage_return_act) {
  TestPc pc({.units = Units::Crt});
  GotoXY(10, 5);
  // The literal is split because "\x08c" would be read as one hexadecimal escape. Backspace only
  // moves the cursor from 12 to 11, and "c" then overwrites the "b".
  Write("ab\x08" "c");
  EXPECT_EQ(pc.row_text(5).substr(9, 3), "ac ");
  EXPECT_EQ(WhereX(), 12);
  // A line feed keeps the column and a carriage return keeps the row; neither does the other's
  // work.
  Write('\n');
  EXPECT_EQ(WhereX(), 12);
  EXPECT_EQ(WhereY(), 6);
  Write('\r');
  EXPECT_EQ(WhereX(), 1);
  std::uint64_t before = pc.machine().now_ms();
  Write('\x07');
  EXPECT_GT(pc.machine().now_ms(), before);  // the tone takes its time
  EXPECT_EQ(pc.machine().speaker_hz(), 0u);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(pc.row_text(6).substr(0, 3), "   ");
}

TEST(Console, text_colours_above_15_blink_and_backgrounds_keep_three_bits) {
  TestPc pc({.units = Units::Crt});
  // The attribute holds the foreground in bits 0 to 3, the background in bits 4 to 6 and blink in
  // bit 7. So 20 (16 + 4) becomes 0x84, and background 8 loses its fourth bit and becomes 0.
  struct Case {
    int foreground, background;
    std::uint8_t attr;
  } cases[] = {
      {13, 0, 0x0D}, {13 + 128, 0, 0x8D}, {20, 0, 0x84}, {7, 8, 0x07}, {3, 6, 0x63}, {15, 15, 0x7F}, {255, 1, 0x9F},
  };
  for (const Case& c : cases) {
    TextColor(static_cast<Byte>(c.foreground));
    TextBackground(static_cast<Byte>(c.background));
    GotoXY(1, 1);
    Write('*');
    EXPECT_EQ(pc.attr_at(1, 1), c.attr) << c.foreground << " on " << c.background;
  }
}

TEST(Console, clrscr_uses_the_attribute_found_under_the_cursor_without_blink) {
  TestPc pc;  // the console library not started yet
  // The video cursor and cells count from 0. They are set before the library starts so that it
  // finds this attribute: 0x9E without the blink bit 0x80 is 0x1E.
  pc.video().cursor_col = 4;
  pc.video().cursor_row = 2;
  pc.video().cell(4, 2).attr = 0x9E;  // blinking yellow on blue
  crt::start();
  ClrScr();
  EXPECT_EQ(pc.attr_at(1, 1), 0x1E);
  EXPECT_EQ(pc.attr_at(80, 25), 0x1E);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  // Colours chosen by the program replace the attribute that was found, and the next clear fills
  // with them.
  TextColor(7);
  TextBackground(0);
  ClrScr();
  EXPECT_EQ(pc.attr_at(40, 12), 0x07);
}

TEST(Console, gotoxy_off_the_screen_is_ignored) {
  TestPc pc({.units = Units::Crt});
  GotoXY(5, 6);
  // Each of these calls breaks one bound: column 81, row 26, column 0. The whole call is dropped,
  // not clamped, so the valid half does not move the cursor either.
  GotoXY(81, 1);
  GotoXY(1, 26);
  GotoXY(0, 3);
  EXPECT_EQ(WhereX(), 5);
  EXPECT_EQ(WhereY(), 6);
}

TEST(Console, an_extended_key_reads_as_zero_then_its_scan_code) {
  TestPc pc({.script = "<Up> <F9> <Alt-D> \"a\"", .units = Units::Crt});
  const int expected[] = {0, 72, 0, 67, 0, 32, 'a'};
  for (int e : expected) {
    // The check before each read matters between the two halves of an extended key: after the
    // zero, the scan code still counts as a waiting key.
    ASSERT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), e);
  }
}

TEST(Console, keypressed_never_consumes_a_key) {
  TestPc pc({.script = "\"q\"", .units = Units::Crt});
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'q');
}

TEST(Console, polling_without_a_key_moves_virtual_time_on_by_a_millisecond) {
  TestPc pc({.script = "wait 3 \"k\"", .units = Units::Crt});
  // The loop ends only because a poll that finds nothing advances the clock; three such polls
  // reach the scripted 3 ms.
  int polls = 0;
  while (!KeyPressed()) ++polls;
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(pc.machine().now_ms(), 3u);
}

TEST(Console, line_input_echoes_and_backspace_edits) {
  TestPc pc({.script = "\"12\\b3 x\\r\"", .units = Units::Crt});
  GotoXY(3, 4);
  Integer n = 0;
  // The edited line is "13 x". The number ends at the blank and ReadLn drops the rest, but the
  // echo, begun at column 3, shows it all.
  ReadLn(n);
  EXPECT_EQ(n, 13);
  EXPECT_EQ(pc.row_text(4).substr(0, 8), "  13 x  ");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 5);
}

TEST(Console, bios_output_matches_direct_output_in_text_mode) {
  TestPc pc({.units = Units::Crt});
  TextColor(14);
  Write("direct");
  DirectVideo = false;
  EXPECT_FALSE(DirectVideo);
  Write(" bios");
  EXPECT_EQ(pc.row_text(1).substr(0, 11), "direct bios");
  // Column 10 is the "o" of " bios", so this checks that the second output path uses the same text
  // colour.
  EXPECT_EQ(pc.attr_at(10, 1), 0x0E);
}

TEST(Console, sound_and_delay_reach_the_speaker_and_the_clock) {
  TestPc pc({.units = Units::Crt});
  Sound(1000);
  Delay(700);
  NoSound();
  EXPECT_EQ(pc.machine().now_ms(), 700u);
  EXPECT_EQ(pc.machine().speaker_hz(), 0u);
}

// The echo goes through the BIOS, so it wraps and scrolls in the BIOS cells
// of the mode shown: 40 x 25 on CGA, 80 x 30 on VGA, 80 x 25 on EGA and text.
TEST(Console, line_input_echo_wraps_and_scrolls_in_the_bios_cells_of_each_mode) {
  using machine::VideoMode;
  struct Case {
    VideoMode mode;
    int cols, rows;
  } cases[] = {
      {VideoMode::Text80x25, 80, 25},
      {VideoMode::Vga640x480, 80, 30},
      {VideoMode::Ega640x350, 80, 25},
      {VideoMode::Cga320x200, 40, 25},
  };
  for (const Case& c : cases) {
    TestPc pc({.script = "\"\\xDB\\xDB\\xDB\\r\"", .units = Units::Crt});
    machine::Video& v = pc.video();
    v.set_mode(c.mode);
    const machine::ModeInfo& info = v.info();
    // Tells whether a full block stands in a cell counted from 0. On a graphics screen it samples
    // the last pixel of the cell's bottom line, which a full block always lights.
    const auto lit = [&](int col, int row) {
      if (info.text) return v.cell(col, row).ch == 0xDB;
      const int h = info.cell_height;
      return v.page(0)[static_cast<std::size_t>(row * h + h - 1) * info.width + col * 8 + 7] != 0;
    };
    // With 80 x 25 cells, the blocks land in columns 78 and 79 of row 24, and the third in column
    // 0 after a scroll. Enter scrolls again, so they end in rows 22 and 23.
    v.cursor_col = c.cols - 2;
    v.cursor_row = c.rows - 1;
    ReadLn();
    // Two blocks end the last row, the third wraps to a new row, Enter scrolls once more.
    EXPECT_TRUE(lit(c.cols - 2, c.rows - 3)) << c.cols << " x " << c.rows;
    EXPECT_TRUE(lit(c.cols - 1, c.rows - 3));
    EXPECT_TRUE(lit(0, c.rows - 2));
    EXPECT_FALSE(lit(1, c.rows - 2));
    EXPECT_FALSE(lit(c.cols - 1, c.rows - 1));
    EXPECT_EQ(v.cursor_col, 0);
    EXPECT_EQ(v.cursor_row, c.rows - 1);
  }
}

TEST(Console, clrscr_on_a_graphics_screen_clears_all_of_its_bios_rows) {
  TestPc pc({.units = Units::Crt});
  machine::Video& v = pc.video();
  v.set_mode(machine::VideoMode::Vga640x480);
  v.page(0)[479 * 640 + 639] = 14;
  ClrScr();
  EXPECT_EQ(v.page(0)[479 * 640 + 639], 0);
}
