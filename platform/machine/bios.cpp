/*
 * Puts characters and tones out through the Machine passed in and keeps no state of its own.
 * teletype acts on the control codes itself, hands other bytes to write_char_attr at the shared
 * cursor, and calls scroll_up when a line feed or wrap finds the cursor on the last row. Text
 * modes change cells, graphics modes change pixels of the visual page, one byte each. A path that
 * alters the screen or the cursor ends with touch().
 */
#include "machine/bios.h"

#include <algorithm>
#include <cstring>

#include "machine/fonts.h"
#include "machine/machine.h"

namespace pc::machine::bios {

namespace {

constexpr std::uint32_t k_bell_hz = 896;
constexpr std::uint32_t k_bell_ms = 150;

void draw_glyph(Video& v, int col, int row, std::uint8_t ch, std::uint8_t attr) {
  const ModeInfo& info = v.info();
  const int h = info.cell_height;
  const std::uint8_t* glyph = fonts::glyph(h, ch);
  // CGA keeps two bits of colour, so attr 0x0E draws in colour 2 there. Bit 7 lies outside both
  // masks and never reaches the pixels.
  const std::uint8_t mask = v.mode() == VideoMode::Cga320x200 ? 0x03 : 0x0F;
  const std::uint8_t colour = attr & mask;
  const bool xor_mode = attr & 0x80;
  std::uint8_t* page = v.page(v.visual_page());
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = page + static_cast<std::size_t>(row * h + y) * info.width + col * 8;
    for (int x = 0; x < 8; ++x) {
      bool on = glyph[y] & (0x80 >> x);
      if (xor_mode) {
        // Clear glyph bits leave the screen alone here, so drawing the same glyph twice restores
        // what was under it.
        if (on) p[x] ^= colour;
      } else {
        p[x] = on ? colour : 0;
      }
    }
  }
}

}  // namespace

void write_char_attr(Machine& m, std::uint8_t ch, std::uint8_t attr) {
  Video& v = m.video;
  const ModeInfo& info = v.info();
  if (v.cursor_col < 0 || v.cursor_col >= info.cols || v.cursor_row < 0 || v.cursor_row >= info.rows) return;
  if (info.text) {
    v.cell(v.cursor_col, v.cursor_row) = {ch, attr};
  } else {
    draw_glyph(v, v.cursor_col, v.cursor_row, ch, attr);
  }
  v.touch();
}

void scroll_up(Machine& m, int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  Video& v = m.video;
  const ModeInfo& info = v.info();
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, info.rows - 1);
  right = std::min(right, info.cols - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // With lines equal to the height no row has a source left inside the window, so both branches
  // below blank everything.
  if (lines <= 0 || lines > height) lines = height;
  if (info.text) {
    for (int row = top; row <= bottom; ++row) {
      for (int col = left; col <= right; ++col) {
        // Going from the top down, a source row is read before it is itself overwritten.
        v.cell(col, row) = row + lines <= bottom ? v.cell(col, row + lines) : TextCell{' ', attr};
      }
    }
  } else {
    const int h = info.cell_height;
    std::uint8_t* page = v.page(v.visual_page());
    const std::size_t span = static_cast<std::size_t>(right - left + 1) * 8;
    for (int y = top * h; y < (bottom + 1) * h; ++y) {
      std::uint8_t* dst = page + static_cast<std::size_t>(y) * info.width + left * 8;
      int from = y + lines * h;
      if (from < (bottom + 1) * h) std::memcpy(dst, page + static_cast<std::size_t>(from) * info.width + left * 8, span);
      else std::memset(dst, 0, span);
    }
  }
  v.touch();
}

void teletype(Machine& m, std::uint8_t ch, std::uint8_t colour) {
  Video& v = m.video;
  const ModeInfo& info = v.info();
  switch (ch) {
    case 7: beep(m); return;
    case 8:
      if (v.cursor_col > 0) --v.cursor_col;
      v.touch();
      return;
    case 13:
      v.cursor_col = 0;
      v.touch();
      return;
    case 10: break;
    default:
      if (info.text) {
        std::uint8_t attr = v.cell(v.cursor_col, v.cursor_row).attr;
        write_char_attr(m, ch, attr);
      } else {
        write_char_attr(m, ch, colour);
      }
      // In 80 columns a character at column 79 makes this 80, so the cursor wraps at once and goes
      // on into the line feed code.
      if (++v.cursor_col < info.cols) {
        v.touch();
        return;
      }
      v.cursor_col = 0;
      break;
  }
  // Line feed, or a wrap past the last column.
  if (v.cursor_row + 1 < info.rows) {
    ++v.cursor_row;
  } else {
    // Read before scrolling, so the new blank row takes the attribute at the cursor; after a wrap
    // that is column 0.
    std::uint8_t attr = info.text ? v.cell(v.cursor_col, v.cursor_row).attr : 0;
    scroll_up(m, 0, 0, info.rows - 1, info.cols - 1, 1, attr);
  }
  v.touch();
}

void beep(Machine& m) {
  // A tone the program had playing is put back after the bell.
  std::uint32_t before = m.speaker_hz();
  m.sound(k_bell_hz);
  m.delay(k_bell_ms);
  m.sound(before);
}

}  // namespace pc::machine::bios
