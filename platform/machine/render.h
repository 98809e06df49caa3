// Turns what the adapter shows into an RGB picture at the mode's native
// resolution (640 x 400 for the text screen). Used by the window and by
// snapshots alike.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/video.h"

namespace pc::machine {

struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
};

struct BlinkPhase {
  bool blinking_visible = true;  // characters with attribute bit 7
  bool cursor_visible = false;   // the text cursor
};

void render(const Video& video, BlinkPhase phase, Frame& out);

}  // namespace pc::machine
