// Bars, 3-D bars, fill patterns and the flood fill.
#include <gtest/gtest.h>

#include <array>
#include <queue>
#include <random>
#include <set>

#include "painter_canvas.h"

namespace pc::graph {
namespace {

using testing::art;
using testing::Canvas;

// Paints bars and areas on a small canvas of one byte per pixel and compares what is left there
// with a picture, one hex digit per pixel and a dot for colour 0. Colour, fill style and viewport
// stay set in the painter, so they are chosen before the call that draws with them. The flood fill
// starts at a seed and stops at a given border colour. The large and the random case check pixel
// by pixel instead, the random one against an area worked out separately.
TEST(PainterFills, a_bar_fills_its_corners_in_any_order_without_an_outline) {
  Canvas c(9, 6);
  c.painter.set_colour(4);  // not used: a bar has no outline
  c.painter.set_fill_style(FillStyle::Solid, 2);
  c.painter.bar(6, 4, 1, 1);
  c.painter.set_fill_style(FillStyle::Solid, 3);
  c.painter.bar(7, 2, 20, 3);  // past the right edge: cut there
  EXPECT_EQ(c.art(), art(R"(
    .........
    .222222..
    .22222233
    .22222233
    .222222..
    .........
  )"));
}

TEST(PainterFills, the_empty_fill_paints_the_background_index) {
  Canvas c(5, 3, 9);
  // Empty ignores the colour 3 and writes index 0, not the 9 the canvas was filled with.
  c.painter.set_fill_style(FillStyle::Empty, 3);
  c.painter.bar(1, 0, 3, 1);
  EXPECT_EQ(c.art(), art(R"(
    9...9
    9...9
    99999
  )"));
}

TEST(PainterFills, close_dot_lights_every_other_pixel_of_every_other_row_anchored_to_the_surface) {
  Canvas c(9, 4, 7);
  c.painter.set_fill_style(FillStyle::CloseDot, 15);
  // The bar starts at x = 1, yet the dots fall on x = 2, 4, 6 and 8: counted from the bar's corner
  // they would fall on odd columns. Clear bits write 0 over the 7.
  c.painter.bar(1, 0, 8, 3);
  EXPECT_EQ(c.art(), art(R"(
    7.F.F.F.F
    7........
    7.F.F.F.F
    7........
  )"));
}

TEST(PainterFills, the_standard_patterns_differ_and_a_user_pattern_is_used_as_given) {
  std::set<FillPattern> seen;
  for (int s = 0; s <= static_cast<int>(FillStyle::CloseDot); ++s)
    seen.insert(Painter::standard_pattern(static_cast<FillStyle>(s)));
  // The set drops equal patterns, so two styles sharing one would lower the count.
  EXPECT_EQ(seen.size(), 12u);

  Canvas c(8, 2);
  // The high bit is the leftmost pixel: 0x81 lights columns 0 and 7, 0x3C columns 2 to 5. Setting
  // a pattern also switches the style to User.
  c.painter.set_fill_pattern({0x81, 0x3C, 0, 0, 0, 0, 0, 0}, 5);
  EXPECT_EQ(c.painter.fill_style(), FillStyle::User);
  c.painter.bar(0, 0, 7, 1);
  EXPECT_EQ(c.art(), art(R"(
    5......5
    ..5555..
  )"));
}

TEST(PainterFills, a_3d_bar_has_its_front_filled_and_outlined_with_depth_and_top) {
  Canvas c(14, 11);
  c.painter.set_colour(6);
  c.painter.set_fill_style(FillStyle::Solid, 2);
  // Depth 4 moves the back edges 4 right and 3 up: the front corner (2, 4) goes to (6, 1), and (8,
  // 9) to (12, 6).
  c.painter.bar3d(2, 9, 8, 4, 4, Bar3dTop::With);
  EXPECT_EQ(c.art(), art(R"(
    ..............
    ......6666666.
    ....66....666.
    ...6.....6..6.
    ..6666666...6.
    ..6222226...6.
    ..6222226...6.
    ..6222226.66..
    ..62222266....
    ..6666666.....
    ..............
  )"));
}

TEST(PainterFills, a_3d_bar_without_top_keeps_its_side_closed) {
  Canvas c(14, 11);
  c.painter.set_colour(6);
  c.painter.set_fill_style(FillStyle::Solid, 2);
  // Only the back top edge and the left slant are missing; the slant from (8, 4) to (12, 1) is
  // still drawn. The front corners come in the other vertical order here.
  c.painter.bar3d(2, 4, 8, 9, 4, Bar3dTop::Without);
  EXPECT_EQ(c.art(), art(R"(
    ..............
    ............6.
    ..........666.
    .........6..6.
    ..6666666...6.
    ..6222226...6.
    ..6222226...6.
    ..6222226.66..
    ..62222266....
    ..6666666.....
    ..............
  )"));
}

TEST(PainterFills, flood_fill_paints_up_to_the_border_colour) {
  Canvas c(13, 9);
  c.painter.set_colour(4);
  c.painter.rectangle(2, 1, 10, 7);
  c.painter.set_colour(5);
  c.painter.line(6, 3, 6, 5);  // another colour inside is filled over
  c.painter.set_fill_style(FillStyle::Solid, 2);
  c.painter.flood_fill(4, 4, 4);
  EXPECT_EQ(c.art(), art(R"(
    .............
    ..444444444..
    ..422222224..
    ..422222224..
    ..422222224..
    ..422222224..
    ..422222224..
    ..444444444..
    .............
  )"));
}

TEST(PainterFills, flood_fill_without_a_border_fills_the_whole_surface) {
  Canvas c(9, 5);
  c.set(3, 2, 7);
  c.painter.set_fill_style(FillStyle::Solid, 1);
  // No pixel has colour 15, so only the surface edges stop the fill, and the 7 is painted over.
  c.painter.flood_fill(8, 4, 15);
  EXPECT_EQ(c.art(), art(R"(
    111111111
    111111111
    111111111
    111111111
    111111111
  )"));
}

TEST(PainterFills, flood_fill_on_a_seed_of_the_border_colour_does_nothing) {
  Canvas c(11, 11);
  c.painter.set_colour(9);
  c.painter.circle(5, 5, 4);
  const std::string before = c.art();
  c.painter.set_fill_style(FillStyle::Solid, 1);
  c.painter.flood_fill(9, 5, 9);  // the circle's rightmost pixel
  EXPECT_EQ(c.art(), before);
}

TEST(PainterFills, flood_fill_crosses_pixels_of_its_own_fill_colour) {
  Canvas c(11, 5);
  c.painter.set_colour(4);
  c.painter.rectangle(0, 0, 10, 4);
  c.painter.set_colour(2);
  c.painter.line(5, 1, 5, 3);  // a wall of the fill colour, which is no border
  c.painter.set_fill_style(FillStyle::Solid, 2);
  // The wall spans the whole inner height, so the right half is reached only through pixels that
  // already have colour 2. A fill that took them for finished would stop at x = 5.
  c.painter.flood_fill(1, 1, 4);
  EXPECT_EQ(c.art(), art(R"(
    44444444444
    42222222224
    42222222224
    42222222224
    44444444444
  )"));
}

TEST(PainterFills, flood_fill_in_the_border_colour_fills_the_area_once) {
  Canvas c(11, 11);
  c.painter.circle(5, 5, 4);
  c.painter.set_fill_style(FillStyle::Solid, 15);
  // Painted pixels look like border at once, so the fill must not mistake its own work for the
  // edge of the area.
  c.painter.flood_fill(5, 5, 15);
  EXPECT_EQ(c.art(), art(R"(
    ...........
    ....FFF....
    ..FFFFFFF..
    ..FFFFFFF..
    .FFFFFFFFF.
    .FFFFFFFFF.
    .FFFFFFFFF.
    ..FFFFFFF..
    ..FFFFFFF..
    ....FFF....
    ...........
  )"));
}

TEST(PainterFills, flood_fill_with_close_dots_leaves_the_clear_bits_in_the_background) {
  Canvas c(11, 11);
  c.painter.circle(5, 5, 4);
  c.painter.set_fill_style(FillStyle::CloseDot, 15);
  // The seed has odd coordinates and falls on a clear bit, so it stays 0, the same as an untouched
  // pixel. Colour alone cannot tell which pixels are done.
  c.painter.flood_fill(5, 5, 15);
  EXPECT_EQ(c.art(), art(R"(
    ...........
    ....FFF....
    ..FFF.FFF..
    ..F.....F..
    .FF.F.F.FF.
    .F.......F.
    .FF.F.F.FF.
    ..F.....F..
    ..FFF.FFF..
    ....FFF....
    ...........
  )"));
}

TEST(PainterFills, flood_fill_is_4_connected_so_a_diagonal_border_holds) {
  Canvas c(7, 7);
  c.painter.line(0, 6, 6, 0);
  c.painter.set_fill_style(FillStyle::Solid, 3);
  // The border pixels touch only at their corners; a fill that also stepped diagonally would slip
  // from (5, 0) to (6, 1).
  c.painter.flood_fill(0, 0, 15);
  EXPECT_EQ(c.art(), art(R"(
    333333F
    33333F.
    3333F..
    333F...
    33F....
    3F.....
    F......
  )"));
}

TEST(PainterFills, flood_fill_stays_in_the_viewport_and_ignores_a_seed_outside_it) {
  Canvas c(9, 5);
  c.painter.set_viewport(2, 1, 6, 3, Clipping::On);
  c.painter.set_fill_style(FillStyle::Solid, 3);
  c.painter.flood_fill(-1, 0, 15);  // outside the viewport: nothing
  EXPECT_EQ(c.art(), Canvas(9, 5).art());
  // Coordinates count from the viewport's corner, so this seed is device pixel (2, 1).
  c.painter.flood_fill(0, 0, 15);
  EXPECT_EQ(c.art(), art(R"(
    .........
    ..33333..
    ..33333..
    ..33333..
    .........
  )"));
}

// A serpentine corridor one pixel wide, whose every turn sends the fill back
// the way it came: millions of pixels and spans, with no recursion to
// overflow and no cell missed.
TEST(PainterFills, flood_fill_handles_huge_winding_areas) {
  constexpr int n = 1501;
  Canvas c(n, n);
  for (int x = 1; x < n; x += 2) {
    c.painter.line(x, 0, x, n - 1);
    // Wall x = 1 opens at the bottom (1 / 2 = 0, even), x = 3 at the top (3 / 2 = 1, odd), so each
    // corridor is run from end to end.
    c.set(x, (x / 2) % 2 ? 0 : n - 1, 0);  // the gap alternates between the ends
  }
  c.painter.set_fill_style(FillStyle::Solid, 2);
  c.painter.flood_fill(0, n / 2, 15);
  // Even columns are corridors and must be 2. An odd column may hold 15 where the wall stands or 2
  // in its gap; corridors beyond a gap can only be reached through it.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      ASSERT_EQ(c.at(x, y), (x % 2 == 0 || c.at(x, y) != 15) ? 2 : 15) << x << "," << y;
}

// Against a plain breadth-first search over the picture as it was: random
// walls, random seeds, fill colours that also occur inside the area or equal
// the border, patterns whose clear bits paint the background.
TEST(PainterFills, flood_fill_paints_exactly_the_4_connected_area_of_the_seed) {
  std::mt19937 rng(5);
  for (int i = 0; i < 200; ++i) {
    const int w = 17 + i % 13, h = 11 + i % 7;
    Canvas c(w, h);
    // About a third of the pixels are border, the rest 0, 1 or 2.
    for (auto& p : c.pixels) p = static_cast<std::uint8_t>(rng() % 3 == 0 ? 4 : rng() % 3);
    const std::vector<std::uint8_t> before = c.pixels;
    const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
    const FillStyle style = i % 2 ? FillStyle::Solid : FillStyle::Interleave;
    // Style repeats every 2 cases and colour every 3, so six cases in a row cover each pairing,
    // including 4, the border colour itself.
    const int colour = std::array{1, 2, 4}[i % 3];
    c.painter.set_fill_style(style, colour);
    c.painter.flood_fill(sx, sy, 4);

    std::vector<bool> area(before.size());
    std::queue<std::pair<int, int>> todo;
    // A seed on the border leaves the area empty, and the picture must then stay as it was.
    if (before[sy * w + sx] != 4) todo.emplace(sx, sy), area[sy * w + sx] = true;
    while (!todo.empty()) {
      const auto [x, y] = todo.front();
      todo.pop();
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || area[ny * w + nx] || before[ny * w + nx] == 4) continue;
        // Marked when queued, not when taken out, so a pixel with several neighbours in the area
        // enters the queue once.
        area[ny * w + nx] = true;
        todo.emplace(nx, ny);
      }
    }
    const FillPattern& pattern = Painter::standard_pattern(style);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Row y & 7, high bit leftmost: x = 10 reads bit 5. Outside the area the old pixel must
        // remain.
        const int expected = !area[y * w + x] ? before[y * w + x] : (pattern[y & 7] >> (7 - (x & 7))) & 1 ? colour : 0;
        ASSERT_EQ(c.at(x, y), expected) << "case " << i << " at " << x << "," << y;
      }
  }
}

TEST(PainterFills, concentric_bands_fill_one_at_a_time) {
  Canvas c(23, 23);
  // Radius 0 lights just the centre pixel.
  for (int r = 0; r <= 10; r += 5) c.painter.circle(11, 11, r);
  c.painter.set_fill_style(FillStyle::Solid, 1);
  c.painter.flood_fill(11, 8, 15);   // inside radius 5
  c.painter.set_fill_style(FillStyle::Solid, 2);
  c.painter.flood_fill(11, 14 + 4, 15);  // between 5 and 10
  EXPECT_EQ(c.at(11, 10), 1);
  EXPECT_EQ(c.at(11, 11), 15);  // the centre, radius 0
  EXPECT_EQ(c.at(11, 18), 2);
  EXPECT_EQ(c.at(8, 11), 1);
  EXPECT_EQ(c.at(3, 11), 2);
  EXPECT_EQ(c.at(0, 0), 0);
}

}  // namespace
}  // namespace pc::graph
