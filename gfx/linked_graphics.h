// The graphics driver and the triplex stroke font as data linked into a
// program, for a program that registers them instead of reading their files:
//
//   RegisterGraphDriver(EgaVgaDriverImage);
//   TriplexFont = RegisterGraphFont(TriplexFontImage);
#pragma once

#include <cstdint>
#include <span>

extern const std::uint8_t EgaVgaDriverImage[];
extern const std::size_t EgaVgaDriverImageSize;
extern const std::uint8_t TriplexFontImage[];
extern const std::size_t TriplexFontImageSize;

namespace pc::linked {
inline std::span<const std::uint8_t> driver() { return {EgaVgaDriverImage, EgaVgaDriverImageSize}; }
inline std::span<const std::uint8_t> triplex_font() { return {TriplexFontImage, TriplexFontImageSize}; }
}  // namespace pc::linked
