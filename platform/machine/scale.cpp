/*
 * Scales through tables built once: for each output column and row the constructor stores which
 * native pixels it mixes and how strongly. scale() applies the column taps first, then blends the
 * resulting rows by the row taps. covering() searches the same tables, so its rectangle matches
 * what scale() reads.
 */
#include "machine/scale.h"

#include <algorithm>
#include <cmath>

namespace pc::machine {

namespace {

// Each 8-bit channel of a and b, weighted (256 - w) : w.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, unsigned w) {
  if (w == 0 || a == b) return a;
  const unsigned v = 256 - w;
  // Two channels share each multiplication. The weights add up to 256, so a channel's sum is at
  // most 255 * 256 = 65280 and never carries into its neighbour; w must not exceed 256.
  const std::uint32_t even = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const std::uint32_t odd = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return even | odd;
}

}  // namespace

Scaler::Scaler(int native_w, int native_h, int out_w, int out_h)
    : m_native_w(native_w), m_native_h(native_h), m_x(taps(native_w, out_w)), m_y(taps(native_h, out_h)) {}

std::vector<Scaler::Tap> Scaler::taps(int native, int out) {
  std::vector<Tap> t(static_cast<std::size_t>(std::max(out, 0)));
  if (native <= 0) return t;
  // The whole-number picture is k times the native size, at most the output.
  const int k = std::max(1, out / native);
  const int scaled = k * native;
  for (int i = 0; i < out; ++i) {
    // Centre of output pixel i in the whole-number picture's pixels.
    const double p = std::clamp((i + 0.5) * scaled / out - 0.5, 0.0, scaled - 1.0);
    const int below = static_cast<int>(std::floor(p));
    const int above = std::min(below + 1, scaled - 1);
    // From 320 to 800, k is 2 and scaled 640. Output 1 has p = 0.7, between 0 and 1, both native
    // pixel 0, so nothing blends; output 2 has p = 1.5 and mixes native pixels 0 and 1 with weight
    // 128.
    t[i].a = below / k;
    t[i].b = above / k;
    t[i].weight = t[i].a == t[i].b ? 0 : static_cast<unsigned>(std::lround((p - below) * 256));
    // A tap of weight 0 names one pixel only, so covering() does not count a neighbour that adds
    // nothing.
    if (t[i].weight == 0) t[i].b = t[i].a;
    if (t[i].weight >= 256) t[i] = {t[i].b, t[i].b, 0};
  }
  return t;
}

// The outputs [first, last) whose taps reach into native [from, to).
std::pair<int, int> Scaler::span(const std::vector<Tap>& taps, int from, int to) {
  // Binary search works here because a and b never decrease along the table.
  const auto first = std::partition_point(taps.begin(), taps.end(), [from](const Tap& t) { return t.b < from; });
  const auto last = std::partition_point(first, taps.end(), [to](const Tap& t) { return t.a < to; });
  return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

Rect Scaler::covering(const Rect& r) const {
  const auto [x0, x1] = span(m_x, r.x, r.x + r.w);
  const auto [y0, y1] = span(m_y, r.y, r.y + r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Scaler::scale(const std::uint32_t* native, const Rect& o, std::uint32_t* out, std::ptrdiff_t stride) const {
  if (o.w <= 0 || o.h <= 0) return;
  // Native rows scaled across, kept while the next output rows use them.
  std::vector<std::uint32_t> across_a(static_cast<std::size_t>(o.w)), across_b(across_a.size());
  // -1 matches no native row, so the first one needed is always computed.
  int row_a = -1, row_b = -1;
  auto scale_across = [&](int row, std::vector<std::uint32_t>& into) {
    const std::uint32_t* src = native + static_cast<std::ptrdiff_t>(row) * m_native_w;
    for (int x = 0; x < o.w; ++x) {
      const Tap& t = m_x[static_cast<std::size_t>(o.x + x)];
      into[static_cast<std::size_t>(x)] = blend(src[t.a], src[t.b], t.weight);
    }
  };
  for (int y = 0; y < o.h; ++y) {
    const Tap& t = m_y[static_cast<std::size_t>(o.y + y)];
    if (t.a != row_a) {
      // Moving down, the lower row of one blend often becomes the upper row of the next; swapping
      // buffers and numbers together saves scaling it again.
      if (t.a == row_b) {
        across_a.swap(across_b);
        std::swap(row_a, row_b);
      } else {
        scale_across(t.a, across_a);
        row_a = t.a;
      }
    }
    std::uint32_t* dst = out + y * stride;
    if (t.weight == 0) {
      std::copy(across_a.begin(), across_a.end(), dst);
      continue;
    }
    if (t.b != row_b) {
      scale_across(t.b, across_b);
      row_b = t.b;
    }
    for (int x = 0; x < o.w; ++x) dst[x] = blend(across_a[static_cast<std::size_t>(x)], across_b[static_cast<std::size_t>(x)], t.weight);
  }
}

}  // namespace pc::machine
