// The window front end (SDL2): real time, the picture in a resizable window
// and the speaker through the sound card.
#pragma once

#include <memory>
#include <string>

#include "machine/frontend.h"

namespace pc::machine {

class Machine;

// The window, or nullptr with the reason in `error` when none can be opened.
std::unique_ptr<Frontend> make_window_frontend(Machine& m, std::string& error);

}  // namespace pc::machine
