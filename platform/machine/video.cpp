#include "machine/video.h"

#include <algorithm>

namespace pc::machine {

namespace {
// Text renders with the 8x16 font; graphics modes use the BIOS cell of the mode.
constexpr ModeInfo k_modes[] = {
    {VideoMode::Text80x25, 640, 400, 1, 80, 25, 16, true},
    {VideoMode::Vga640x480, 640, 480, 1, 80, 30, 16, false},
    {VideoMode::Ega640x350, 640, 350, 2, 80, 25, 14, false},
    {VideoMode::Cga320x200, 320, 200, 1, 40, 25, 8, false},
};
}  // namespace

const ModeInfo& mode_info(VideoMode mode) {
  return k_modes[static_cast<int>(mode)];
}

const std::array<std::uint8_t, 16> Video::default_palette = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// DAC entries 0..63 hold the 64 EGA colours: bits 0..2 are the two-thirds
// blue, green and red, bits 3..5 the one-third ones.
Rgb6 Video::default_dac(int index) {
  if (index >= 64) return {0, 0, 0};
  auto level = [&](int strong_bit, int weak_bit) {
    return static_cast<std::uint8_t>(((index >> strong_bit) & 1) * 42 + ((index >> weak_bit) & 1) * 21);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

Video::Video() : m_info(&mode_info(VideoMode::Text80x25)) {
  set_mode(VideoMode::Text80x25);
}

void Video::reset_palette() {
  palette = default_palette;
  for (int i = 0; i < 256; ++i) dac[i] = default_dac(i);
  cga_colours = {0, 2, 4, 6};
}

void Video::set_mode(VideoMode mode) {
  m_info = &mode_info(mode);
  std::fill(m_text.begin(), m_text.end(), TextCell{});
  m_pages.clear();
  if (!m_info->text) {
    m_pages.assign(m_info->pages,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(m_info->width) * m_info->height, 0));
  }
  m_visual_page = 0;
  reset_palette();
  cursor_col = 0;
  cursor_row = 0;
  cursor_shown = true;
  touch();
}

Rgb8 Video::rgb_of(std::uint8_t colour_index) const {
  const Rgb6 c = dac[palette[colour_index & 0x0F]];
  auto to8 = [](std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); };
  return {to8(c.r), to8(c.g), to8(c.b)};
}

}  // namespace pc::machine
