// Screen images: the size limit, capture and drawing back with each
// operation, and the edge rules.
#include <gtest/gtest.h>

#include <random>

#include "graph/image_rows.h"
#include "painter_canvas.h"

namespace pc::graph {
namespace {

using testing::art;
using testing::Canvas;

// Captures rectangles of a canvas into byte blocks, draws them back through put_image and compares
// the pixels. A block has to be sized with image_size before get_image fills it, which the capture
// helper does for most tests; paint_noise supplies repeatable pixels to copy. Coordinates count
// from the viewport and both corners belong to the image. The last test also switches the row code
// in use, which outlives a canvas, and puts it back at its end.
struct SizeCase {
  int w, h;
  std::uint32_t bytes;
};

class ImageSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSize, counts_four_planes_of_whole_bytes_and_gives_0_past_65535) {
  const SizeCase s = GetParam();
  EXPECT_EQ(Painter::image_size(0, 0, s.w - 1, s.h - 1), s.bytes) << s.w << "x" << s.h;
  // Shifted by (10, 20) and swapped, the corners span the same w by h pixels, so the size must not
  // change.
  EXPECT_EQ(Painter::image_size(s.w - 1 + 10, s.h - 1 + 20, 10, 20), s.bytes) << "corners swapped";
}

// The sizes fit 6 + 4 * (w rounded up to whole bytes) * h. For 9x1 that is 6 + 4 * 2 * 1 = 14.
// 360x360 gives 6 + 4 * 45 * 360 = 64806, while 361x361 would need 66430 and 640x205 would need
// 65606, both past the limit.
INSTANTIATE_TEST_SUITE_P(PainterImages, ImageSize,
                         ::testing::Values(SizeCase{1, 1, 10}, SizeCase{8, 1, 10}, SizeCase{9, 1, 14},
                                           SizeCase{43, 24, 582}, SizeCase{41, 17, 414}, SizeCase{11, 11, 94},
                                           SizeCase{360, 360, 64806}, SizeCase{361, 361, 0},
                                           SizeCase{640, 204, 65286}, SizeCase{640, 205, 0},
                                           SizeCase{640, 480, 0}));

// A canvas whose pixels are all different colours, to tell pixels apart.
void paint_noise(Canvas& c, unsigned seed) {
  std::mt19937 rng(seed);
  // Keeps the low four bits, so colours run from 0 to 15 and do repeat; the same seed gives the
  // same picture.
  for (auto& p : c.pixels) p = static_cast<std::uint8_t>(rng() & 15);
}

std::vector<std::uint8_t> capture(const Painter& p, int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> block(Painter::image_size(x1, y1, x2, y2));
  // EXPECT, because the fatal ASSERT form needs a function returning void; after a failure the
  // block is still returned.
  EXPECT_TRUE(p.get_image(x1, y1, x2, y2, block));
  return block;
}

TEST(PainterImages, a_captured_image_copies_back_exactly_anywhere_inside) {
  for (const int w : {1, 2, 7, 16, 33, 64, 65}) {
    Canvas src(70, 9), dst(80, 12);
    paint_noise(src, w);
    const auto block = capture(src.painter, 3, 2, 3 + w - 1, 7);
    // Flush left, one pixel off a byte boundary, and flush against the right edge.
    for (const int x : {0, 1, 80 - w}) {
      std::fill(dst.pixels.begin(), dst.pixels.end(), 0);
      ASSERT_TRUE(dst.painter.put_image(x, 5, block, ImageOp::Copy));
      for (int r = 0; r < 6; ++r)
        for (int i = 0; i < w; ++i) ASSERT_EQ(dst.at(x + i, 5 + r), src.at(3 + i, 2 + r)) << w << " at " << x;
      // The pixels inside already match, so equal counts of non-zero pixels mean that none was lit
      // outside.
      int lit = 0;
      for (auto p : dst.pixels) lit += p != 0;
      int expected = 0;
      for (int r = 0; r < 6; ++r)
        for (int i = 0; i < w; ++i) expected += src.at(3 + i, 2 + r) != 0;
      EXPECT_EQ(lit, expected) << "nothing drawn outside the image";
    }
  }
}

TEST(PainterImages, exclusive_or_twice_restores_the_screen_exactly) {
  Canvas c(97, 61);
  paint_noise(c, 5);
  const auto sprite = capture(c.painter, 10, 10, 52, 33);
  // New noise, so the sprite does not land on the pixels it was taken from.
  paint_noise(c, 6);
  const std::vector<std::uint8_t> before = c.pixels;
  // The sprite is 43 by 24: at x = 54 and y = 37 it ends exactly on the last column, 96, and the
  // last row, 60.
  for (const int x : {0, 1, 13, 54}) {
    ASSERT_TRUE(c.painter.put_image(x, 37, sprite, ImageOp::Xor));
    EXPECT_NE(c.pixels, before);
    ASSERT_TRUE(c.painter.put_image(x, 37, sprite, ImageOp::Xor));
    EXPECT_EQ(c.pixels, before);
  }
}

TEST(PainterImages, the_operations_combine_source_and_screen) {
  Canvas c(6, 2);
  for (int x = 0; x < 6; ++x) c.set(x, 0, static_cast<std::uint8_t>(0x9 + x % 2));  // 9 A 9 A 9 A
  const auto block = capture(c.painter, 0, 0, 5, 0);
  struct Case {
    ImageOp op;
    const char* expected;
  };
  // With 6 on the screen, source 9 gives 9 ^ 6 = F, 9 | 6 = F and 9 & 6 = 0; source A gives C, E
  // and 2. Not writes the inverted source, 6 and 5, whatever the screen held.
  for (const Case k : {Case{ImageOp::Copy, "9A9A9A"}, Case{ImageOp::Xor, "FCFCFC"}, Case{ImageOp::Or, "FEFEFE"},
                       Case{ImageOp::And, "020202"}, Case{ImageOp::Not, "656565"}}) {
    for (int x = 0; x < 6; ++x) c.set(x, 1, 6);
    c.painter.put_image(0, 1, block, k.op);
    std::string row;
    for (int x = 0; x < 6; ++x) row += "0123456789ABCDEF"[c.at(x, 1)];
    EXPECT_EQ(row, k.expected);
  }
}

TEST(PainterImages, an_image_reaching_past_the_right_edge_is_not_drawn_at_all) {
  Canvas c(9, 4);
  c.painter.set_fill_style(FillStyle::Solid, 5);
  c.painter.bar(0, 0, 2, 1);
  const auto block = capture(c.painter, 0, 0, 2, 1);
  EXPECT_TRUE(c.painter.put_image(6, 2, block, ImageOp::Copy));   // ends on the last column
  EXPECT_FALSE(c.painter.put_image(7, 0, block, ImageOp::Copy));  // one column too far
  EXPECT_EQ(c.art(), art(R"(
    555......
    555......
    ......555
    ......555
  )"));
}

TEST(PainterImages, rows_below_the_bottom_edge_are_cut) {
  Canvas c(7, 4);
  for (int y = 0; y < 3; ++y) c.set(0, y, static_cast<std::uint8_t>(y + 1)), c.set(1, y, static_cast<std::uint8_t>(y + 1));
  const auto block = capture(c.painter, 0, 0, 1, 2);
  // The third row would land on y = 4, below the surface. Unlike a reach past the right edge, this
  // still draws the rest and returns true.
  EXPECT_TRUE(c.painter.put_image(4, 2, block, ImageOp::Copy));
  EXPECT_EQ(c.art(), art(R"(
    11.....
    22.....
    33..11.
    ....22.
  )"));
}

TEST(PainterImages, columns_left_and_rows_above_the_surface_are_cut_too) {
  Canvas c(5, 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) c.set(x, y, static_cast<std::uint8_t>(1 + x + 3 * y));
  const auto block = capture(c.painter, 0, 0, 2, 2);
  std::fill(c.pixels.begin(), c.pixels.end(), 0);
  // Column 0 and rows 0 and 1 fall outside, leaving 8 and 9 from the last row at the top left.
  EXPECT_TRUE(c.painter.put_image(-1, -2, block, ImageOp::Copy));
  EXPECT_EQ(c.art(), art(R"(
    89...
    .....
    .....
    .....
  )"));
}

TEST(PainterImages, images_are_placed_in_and_clipped_by_the_viewport) {
  Canvas c(9, 5);
  c.set(0, 0, 3), c.set(1, 0, 4);
  // Captured before the viewport is set, since afterwards (0, 0) would mean device pixel (2, 1).
  const auto block = capture(c.painter, 0, 0, 1, 0);
  c.painter.set_viewport(2, 1, 6, 3, Clipping::On);
  EXPECT_TRUE(c.painter.put_image(1, 1, block, ImageOp::Copy));
  EXPECT_FALSE(c.painter.put_image(4, 0, block, ImageOp::Copy));  // past the viewport's right edge
  EXPECT_TRUE(c.painter.put_image(2, 2, block, ImageOp::Copy));
  EXPECT_EQ(c.art(), art(R"(
    34.......
    .........
    ...34....
    ....34...
    .........
  )"));
}

TEST(PainterImages, capture_reads_the_surface_whatever_the_clip_and_0_beyond_it) {
  Canvas c(4, 3, 7);
  c.painter.set_viewport(1, 1, 2, 2, Clipping::On);
  // Six by four pixels around a 4x3 surface: a border of zeros on the left, top and right, and the
  // 7s outside the viewport are read too.
  std::vector<std::uint8_t> block(Painter::image_size(-2, -2, 3, 1));
  ASSERT_TRUE(c.painter.get_image(-2, -2, 3, 1, block));  // device (-1, -1) to (4, 2)
  Canvas out(6, 4);
  ASSERT_TRUE(out.painter.put_image(0, 0, block, ImageOp::Copy));
  EXPECT_EQ(out.art(), art(R"(
    ......
    .7777.
    .7777.
    .7777.
  )"));
}

TEST(PainterImages, blocks_that_are_too_small_or_too_large_are_refused) {
  Canvas c(400, 400);
  // One byte short of the 86 that a 10x10 image takes.
  std::vector<std::uint8_t> block(Painter::image_size(0, 0, 9, 9) - 1);
  EXPECT_FALSE(c.painter.get_image(0, 0, 9, 9, block));
  std::vector<std::uint8_t> big(70000);
  // 70000 bytes could hold the 66430 of a 361x361 image; the size limit refuses it, not the
  // buffer.
  EXPECT_FALSE(c.painter.get_image(0, 0, 360, 360, big));  // over 65,535 bytes: size 0
  EXPECT_FALSE(c.painter.put_image(0, 0, std::span<const std::uint8_t>(block.data(), 3), ImageOp::Copy));
  const std::uint8_t claims_more[] = {9, 0, 9, 0, 0x12};
  EXPECT_FALSE(c.painter.put_image(0, 0, claims_more, ImageOp::Copy));
}

// Rows are unpacked with the widest instructions the processor has; each
// narrower way must give the same pixels, for every operation, width and cut.
TEST(PainterImages, every_way_of_unpacking_rows_gives_the_same_pixels) {
  const RowCode best = row_code();
  Canvas src(150, 3);
  paint_noise(src, 11);
  for (const int w : {1, 31, 32, 33, 63, 64, 65, 129, 150}) {
    const auto block = capture(src.painter, 0, 0, w - 1, 2);
    for (const ImageOp op : {ImageOp::Copy, ImageOp::Xor, ImageOp::Or, ImageOp::And, ImageOp::Not}) {
      // A cut wider than the image, such as width 31 at -33, leaves nothing to draw, so the result
      // of put_image is not checked, only the pixels.
      for (const int x : {0, -1, -2, -33}) {  // cut on the left by none, an odd and an even count
        std::string expected;
        for (const RowCode code : {RowCode::Portable, RowCode::Sse2, RowCode::Avx2}) {
          // A returned code other than the one asked for means that this way cannot be used here,
          // and it is skipped.
          if (use_row_code(code) != code) continue;
          Canvas dst(160, 3);
          // The same seed each time, because Xor, Or and And mix in what the screen held before.
          paint_noise(dst, 12);
          dst.painter.put_image(x, 0, block, op);
          // Portable comes first in the list, so the reference is ready before a wider way is
          // compared.
          if (code == RowCode::Portable) expected = dst.art();
          EXPECT_EQ(dst.art(), expected) << "width " << w << " at " << x << " way " << int(code);
        }
      }
    }
  }
  use_row_code(best);
}

}  // namespace
}  // namespace pc::graph
