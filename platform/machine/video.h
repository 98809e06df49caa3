// Video memory of the emulated adapter: the 80 x 25 text screen of
// (character, attribute) cells and, in the graphics modes, one byte per pixel
// per display page holding a colour index. The palette (16 palette registers
// pointing into a 256-entry DAC of 6-bit components) turns indices into RGB
// only when a frame is shown or snapshotted.
//
// Coordinates are 0-based: column 0..cols-1, row 0..rows-1, pixel x 0..width-1,
// y 0..height-1. Video memory does not clip: callers pass coordinates inside
// the mode's area (asserted in debug builds).
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

namespace pc::machine {

enum class VideoMode { Text80x25, Vga640x480, Ega640x350, Cga320x200 };

struct ModeInfo {
  VideoMode mode;
  int width, height;  // pixels (the text screen renders at 640 x 400)
  int pages;
  int cols, rows;     // BIOS character cells
  int cell_height;    // pixels per BIOS character cell (8 wide)
  bool text;
};

const ModeInfo& mode_info(VideoMode mode);

struct TextCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
};

struct Rgb6 {
  std::uint8_t r, g, b;  // 0..63 each
};

struct Rgb8 {
  std::uint8_t r, g, b;
};

class Video {
 public:
  static constexpr int text_cols = 80;
  static constexpr int text_rows = 25;

  Video();

  // Sets a mode as the BIOS does: memory cleared, palette reset, cursor home.
  void set_mode(VideoMode mode);
  VideoMode mode() const { return m_info->mode; }
  const ModeInfo& info() const { return *m_info; }
  bool text_mode() const { return m_info->text; }

  // Text memory. It exists in every mode; only the text mode shows it.
  TextCell& cell(int col, int row) {
    assert(col >= 0 && col < text_cols && row >= 0 && row < text_rows);
    return m_text[row * text_cols + col];
  }
  const TextCell& cell(int col, int row) const {
    assert(col >= 0 && col < text_cols && row >= 0 && row < text_rows);
    return m_text[row * text_cols + col];
  }

  // Pixel memory of a page, width * height bytes, row after row.
  std::uint8_t* page(int n) {
    assert(n >= 0 && n < static_cast<int>(m_pages.size()));
    return m_pages[n].data();
  }
  const std::uint8_t* page(int n) const {
    assert(n >= 0 && n < static_cast<int>(m_pages.size()));
    return m_pages[n].data();
  }
  int page_count() const { return static_cast<int>(m_pages.size()); }
  int visual_page() const { return m_visual_page; }
  void set_visual_page(int n) {
    if (n >= 0 && n < page_count()) m_visual_page = n;
  }

  // Palette registers map the 16 colour indices to DAC entries.
  std::array<std::uint8_t, 16> palette{};
  std::array<Rgb6, 256> dac{};
  // The four colours of the CGA graphics mode, as indices of the 16.
  std::array<std::uint8_t, 4> cga_colours{};

  void reset_palette();
  // The 16 standard palette register values and the DAC colours behind them.
  static const std::array<std::uint8_t, 16> default_palette;
  static Rgb6 default_dac(int index);
  Rgb8 rgb_of(std::uint8_t colour_index) const;

  // The BIOS text cursor (0-based) and whether it is shown.
  int cursor_col = 0;
  int cursor_row = 0;
  bool cursor_shown = true;

  // Bumped by every write to video memory that changes what is shown; the
  // window redraws only when it moved.
  std::uint64_t generation = 0;
  void touch() { ++generation; }

 private:
  const ModeInfo* m_info;
  std::array<TextCell, text_cols * text_rows> m_text{};
  std::vector<std::vector<std::uint8_t>> m_pages;
  int m_visual_page = 0;
};

}  // namespace pc::machine
