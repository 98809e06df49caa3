// The midpoint ellipse, the one point generator behind circle, arc, ellipse,
// pie slice, sector and filled ellipse, and the reading of arc angles.
//
// ellipse_quadrant() emits the first-quadrant points (x right, y up, offsets
// from the centre) of the ellipse with radii rx, ry >= 0, from (0, ry) to
// (rx, 0), each once, 8-connected, with y never rising: a row's points come
// together, the widest last. A radius of 0 gives a straight segment; both 0
// the single point (0, 0). Radii up to 65,535 (any 16-bit radius) are exact,
// with no overflow. Offsets only: callers mirror, translate and clip.
#pragma once

#include <cmath>
#include <cstdint>

namespace pc::graph {

template <class Emit>
void ellipse_quadrant(int rx, int ry, Emit&& emit) {
  if (rx == 0 || ry == 0) {
    for (int y = ry; y > 0; --y) emit(0, y);
    for (int x = 0; x <= rx; ++x) emit(x, 0);
    return;
  }
  const std::int64_t a2 = std::int64_t{rx} * rx, b2 = std::int64_t{ry} * ry;
  std::int64_t x = 0, y = ry;
  // Region 1, where the curve is flatter than 45 degrees: x steps every time,
  // and the midpoint (x + 1, y - 1/2) decides whether y steps too, by the sign
  // of f = 4 b2 (x + 1)^2 + a2 (2y - 1)^2 - 4 a2 b2 (the ellipse's equation
  // scaled by 4 to stay in whole numbers). Its terms reach 2^66 for 16-bit
  // radii, but f itself stays within a few r^3 of zero near the curve, so it
  // is carried along by its differences, which are as small.
  std::int64_t f = 4 * b2 + a2 - 4 * a2 * ry;
  while (b2 * x < a2 * y) {
    emit(static_cast<int>(x), static_cast<int>(y));
    const bool step_y = f >= 0;  // branch-free: the decision is as good as random along the curve
    f += 4 * b2 * (2 * x + 3);
    ++x;
    f -= step_y * 8 * a2 * (y - 1);
    y -= step_y;
  }
  // Region 2, steeper: y steps every time, the midpoint (x + 1/2, y - 1)
  // decides about x, by g = b2 (2x + 1)^2 + 4 a2 (y - 1)^2 - 4 a2 b2, which
  // differs from f at the same point by b2 (-4x - 3) + a2 (3 - 4y).
  std::int64_t g = f - b2 * (4 * x + 3) + a2 * (3 - 4 * y);
  while (y > 0) {
    emit(static_cast<int>(x), static_cast<int>(y));
    const bool step_x = g <= 0;
    g += 4 * a2 * (3 - 2 * y);
    --y;
    g += step_x * 8 * b2 * (x + 1);
    x += step_x;
  }
  // A very flat ellipse can reach the axis short of rx; its ends are flat.
  for (; x <= rx; ++x) emit(static_cast<int>(x), 0);
}

// The angles of an arc, in degrees anticlockwise from 3 o'clock. Both are
// read modulo 360; an end below the start runs on through 0 degrees (270 to
// 90 is the right half). A difference of a whole non-zero number of turns
// (0 to 360, 90 to 450) is the full ellipse; equal angles give the one point
// at that angle.
struct ArcRange {
  double start = 0, end = 360;  // 0 <= start < 360, start <= end < start + 360
  bool full = true;

  static ArcRange of(int start_angle, int end_angle) {
    const int s = ((start_angle % 360) + 360) % 360;
    int e = ((end_angle % 360) + 360) % 360;
    if (e == s) return {double(s), double(s), start_angle != end_angle};
    if (e < s) e += 360;
    return {double(s), double(e), false};
  }

  // Whether the point at offset (x, y) (y up) of an ellipse with radii rx, ry
  // lies on the arc. The angle is the ellipse's parameter: the point's angle
  // once the ellipse is scaled to a circle, so the arc's ends are the points
  // (rx cos a, ry sin a) and straight lines from the centre bound a slice.
  bool contains(int x, int y, int rx, int ry) const {
    if (full) return true;
    const double u = (rx == 0 || ry == 0) ? double(x) : double(x) * ry;
    const double v = (rx == 0 || ry == 0) ? double(y) : double(y) * rx;
    if (u == 0 && v == 0) return true;  // the centre belongs to every slice
    double a = std::atan2(v, u) * (180.0 / 3.14159265358979323846);
    if (a < 0) a += 360;
    // The tolerance keeps points on the axes (exact multiples of 90 degrees)
    // inside an arc that ends there.
    constexpr double eps = 1e-9;
    return (a >= start - eps && a <= end + eps) || (a + 360 <= end + eps) || (a - 360 >= start - eps);
  }

  // The offset (y up) of the point at `angle` degrees.
  static void point_at(double angle, int rx, int ry, int& x, int& y) {
    const double r = angle * (3.14159265358979323846 / 180.0);
    x = static_cast<int>(std::lround(rx * std::cos(r)));
    y = static_cast<int>(std::lround(ry * std::sin(r)));
  }
};

}  // namespace pc::graph
