// Real functions with the run-time's checks.
#include <cmath>

#include "pc/system.h"

namespace pc::system {

Real Sin(Real x) { return Real::checked(std::sin(x.value())); }
Real Cos(Real x) { return Real::checked(std::cos(x.value())); }
Real ArcTan(Real x) { return Real::checked(std::atan(x.value())); }
Real Exp(Real x) { return Real::checked(std::exp(x.value())); }

Real Sqrt(Real x) {
  if (x.value() < 0) RunError(207);
  return Real::checked(std::sqrt(x.value()));
}

Real Ln(Real x) {
  // Zero is refused too, since its logarithm is minus infinity.
  if (x.value() <= 0) RunError(207);
  return Real::checked(std::log(x.value()));
}

Real Int(Real x) { return Real(std::trunc(x.value())); }
// The sign stays: -2.75 gives -0.75.
Real Frac(Real x) { return Real(x.value() - std::trunc(x.value())); }

namespace {
LongInt to_long(double v) {
  // Written as a negated range test so that NaN fails as well; RunError throws, so the undefined
  // out-of-range cast is never reached.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) RunError(207);
  return static_cast<LongInt>(v);
}
}  // namespace

// Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
LongInt Round(Real x) { return to_long(std::round(x.value())); }
LongInt Trunc(Real x) { return to_long(std::trunc(x.value())); }

}  // namespace pc::system
