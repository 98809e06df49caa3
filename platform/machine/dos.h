// The DOS services the run-time and the libraries use: standard input and
// output (the host's streams when redirected, else the keyboard and the
// screen), the keyboard line input with its echo, and the host file behind a
// DOS path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pc::machine {

class Machine;

namespace dos {

// Standard output: the host's stdout when redirected, else the screen through
// the BIOS teletype (drawn in light grey on a graphics screen).
void write_stdout(Machine& m, std::string_view bytes);

struct LineRead {
  std::string text;           // without the line end
  bool end_of_input = false;  // Ctrl+Z typed, or the end of a redirected input
  std::string read_error;     // reading the redirected input failed: why
};

// One line typed at the keyboard. Every stored character is echoed through
// `echo`; Backspace takes the last character back (echoing backspace, blank,
// backspace), Enter ends the line (echoing carriage return and line feed),
// Ctrl+Z ends the input, Ctrl+C breaks off the program. Extended keys and
// other control characters are not stored. At most `max` characters.
using Echo = std::function<void(std::uint8_t)>;
LineRead read_keyboard_line(Machine& m, const Echo& echo, std::size_t max = 127);

// One line of standard input: the host's stdin when redirected (a line ends
// at LF, a CR before it is dropped; Ctrl+Z or the end of the file ends the
// input; a failed read ends it too, and says why; of a line longer than
// 1 MiB the rest is dropped), else the keyboard with the BIOS teletype echo.
LineRead read_stdin_line(Machine& m);

// The host path of a DOS path: "c:\PC\GFX\EGAVGA.DRV", "..\gfx", "e:/pc/gfx".
// Both separators are accepted and names match in any case. A drive letter
// maps to its folder (configured, or drives_root/<letter>); ".." never leaves
// a drive's root. A path without a drive starts at the DOS current directory.
std::filesystem::path resolve_path(const Machine& m, std::string_view dos_path);

}  // namespace dos
}  // namespace pc::machine
