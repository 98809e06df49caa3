// The run-time library: text output and input on the standard text files,
// numbers read from typed lines, texts, real arithmetic, random numbers, heap
// blocks, and the end of the program (Halt and the run-time error report).
//
// Output and Input are DOS standard output and input, unless the program
// uses the console library, which takes both over (its own screen output,
// and line input from the keyboard with echo).
#pragma once

#include <cmath>
#include <concepts>
#include <string_view>
#include <type_traits>

#include "pc/real.h"
#include "pc/text.h"
#include "pc/types.h"

namespace pc::system {

// ---------------------------------------------------------------------------
// Program end

// Ends the program with `code` as its exit code.
[[noreturn]] void Halt(Word code = 0);
// Ends the program with the run-time error report "Runtime error NNN at
// SSSS:OOOO." and `code` as its exit code.
[[noreturn]] void RunError(Word code);

// ---------------------------------------------------------------------------
// Text output

// A value written right-aligned in a field, as `x:width` or `r:width:decimals`.
template <class T>
struct Formatted {
  T value;
  int width;
  int decimals;  // reals only; -1: scientific notation
};
template <class T>
Formatted<T> Fmt(T value, int width, int decimals = -1) {
  return {value, width, decimals};
}

namespace detail {
void out_bytes(std::string_view bytes);
std::string format_integer(long long v);
std::string format_real(double v, int width, int decimals);
std::string pad(std::string s, int width);

template <class T>
std::string text_of(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "TRUE" : "FALSE";
  } else if constexpr (std::is_same_v<T, Char> || std::is_same_v<T, char>) {
    return std::string(1, static_cast<char>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return format_integer(static_cast<long long>(v));
  } else if constexpr (std::is_same_v<T, Real> || std::is_floating_point_v<T>) {
    return format_real(static_cast<double>(v), 0, -1);
  } else if constexpr (std::is_convertible_v<const T&, const char*>) {
    return std::string(static_cast<const char*>(v));
  } else {
    return std::string(v.view());  // texts and coded literals
  }
}

template <class T>
std::string text_of(const Formatted<T>& f) {
  if constexpr (std::is_same_v<T, Real> || std::is_floating_point_v<T>) {
    return format_real(static_cast<double>(f.value), f.width, f.decimals);
  } else {
    return pad(text_of(f.value), f.width);
  }
}
}  // namespace detail

template <class... Args>
void Write(const Args&... args) {
  (detail::out_bytes(detail::text_of(args)), ...);
}
template <class... Args>
void WriteLn(const Args&... args) {
  Write(args...);
  detail::out_bytes("\r\n");
}

// ---------------------------------------------------------------------------
// Number input

namespace detail {
// Skips blanks and line ends (reading further lines as needed), then reads
// one number. A text that is no number ends the program with run-time error
// 106 once its line has been entered; the end of the input while a number is
// awaited ends it with a message and error 100.
long long read_integer_token();
double read_real_token();
void discard_line();

template <class T>
void read_one(T& target) {
  if constexpr (std::is_same_v<T, Real>) {
    target = Real(read_real_token());
  } else {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, Char>,
                  "Read takes whole numbers and reals");
    // A whole number is read as 32 bits; a narrower variable gets its low bits.
    target = static_cast<T>(static_cast<std::uint32_t>(read_integer_token()));
  }
}
}  // namespace detail

template <class... Args>
void Read(Args&... args) {
  (detail::read_one(args), ...);
}
// Reads the values, then discards the rest of the line. Without values it
// waits for a line and discards it.
template <class... Args>
void ReadLn(Args&... args) {
  (detail::read_one(args), ...);
  detail::discard_line();
}

// ---------------------------------------------------------------------------
// Texts

// Str(n, s): the decimal text of a whole number.
template <std::integral I, int M>
void Str(I value, ShortString<M>& s) {
  s = ShortString<M>(detail::format_integer(static_cast<long long>(value)));
}

// ---------------------------------------------------------------------------
// Reals

inline constexpr double Pi = 3.14159265358979323846;

Real Sin(Real x);
Real Cos(Real x);
Real ArcTan(Real x);
Real Sqrt(Real x);  // error 207 for a negative argument
Real Ln(Real x);    // error 207 for an argument <= 0
Real Exp(Real x);
inline Real Sqr(Real x) { return x * x; }
inline Real Abs(Real x) { return Real(std::fabs(x.value())); }
template <std::integral I>
I Sqr(I x) { return static_cast<I>(x * x); }
template <std::integral I>
I Abs(I x) { return static_cast<I>(x < 0 ? -x : x); }
Real Int(Real x);
Real Frac(Real x);
// Rounding (halves away from zero) and truncation (towards zero) to 32 bits;
// a value beyond 32 bits ends the program with run-time error 207.
LongInt Round(Real x);
LongInt Trunc(Real x);

// ---------------------------------------------------------------------------
// Random numbers: one sequence of draws, fully determined by a 32-bit seed
// that is 0 when the program starts.

// A whole number in 0..range-1 (0 for a range of 0).
Word Random(Word range);
// A real number in [0, 1).
Real Random();
// Seeds the draws from the DOS time of day.
void Randomize();

// The seed itself: `RandSeed = 1;` replays the draws of seed 1.
struct RandSeedVariable {
  const RandSeedVariable& operator=(LongInt seed) const;
  operator LongInt() const;
};
inline constexpr RandSeedVariable RandSeed{};

// ---------------------------------------------------------------------------
// Heap blocks

// A block of `size` bytes from the heap; when the heap has no room the
// program ends with run-time error 203.
void GetMem(Pointer& p, Word size);
void FreeMem(Pointer& p, Word size);

}  // namespace pc::system
