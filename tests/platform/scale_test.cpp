// Scaling the native picture to the window: whole multiples stay exact,
// other sizes blend only across pixel edges, and a redraw of the covering
// rectangle of a change gives the picture a whole redraw gives.
#include <gtest/gtest.h>

#include <random>

#include "machine/scale.h"

using namespace pc::machine;

namespace {

// The rectangle is in window pixels and the last argument is the output's row length, here the
// same as its width.
std::vector<std::uint32_t> scale_all(const Scaler& s, const std::vector<std::uint32_t>& native) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(s.out_w()) * s.out_h());
  s.scale(native.data(), Rect{0, 0, s.out_w(), s.out_h()}, out.data(), s.out_w());
  return out;
}

// The generator is taken by reference, so each call goes on with the sequence and gives a new
// picture, yet a fixed seed repeats the whole test.
std::vector<std::uint32_t> noise(int w, int h, std::mt19937& random) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
  for (std::uint32_t& v : p) v = random();
  return p;
}

// The factors are 2 across and 3 down, so window pixel (5, 7) must equal native pixel (2, 2).
TEST(Scale, a_whole_multiple_repeats_each_pixel_exactly) {
  std::mt19937 random(1);
  const std::vector<std::uint32_t> native = noise(64, 40, random);
  const Scaler s(64, 40, 128, 120);
  const std::vector<std::uint32_t> out = scale_all(s, native);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 128; ++x) ASSERT_EQ(out[y * 128 + x], native[(y / 3) * 64 + x / 2]) << x << "," << y;
}

// 640 x 400 text into 1280 x 960: twice across exactly, 2.4 times down; a
// row either repeats a native row or blends two neighbours.
TEST(Scale, other_sizes_blend_only_neighbours_across_an_edge) {
  // A small picture with the same factors, 2 and 2.4. Its rows alternate black and white, so any
  // blended row shows as grey.
  const int w = 8, h = 10;
  std::vector<std::uint32_t> native(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) native[y * w + x] = y % 2 ? 0x00FFFFFFu : 0x00000000u;
  const Scaler s(w, h, 16, 24);
  const std::vector<std::uint32_t> out = scale_all(s, native);
  int pure = 0;
  for (int y = 0; y < 24; ++y) {
    const std::uint32_t v = out[y * 16];
    for (int x = 0; x < 16; ++x) ASSERT_EQ(out[y * 16 + x], v) << "rows stay uniform";
    const unsigned r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    ASSERT_TRUE(r == g && g == b && (v >> 24) == 0) << "channels blend alike";
    pure += r == 0 || r == 255;
  }
  // Ten native rows meet at nine edges, so at most 18 of the 24 rows may be grey and at least 6
  // stay pure.
  EXPECT_GE(pure, 24 - 2 * (h - 1)) << "at most two blended rows at each of the native edges";
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[23 * 16], 0x00FFFFFFu);
}

// The changes pile up in the same two buffers, so a pixel missed by one partial redraw also spoils
// the later comparisons.
TEST(Scale, a_redraw_of_the_covering_rectangle_gives_the_whole_redraw) {
  std::mt19937 random(2);
  struct Size {
    int native_w, native_h, out_w, out_h;
  };
  // The sizes cover an exact doubling, two uneven enlargements, and 64 by 35 into 61 by 50, which
  // shrinks across while it grows down.
  for (const Size& z : {Size{64, 40, 128, 80}, Size{64, 40, 150, 97}, Size{32, 20, 250, 190}, Size{64, 35, 61, 50}}) {
    SCOPED_TRACE(std::to_string(z.out_w) + "x" + std::to_string(z.out_h));
    const Scaler s(z.native_w, z.native_h, z.out_w, z.out_h);
    std::vector<std::uint32_t> native = noise(z.native_w, z.native_h, random);
    std::vector<std::uint32_t> out = scale_all(s, native);
    for (const Rect r : {Rect{0, 0, 1, 1}, Rect{5, 7, 3, 2}, Rect{z.native_w - 1, z.native_h - 1, 1, 1},
                         Rect{10, 0, 20, z.native_h}}) {
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) native[y * z.native_w + x] = random();
      // The covering rectangle must take in every window pixel that blends a changed native pixel,
      // even where an unchanged neighbour has the larger share.
      const Rect o = s.covering(r);
      // The target starts at the rectangle's corner, but the row length stays that of the whole
      // window.
      s.scale(native.data(), o, out.data() + o.y * z.out_w + o.x, z.out_w);
      ASSERT_TRUE(out == scale_all(s, native)) << "change at " << r.x << "," << r.y;
    }
  }
}

}  // namespace
