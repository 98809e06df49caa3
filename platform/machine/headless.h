// The headless front end: virtual time driven by the program's waits and
// polls, input from a key script, snapshots and a sound log.
//
// When tokens take effect: the script has its own clock, moved on by `wait`.
// Its tokens are applied, in order, whenever the program waits or polls and
// virtual time has reached them. A delay from t to t + d applies the tokens
// of [t, t + d), each at its own time; a key read that finds no key applies
// the following tokens, moving time on to each, until it has its key. A poll
// that finds no key moves time on by 1 ms.
//
// The run stops (exit code 124, with stop.txt) when the program waits for a
// key and the script is used up, or when virtual time passes the limit. At
// the end of every run final.png (final.txt and final.attr in text mode) and
// sound.log are written to the snapshot folder, if there is one. A file that
// cannot be written is reported at once, and the run ends with exit code 2.
//
// No key of the script is lost: keys that find the keyboard buffer full wait
// in the script, before everything after them, until the program has read
// one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "machine/frontend.h"
#include "machine/video.h"
#include "machine/script.h"

namespace pc::machine {

class Machine;

std::unique_ptr<Frontend> make_headless_frontend(Machine& m, std::vector<ScriptEvent> events);

// The screen as text, 25 lines of 80 characters (code page 866 decoded to
// UTF-8, control bytes as their glyphs), and the attributes as 25 lines of 80
// blank-separated two-digit hexadecimal numbers. For the text mode only.
std::string screen_text(const Video& video);
std::string screen_attributes(const Video& video);

// Writes NAME.png (and NAME.txt, NAME.attr in text mode) into `dir`;
// problems are reported on the host's stderr. Returns the first file that
// could not be written, or nothing.
std::string write_snapshot(Machine& m, const std::filesystem::path& dir, const std::string& name);

}  // namespace pc::machine
