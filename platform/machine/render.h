// Turns what the adapter shows into pixels at the mode's native resolution
// (640 x 400 for the text screen). Used by the window and by snapshots alike.
//
// A Screen is what the adapter shows at one moment, detached from video
// memory: the window's program thread copies one out, its main thread draws
// from it. render_rect() draws any rectangle of it in any pixel type, through
// a table of what the 16 colours are in that type; rectangles are in native
// pixels, end exclusive, and must lie inside the mode's area (callers clip).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/fonts.h"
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

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Screen {
  const ModeInfo* info = &mode_info(VideoMode::Text80x25);
  std::vector<std::uint8_t> pixels;  // the visible page, width * height (graphics modes)
  std::array<TextCell, Video::text_cols * Video::text_rows> cells{};  // the text mode
  std::array<Rgb8, 16> colours{};    // what each pixel value or attribute colour shows
  int cursor_col = 0, cursor_row = 0;
  bool cursor_shown = false;

  const TextCell& cell(int col, int row) const { return cells[row * Video::text_cols + col]; }
  bool cursor_in_screen() const {
    return cursor_shown && cursor_col >= 0 && cursor_col < Video::text_cols && cursor_row >= 0 &&
           cursor_row < Video::text_rows;
  }
};

// Copies what `video` shows into `out`, reusing its memory.
void capture(const Video& video, Screen& out);

// The text cursor covers these rows of its 16-row cell.
constexpr int k_cursor_first_row = 13, k_cursor_last_row = 14;

template <class Pixel>
void render_rect(const Screen& s, BlinkPhase phase, Rect r, const std::array<Pixel, 16>& colours, Pixel* out,
                 std::ptrdiff_t stride) {
  const int width = s.info->width;
  if (!s.info->text) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::uint8_t* src = s.pixels.data() + static_cast<std::ptrdiff_t>(y) * width + r.x;
      Pixel* dst = out + (y - r.y) * stride;
      for (int x = 0; x < r.w; ++x) dst[x] = colours[src[x] & 0x0F];
    }
    return;
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    const int row = y / 16, line = y % 16;
    Pixel* dst = out + (y - r.y) * stride;
    for (int x = r.x; x < r.x + r.w;) {
      const int col = x / 8;
      const TextCell& cell = s.cell(col, row);
      const Pixel fg = colours[cell.attr & 0x0F], bg = colours[(cell.attr >> 4) & 0x07];
      std::uint8_t bits = (cell.attr & 0x80) && !phase.blinking_visible ? 0 : fonts::glyph(16, cell.ch)[line];
      if (phase.cursor_visible && s.cursor_in_screen() && col == s.cursor_col && row == s.cursor_row &&
          line >= k_cursor_first_row && line <= k_cursor_last_row)
        bits = 0xFF;
      const int end = std::min(r.x + r.w, col * 8 + 8);
      for (; x < end; ++x) *dst++ = (bits & (0x80 >> (x % 8))) ? fg : bg;
    }
  }
}

// The rectangles where `next`, shown in `phase`, differs from `shown` in
// `shown_phase` (both of one mode and one set of colours): 16 x 16 tiles of
// a graphics page, cells of the text screen (where a blink or the cursor
// counts as a change). Neighbouring tiles are joined into larger rectangles;
// no two rectangles overlap.
std::vector<Rect> changed_rects(const Screen& shown, BlinkPhase shown_phase, const Screen& next, BlinkPhase phase);

void render(const Screen& screen, BlinkPhase phase, Frame& out);
void render(const Video& video, BlinkPhase phase, Frame& out);

}  // namespace pc::machine
