// The stroke-font loader over arbitrary bytes, and what it accepts drawn
// through the painter at any size, direction, justification and position.
//
// Input: byte 0 the character size, byte 1 the direction (bit 0) and the
// justification (bits 1-4), bytes 2-5 x and y (16-bit, little-endian),
// byte 6 the text's length L (0..32), L bytes of text, then the font file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "graph/painter.h"
#include "graph/strokefont.h"

using namespace pc::graph;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 7) return 0;
  const int char_size = data[0];
  const std::uint8_t flags = data[1];
  const int x = static_cast<std::int16_t>(data[2] | data[3] << 8);
  const int y = static_cast<std::int16_t>(data[4] | data[5] << 8);
  const std::size_t text_size = data[6] % 33;
  if (size < 7 + text_size) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 7), text_size);
  const FontLoad load = load_stroke_font(std::span(data + 7 + text_size, size - 7 - text_size));
  if (!load.font) return 0;

  // One screen, kept between runs; ASan guards its ends.
  static std::vector<std::uint8_t> pixels(640 * 480);
  Painter painter(Surface{pixels.data(), 640, 480});
  painter.set_text_direction(flags & 1 ? TextDirection::Vertical : TextDirection::Horizontal);
  painter.set_text_justify(static_cast<HorizontalJustify>((flags >> 1) % 3), static_cast<VerticalJustify>((flags >> 3) % 3));
  const StrokeFace face(*load.font, char_size);
  painter.out_text_xy(x, y, text, face);
  // Every glyph once, along the top edge.
  char all[256];
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  painter.out_text_xy(0, 0, std::string_view(all, 256), StrokeFace(*load.font, 1 + char_size % 4));
  return 0;
}
