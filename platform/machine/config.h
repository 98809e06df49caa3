// The machine's settings, read from the environment of the process:
//
//   PC_HEADLESS=1|0     headless (virtual time) or a window; without it a
//                       window when a display is there, else headless
//   PC_INPUT, PC_INPUT_FILE   the key script, or a file holding it (a regular
//                       file or a pipe, at most 16 MiB)
//   PC_SNAP_DIR         where snapshots go (none are written without it);
//                       made if need be, and refused unless files can be
//                       written into it
//   PC_CLOCK=HH:MM:SS.cc      DOS time of day at virtual time 0 (the
//                       hundredths may be left out)
//   PC_LIMIT_MS         virtual time after which a headless run stops
//   PC_WALL_LIMIT_MS    real time after which a headless run stops
//   PC_ADAPTER=vga|ega|none   the display adapter
//   PC_DOS_CWD          host folder of the DOS current directory (default:
//                       the folder of the program)
//   PC_DRIVE_<LETTER>   host folder of a drive (default: the collection's
//                       drives/<letter> beside the program's folder)
#pragma once

#include <string>

#include "machine/machine.h"

namespace pc::machine {

struct ConfigResult {
  MachineConfig config;
  std::string error;   // non-empty: the settings are unusable
  std::string notice;  // one line for stderr, e.g. that no display was found
};

ConfigResult config_from_environment(const char* argv0);

// "HH:MM:SS.cc" or "HH:MM:SS", two digits each and nothing else; false when
// malformed or out of range.
bool parse_clock(const std::string& text, TimeOfDay& out);

}  // namespace pc::machine
