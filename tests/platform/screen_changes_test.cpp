// What the window redraws: the rectangles where one screen differs from the
// last one drawn, and a redraw of only those giving the whole new picture.
#include <gtest/gtest.h>

#include <random>

#include "machine/render.h"

using namespace pc::machine;

namespace {

Screen graphics_screen(VideoMode mode) {
  Screen s;
  s.info = &mode_info(mode);
  s.pixels.assign(static_cast<std::size_t>(s.info->width) * s.info->height, 0);
  return s;
}

Screen text_screen() {
  Screen s;
  s.info = &mode_info(VideoMode::Text80x25);
  for (TextCell& c : s.cells) c = {'.', 0x07};
  s.cursor_shown = false;
  return s;
}

// The picture as 16-colour indices.
std::vector<std::uint8_t> picture(const Screen& s, BlinkPhase phase) {
  const int w = s.info->width, h = s.info->height;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h);
  std::array<std::uint8_t, 16> identity{};
  for (int i = 0; i < 16; ++i) identity[i] = static_cast<std::uint8_t>(i);
  render_rect(s, phase, Rect{0, 0, w, h}, identity, out.data(), w);
  return out;
}

// Redraws `shown` where changed_rects says and compares with drawing `next`
// whole; checks the rectangles lie inside the screen and do not overlap.
void expect_redraw_matches(const Screen& shown, BlinkPhase shown_phase, const Screen& next, BlinkPhase phase) {
  const int w = next.info->width, h = next.info->height;
  const std::vector<Rect> rects = changed_rects(shown, shown_phase, next, phase);
  std::vector<std::uint8_t> redrawn = picture(shown, shown_phase);
  std::vector<int> cover(redrawn.size(), 0);
  std::array<std::uint8_t, 16> identity{};
  for (int i = 0; i < 16; ++i) identity[i] = static_cast<std::uint8_t>(i);
  for (const Rect& r : rects) {
    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h)
        << r.x << "," << r.y << " " << r.w << "x" << r.h;
    render_rect(next, phase, r, identity, redrawn.data() + static_cast<std::ptrdiff_t>(r.y) * w + r.x, w);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ++cover[static_cast<std::size_t>(y) * w + x];
  }
  EXPECT_TRUE(redrawn == picture(next, phase)) << "a redraw of the changed rectangles is the new picture";
  EXPECT_TRUE(std::all_of(cover.begin(), cover.end(), [](int c) { return c <= 1; })) << "rectangles overlap";
}

TEST(ScreenChanges, an_unchanged_screen_has_nothing_to_redraw) {
  Screen g = graphics_screen(VideoMode::Vga640x480);
  EXPECT_TRUE(changed_rects(g, {}, g, {}).empty());
  Screen t = text_screen();
  EXPECT_TRUE(changed_rects(t, {}, t, {}).empty());
}

// Changed pixels, and the one rectangle of whole tiles that covers them.
TEST(ScreenChanges, changes_are_redrawn_in_whole_tiles_joined_into_one_rectangle) {
  struct Case {
    const char* behaviour;
    Rect changed, expected;
  };
  const Case cases[] = {
      {"one pixel is one tile", {37, 100, 1, 1}, {32, 96, 16, 16}},
      {"a block is the tiles it touches", {40, 20, 160, 80}, {32, 16, 176, 96}},
      {"the last row of 480 ends the screen", {600, 470, 40, 10}, {592, 464, 48, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    Screen a = graphics_screen(VideoMode::Vga640x480);
    Screen b = a;
    for (int y = c.changed.y; y < c.changed.y + c.changed.h; ++y)
      for (int x = c.changed.x; x < c.changed.x + c.changed.w; ++x) b.pixels[y * 640 + x] = 3;
    const std::vector<Rect> rects = changed_rects(a, {}, b, {});
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, c.expected.x);
    EXPECT_EQ(rects[0].y, c.expected.y);
    EXPECT_EQ(rects[0].w, c.expected.w);
    EXPECT_EQ(rects[0].h, c.expected.h);
  }
}

// Scattered changes in every graphics mode, the edge tiles of 640 x 350 and
// 320 x 200 included.
TEST(ScreenChanges, a_redraw_of_the_changed_rectangles_gives_the_new_picture) {
  std::mt19937 random(7);
  for (VideoMode mode : {VideoMode::Vga640x480, VideoMode::Ega640x350, VideoMode::Cga320x200}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Screen a = graphics_screen(mode);
    for (std::uint8_t& p : a.pixels) p = static_cast<std::uint8_t>(random() % 16);
    for (int changes : {1, 10, 500, 20000}) {
      Screen b = a;
      for (int i = 0; i < changes; ++i) b.pixels[random() % b.pixels.size()] = static_cast<std::uint8_t>(random() % 16);
      b.pixels.back() ^= 1;  // the bottom right corner, in a cut tile
      expect_redraw_matches(a, {}, b, {});
    }
  }
}

TEST(ScreenChanges, text_cells_blinks_and_the_cursor_are_redrawn) {
  Screen a = text_screen();
  a.cells[3 * 80 + 10] = {'B', 0x8F};  // blinks
  a.cells[24 * 80 + 79] = {'Z', 0x9E};
  a.cursor_shown = true;
  a.cursor_col = 5;
  a.cursor_row = 5;

  Screen typed = a;
  typed.cells[12 * 80 + 40] = {'x', 0x07};
  typed.cells[12 * 80 + 41] = {'y', 0x1E};
  const std::vector<Rect> rects = changed_rects(a, {true, true}, typed, {true, true});
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].x, 320);
  EXPECT_EQ(rects[0].y, 192);
  EXPECT_EQ(rects[0].w, 16);
  EXPECT_EQ(rects[0].h, 16);
  expect_redraw_matches(a, {true, true}, typed, {true, true});

  // A blink redraws the blinking cells; the cursor's blink, its cell.
  expect_redraw_matches(a, {true, true}, a, {false, true});
  EXPECT_EQ(changed_rects(a, {true, true}, a, {false, true}).size(), 2u);
  expect_redraw_matches(a, {true, true}, a, {true, false});
  EXPECT_EQ(changed_rects(a, {true, true}, a, {true, false}).size(), 1u);

  Screen moved = a;
  moved.cursor_col = 6;
  expect_redraw_matches(a, {true, true}, moved, {true, true});
  Screen hidden = a;
  hidden.cursor_shown = false;
  expect_redraw_matches(a, {true, true}, hidden, {true, true});
}

}  // namespace
