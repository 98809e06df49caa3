// Text output and number input on the standard text files.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/system.h"
#include "system/pc.h"
#include "system/report.h"

namespace pc::system::detail {

void out_bytes(std::string_view bytes) { the_pc().rtl.output->write(bytes); }

std::string format_integer(long long v) { return std::to_string(v); }

std::string pad(std::string s, int width) {
  if (width > static_cast<int>(s.size())) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// Scientific notation as the run-time writes a real: a blank or minus sign,
// one digit, the point, the decimals, "E", the exponent's sign and two digits;
// 17 characters (10 decimals) unless a width asks for fewer or more.
// With `decimals` >= 0: fixed notation with that many decimals.
std::string format_real(double v, int width, int decimals) {
  char buf[400];
  if (decimals >= 0) {
    std::snprintf(buf, sizeof buf, "%.*f", std::min(decimals, 60), v);
    return pad(buf, width);
  }
  int digits = width <= 0 ? 10 : std::clamp(width - 7, 1, 10);
  std::snprintf(buf, sizeof buf, "%.*E", digits, std::fabs(v));
  std::string s = buf;
  // Two exponent digits suffice for the real range.
  std::size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  int exponent = std::atoi(s.c_str() + e + 1);
  std::snprintf(buf, sizeof buf, "%s%sE%c%02d", std::signbit(v) && v != 0 ? "-" : " ", mantissa.c_str(),
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return pad(buf, width);
}

namespace {

InputLine& input_line() { return the_pc().rtl.line; }

// A read of standard input that failed ends the program as a disk read
// error; the host's reason goes to its stderr.
[[noreturn]] void read_failed(const std::string& reason) {
  report_to_host("Standard input could not be read: " + reason + ".\n");
  RunError(100);
}

// Makes a line available for reading; false when the input has ended.
bool ensure_line() {
  InputLine& l = input_line();
  if (l.loaded) return true;
  if (l.end_of_input) return false;
  machine::dos::LineRead r = the_pc().rtl.input->read_line();
  if (!r.read_error.empty()) read_failed(r.read_error);
  l.text = std::move(r.text);
  l.pos = 0;
  l.loaded = true;
  l.end_of_input = r.end_of_input;
  return true;
}

[[noreturn]] void input_ended() {
  const std::string_view message = "Input ended while a number was expected.";
  out_bytes(message);
  out_bytes("\r\n");
  report_to_host(std::string(message) + "\n");
  RunError(100);
}

bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The next blank-separated token, across line ends.
std::string next_token() {
  InputLine& l = input_line();
  while (true) {
    if (!ensure_line()) input_ended();
    while (l.pos < l.text.size() && is_blank(l.text[l.pos])) ++l.pos;
    if (l.pos < l.text.size()) break;
    l.loaded = false;  // an empty rest of line: on to the next line
  }
  std::size_t start = l.pos;
  while (l.pos < l.text.size() && !is_blank(l.text[l.pos])) ++l.pos;
  return l.text.substr(start, l.pos - start);
}

bool all_digits(std::string_view s, int base) {
  if (s.empty()) return false;
  for (char c : s) {
    bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
    if (!ok) return false;
  }
  return true;
}

}  // namespace

long long read_integer_token() {
  std::string token = next_token();
  std::string_view t = token;
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (!t.empty() && t[0] == '$') {
    base = 16;
    t.remove_prefix(1);
  }
  if (!all_digits(t, base)) RunError(106);
  // The magnitude is gathered unsigned and checked at every digit, so that no
  // signed arithmetic ever sees a value beyond 32 bits.
  constexpr unsigned long long most_negative = 2147483648ULL;
  unsigned long long magnitude = 0;
  for (char c : t) {
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (magnitude > most_negative) RunError(106);
  }
  if (!negative) {
    if (magnitude == most_negative) RunError(106);
    return static_cast<long long>(magnitude);
  }
  return -static_cast<long long>(magnitude);
}

double read_real_token() {
  std::string token = next_token();
  // [sign] digits [. digits] [E [sign] digits], with a digit before or after the point.
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
  }
  if (digits == 0) RunError(106);
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (!all_digits(std::string_view(token).substr(std::min(i, token.size())), 10)) RunError(106);
    i = token.size();
  }
  if (i != token.size()) RunError(106);
  double v = std::strtod(token.c_str(), nullptr);
  if (std::isinf(v) || std::fabs(v) > Real::max_magnitude) RunError(106);
  return v;
}

void discard_line() {
  InputLine& l = input_line();
  if (!l.loaded && !ensure_line()) return;
  l.loaded = false;
}

}  // namespace pc::system::detail
