// Real numbers: double precision, with the run-time checks of the original
// real type. A division by zero ends the program with run-time error 200, a
// result beyond the real range (about 1.7e38) with error 205, and an
// undefined result (NaN) with error 207, instead of passing on silently as
// an infinity or a NaN.
#pragma once

#include <compare>
#include <concepts>

#include "pc/types.h"

namespace pc {

namespace system {
[[noreturn]] void RunError(Word code);
}

class Real {
 public:
  static constexpr double max_magnitude = 1.7e38;

  constexpr Real() = default;
  constexpr Real(double v) : m_v(v) {}
  template <std::integral I>
  constexpr Real(I v) : m_v(static_cast<double>(v)) {}

  constexpr double value() const { return m_v; }
  explicit constexpr operator double() const { return m_v; }

  friend Real operator+(Real a, Real b) { return checked(a.m_v + b.m_v); }
  friend Real operator-(Real a, Real b) { return checked(a.m_v - b.m_v); }
  friend Real operator*(Real a, Real b) { return checked(a.m_v * b.m_v); }
  friend Real operator/(Real a, Real b) {
    if (b.m_v == 0.0) system::RunError(200);
    return checked(a.m_v / b.m_v);
  }
  friend constexpr Real operator-(Real a) { return Real(-a.m_v); }

  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend constexpr bool operator==(Real a, Real b) { return a.m_v == b.m_v; }
  friend constexpr auto operator<=>(Real a, Real b) { return a.m_v <=> b.m_v; }

  // Checks a result computed in double against the real range.
  static Real checked(double v) {
    if (v != v) system::RunError(207);
    if (v > max_magnitude || v < -max_magnitude) system::RunError(205);
    return Real(v);
  }

 private:
  double m_v = 0.0;
};

}  // namespace pc
