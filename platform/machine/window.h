// The window front end (SDL2): real time, the picture in a resizable window
// and the speaker through the sound card.
//
// Picture: every mode is shown at 4:3 inside the window, letterboxed with
// black; 640 x 480 has square pixels, 640 x 350, 320 x 200 and the text
// screen (640 x 400) are stretched. The frame is scaled up by whole numbers
// with nearest neighbour and then, at most once, smoothly to the window, so
// pixel edges stay sharp at any window size. Frames are presented at most 60
// times a second and only when the screen or a blink phase has changed. In
// the text mode, characters with attribute bit 7 and the cursor blink at the
// VGA rates.
//
// Keys arrive in the keyboard buffer as the BIOS would hold them: characters
// from the host's keyboard layout (code page 866, so a Russian layout types
// Cyrillic; characters the code page lacks are dropped), extended keys and
// Alt+letter by their physical position. Alt+Enter toggles fullscreen,
// Ctrl+F5 writes screen-NNNN.png (the first unused number, native
// resolution) into the host's current folder; neither reaches the program.
// Closing the window, Ctrl+Break or Ctrl+Scroll Lock throws UserBreak from
// the front end call that noticed it.
//
// Waiting sleeps in the event queue until the next thing that needs doing
// (the end of a delay, a blink, a frame due); it never spins. Without an
// audio device the machine runs silently, after one line on stderr.
#pragma once

#include <memory>
#include <string>

#include "machine/frontend.h"

namespace pc::machine {

class Machine;

// The window, or nullptr with the reason in `error` when none can be opened
// (no display, or the module cannot be loaded).
std::unique_ptr<Frontend> make_window_frontend(Machine& m, std::string& error);

}  // namespace pc::machine
