// Key scripts for headless runs. A script is a list of tokens separated by
// blanks or line ends:
//
//   "text"       these characters are typed (UTF-8 in the script, code page
//                866 bytes to the program); escapes \r Enter, \e Esc, \t, \b,
//                \\, \" and \xNN for any byte
//   <Enter> <Esc> <Space> <Tab> <Backspace> <Up> <Down> <Left> <Right>
//   <Home> <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F10> <Alt-A>..<Alt-Z>
//                one key, as the keyboard buffer holds it
//   wait N       the tokens after it arrive N ms of virtual time later
//   snap NAME    write snapshots NAME.png (and .txt/.attr in text mode);
//                NAME is letters, digits, '_', '-' and '.', not starting with '.'
//
// Parsing turns the script into events stamped with their virtual time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace pc::machine {

struct ScriptEvent {
  std::uint64_t time_ms = 0;
  std::vector<Keystroke> keys;  // typed keys, or empty for a snapshot
  std::string snap;             // snapshot name, or empty for keys
};

struct ScriptError {
  std::string token;    // the whole bad token, as a message shows it
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptEvent> events;
  std::optional<ScriptError> error;
};

ParsedScript parse_script(std::string_view text);

}  // namespace pc::machine
