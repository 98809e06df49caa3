// The console library. Its window is the whole 80 x 25 text screen. Output
// with DirectVideo on writes (character, attribute) cells into text memory;
// with it off it goes through the BIOS character services, which on a
// graphics screen draw the glyphs there, wrapping and scrolling in the BIOS
// cells of the mode (40 x 25 on CGA, 80 x 30 on VGA 640 x 480, ...). The line
// input echoes through the BIOS in either case.
#include "crt/crt.h"

#include "machine/bios.h"
#include "machine/dos.h"
#include "pc/crt.h"
#include "system/pc.h"

namespace pc::crt {

namespace {

constexpr int k_cols = 80, k_rows = 25;

State& state() { return the_pc().crt; }
machine::Video& video() { return the_machine().video; }

enum class Path { Direct, Bios };

struct Cells {
  int cols, rows;
};

// Where output wraps and scrolls: text memory written directly, or the BIOS
// cells of the mode shown.
Cells cells_of(Path path) {
  if (path == Path::Direct) return {k_cols, k_rows};
  const machine::ModeInfo& info = video().info();
  return {info.cols, info.rows};
}

void scroll_window(Path path, Cells cells) {
  if (path == Path::Bios) {
    machine::bios::scroll_up(the_machine(), 0, 0, cells.rows - 1, cells.cols - 1, 1, state().text_attr);
    return;
  }
  machine::Video& v = video();
  for (int row = 0; row + 1 < k_rows; ++row)
    for (int col = 0; col < k_cols; ++col) v.cell(col, row) = v.cell(col, row + 1);
  for (int col = 0; col < k_cols; ++col) v.cell(col, k_rows - 1) = {' ', state().text_attr};
  v.touch();
}

// A cursor below the last row (left there by output in a taller mode)
// scrolls from the last row.
void new_line(Path path, Cells cells) {
  machine::Video& v = video();
  if (v.cursor_row + 1 < cells.rows) {
    ++v.cursor_row;
    return;
  }
  v.cursor_row = cells.rows - 1;
  scroll_window(path, cells);
}

// One byte of output at the cursor: bell, backspace, line feed and carriage
// return act; every other byte shows as its glyph.
void put(std::uint8_t ch, Path path) {
  machine::Video& v = video();
  const Cells cells = cells_of(path);
  switch (ch) {
    case 7: machine::bios::beep(the_machine()); return;
    case 8:
      if (v.cursor_col > 0) --v.cursor_col;
      break;
    case 10: new_line(path, cells); break;
    case 13: v.cursor_col = 0; break;
    default:
      if (path == Path::Bios) {
        machine::bios::write_char_attr(the_machine(), ch, state().text_attr);
      } else if (v.cursor_col < k_cols && v.cursor_row < k_rows) {
        v.cell(v.cursor_col, v.cursor_row) = {ch, state().text_attr};
      }
      if (++v.cursor_col >= cells.cols) {
        v.cursor_col = 0;
        new_line(path, cells);
      }
      break;
  }
  v.touch();
}

}  // namespace

void CrtDevice::write(std::string_view bytes) {
  Path path = state().direct_video ? Path::Direct : Path::Bios;
  for (char c : bytes) put(static_cast<std::uint8_t>(c), path);
}

machine::dos::LineRead CrtDevice::read_line() {
  return machine::dos::read_keyboard_line(the_machine(), [](std::uint8_t c) { put(c, Path::Bios); });
}

void start() {
  State& s = state();
  machine::Video& v = video();
  s.text_attr = v.cell(v.cursor_col, v.cursor_row).attr & 0x7F;
  s.direct_video = true;
  s.pending_scan = -1;
  the_pc().rtl.output = &s.device;
  the_pc().rtl.input = &s.device;
}

void ClrScr() {
  const Cells cells = cells_of(Path::Bios);
  machine::bios::scroll_up(the_machine(), 0, 0, cells.rows - 1, cells.cols - 1, 0, state().text_attr);
  video().cursor_col = 0;
  video().cursor_row = 0;
}

void ClrEol() {
  machine::Video& v = video();
  machine::bios::scroll_up(the_machine(), v.cursor_row, v.cursor_col, v.cursor_row, k_cols - 1, 0, state().text_attr);
}

void GotoXY(Byte x, Byte y) {
  if (x < 1 || x > k_cols || y < 1 || y > k_rows) return;
  video().cursor_col = x - 1;
  video().cursor_row = y - 1;
  video().touch();
}

Byte WhereX() { return static_cast<Byte>(video().cursor_col + 1); }
Byte WhereY() { return static_cast<Byte>(video().cursor_row + 1); }

void TextColor(Byte colour) {
  if (colour > 15) colour = (colour & 0x0F) | 0x80;
  state().text_attr = static_cast<std::uint8_t>((state().text_attr & 0x70) | colour);
}

void TextBackground(Byte colour) {
  state().text_attr = static_cast<std::uint8_t>((state().text_attr & 0x8F) | ((colour & 0x07) << 4));
}

Boolean KeyPressed() {
  if (state().pending_scan >= 0) return true;
  return the_machine().key_available();
}

Char ReadKey() {
  State& s = state();
  if (s.pending_scan >= 0) {
    Char c = static_cast<Char>(s.pending_scan);
    s.pending_scan = -1;
    return c;
  }
  machine::Keystroke k = the_machine().read_key();
  if (k.extended()) s.pending_scan = k.scan;
  return static_cast<Char>(k.ch);
}

void Delay(Word ms) { the_machine().delay(ms); }
void Sound(Word hz) { the_machine().sound(hz); }
void NoSound() { the_machine().sound(0); }

const DirectVideoVariable& DirectVideoVariable::operator=(Boolean on) const {
  state().direct_video = on;
  return *this;
}

DirectVideoVariable::operator Boolean() const { return state().direct_video; }

}  // namespace pc::crt
