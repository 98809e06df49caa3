// Scales the native picture to the window's picture size the way the eye
// likes a low-resolution screen: up by whole numbers with nearest neighbour,
// then linearly to the final size. Pixel edges stay sharp: a window pixel
// blends at most two native pixels in each direction, and only where it
// straddles their edge; at a whole multiple no pixel is blended at all.
//
// Pixels are 32 bits of four 8-bit channels in any order. Rectangles are in
// pixels, end exclusive; a native rectangle must lie inside the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/render.h"

namespace pc::machine {

class Scaler {
 public:
  Scaler() = default;
  Scaler(int native_w, int native_h, int out_w, int out_h);

  int native_w() const { return m_native_w; }
  int native_h() const { return m_native_h; }
  int out_w() const { return static_cast<int>(m_x.size()); }
  int out_h() const { return static_cast<int>(m_y.size()); }

  // The output rectangle whose pixels show anything of native rectangle `r`.
  Rect covering(const Rect& r) const;
  // Writes output rectangle `o` of the scaled `native` picture (native_w
  // pixels a row) to `out`, whose row o.y starts at out_row[0] with `stride`
  // pixels a row.
  void scale(const std::uint32_t* native, const Rect& o, std::uint32_t* out, std::ptrdiff_t stride) const;

 private:
  // An output pixel's column (or row): native pixels a and b = a or a + 1,
  // and b's weight out of 256.
  struct Tap {
    int a = 0, b = 0;
    unsigned weight = 0;
  };
  static std::vector<Tap> taps(int native, int out);
  static std::pair<int, int> span(const std::vector<Tap>& taps, int from, int to);

  int m_native_w = 0, m_native_h = 0;
  std::vector<Tap> m_x, m_y;
};

}  // namespace pc::machine
