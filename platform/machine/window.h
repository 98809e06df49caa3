// The window front end (SDL2): real time, the picture in a resizable window
// and the speaker through the sound card.
//
// Two threads. The process's main thread owns SDL: it turns events into
// keys, presents frames and keeps the sound going. The program runs on a
// thread of its own and publishes its screen (a copy of the visible page or
// text cells, the palette and the cursor) into a front buffer under a mutex,
// at most once per display refresh, from the calls that wait or poll and,
// rate-limited by a clock check, from drawing calls. Keys reach the keyboard
// buffer through a queue under the same mutex; delays and key waits sleep on
// a condition variable. The two share nothing else.
//
// Picture: every mode is shown at 4:3 inside the window, letterboxed with
// black; 640 x 480 has square pixels, 640 x 350, 320 x 200 and the text
// screen (640 x 400) are stretched. Only what changed since the last present
// is converted (the changed tiles of the page, the changed text cells), and
// nothing while the window is minimised or hidden. The frame is scaled up by
// whole numbers with nearest neighbour and then smoothly to the window, so
// pixel edges stay sharp at any size: without a GPU straight into the
// window's own pixels, sending only the changed rectangles to the display
// (scale.h); with one, by the renderer. Characters with attribute bit 7 and
// the text cursor blink at the VGA rates.
//
// The first window is the largest whole multiple of 640 x 480 that fits,
// frame included, in about 90% of the usable desktop; it can be made no
// smaller than 320 x 240. The mouse pointer hides while it is over the
// picture and keys are typed, until it moves, and always in fullscreen.
//
// Keys arrive in the keyboard buffer as the BIOS would hold them: characters
// from the host's keyboard layout (code page 866, so a Russian layout types
// Cyrillic; characters the code page lacks are dropped), extended keys and
// Alt+letter by their physical position. Alt+Enter toggles fullscreen,
// Ctrl+F5 writes screen-NNNN.png (the first unused number, native
// resolution) into the host's current folder; neither reaches the program.
//
// Closing the window, Ctrl+Break, Ctrl+Scroll Lock, SIGTERM and SIGINT end
// the process from the main thread at once, whatever the program is doing:
// the speaker stops, the standard streams are flushed, the exit code is 255.
// A program that ended on its own leaves its last screen up, with the exit
// code in the title, until a key or a close.
//
// Without a real display (SDL finds only an offscreen or dummy driver) no
// window is opened. The sound device opens with the program's first tone;
// without one the machine runs silently, after one line on stderr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "machine/frontend.h"

namespace pc::machine {

class Machine;

// The window, or nullptr with the reason in `error` when none can be opened
// (no display, or the module cannot be loaded).
std::unique_ptr<Frontend> make_window_frontend(Machine& m, std::string& error);

// What the window's main thread last saw of its window, for tests.
struct WindowStatus {
  std::uint64_t presents = 0;  // frames sent to the display
  bool hidden = false;         // minimised or hidden
  bool fullscreen = false;
  bool pointer_hidden = false;
  bool showing_end = false;    // the last screen of a program that ended
  int width = 0, height = 0;   // the window, in screen units
  int min_width = 0, min_height = 0;
  int usable_width = 0, usable_height = 0;  // the desktop's usable area
  std::string renderer;        // "surface" (no GPU) or the SDL renderer's name
};

// False when `f` is not a window front end.
bool window_status(Frontend& f, WindowStatus& out);

}  // namespace pc::machine
