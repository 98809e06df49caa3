// Texts: Pascal-style strings of at most 255 8-bit characters that carry their
// own length, and compile-time conversion of UTF-8 source literals into the
// code page bytes the programs store.
//
//   " Учебная программа"_cp866   code page 866 (DOS Cyrillic) bytes
//   "П Р И В Е Т !"_cp1251       code page 1251 (Windows Cyrillic) bytes
//
// A literal with a character that the code page lacks does not compile.
// Concatenation and assignment cut a text to the capacity of its variable.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/types.h"

namespace pc {

namespace codepage {

// Screen glyphs of the bytes 0x00..0x1F and 0x7F, as the PC character set
// shows them (3 is a heart).
extern const char32_t control_glyphs[32];
constexpr char32_t delete_glyph = U'\u2302';

// Unicode code points of the bytes 0x80..0xFF, usable at compile time.
namespace detail {
inline constexpr char32_t cp866[128] = {
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};
// 0x98 is unassigned in code page 1251; it is left as U+FFFD here.
inline constexpr char32_t cp1251[128] = {
    U'Ђ', U'Ѓ', U'‚', U'ѓ', U'„', U'…', U'†', U'‡', U'€', U'‰', U'Љ', U'‹', U'Њ', U'Ќ', U'Ћ', U'Џ',
    U'ђ', U'‘', U'’', U'“', U'”', U'•', U'–', U'—', U'\uFFFD', U'™', U'љ', U'›', U'њ', U'ќ', U'ћ', U'џ',
    U'\u00A0', U'Ў', U'ў', U'Ј', U'¤', U'Ґ', U'¦', U'§', U'Ё', U'©', U'Є', U'«', U'¬', U'\u00AD', U'®', U'Ї',
    U'°', U'±', U'І', U'і', U'ґ', U'µ', U'¶', U'·', U'ё', U'№', U'є', U'»', U'ј', U'Ѕ', U'ѕ', U'ї',
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
};

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, bytes); }
  static constexpr std::size_t size = N - 1;  // without the terminating NUL
};

// Decodes one UTF-8 sequence at i; moves i past it.
consteval char32_t decode_utf8(const char* s, std::size_t n, std::size_t& i) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) { ++i; return c; }
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra >= n) throw "malformed UTF-8 in a text literal";
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) throw "malformed UTF-8 in a text literal";
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

consteval unsigned char encode(char32_t cp, const char32_t (&high)[128]) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  for (int k = 0; k < 128; ++k)
    if (high[k] == cp) return static_cast<unsigned char>(0x80 + k);
  throw "a character of this text literal has no byte in the code page";
}

template <Utf8Literal S>
consteval std::size_t decoded_length() {
  std::size_t count = 0;
  for (std::size_t i = 0; i < S.size; ++count) decode_utf8(S.bytes, S.size, i);
  return count;
}

}  // namespace detail
}  // namespace codepage

// A text literal already converted to code page bytes.
template <std::size_t N>
struct CodedLiteral {
  std::array<unsigned char, N> bytes{};
  constexpr std::size_t size() const { return N; }
  std::string_view view() const {
    return {reinterpret_cast<const char*>(bytes.data()), N};
  }
};

namespace detail {
template <codepage::detail::Utf8Literal S, const char32_t (&Table)[128]>
consteval auto encode_literal() {
  constexpr std::size_t n = codepage::detail::decoded_length<S>();
  static_assert(n <= 255, "a text literal holds at most 255 characters");
  CodedLiteral<n> out{};
  std::size_t i = 0;
  for (std::size_t k = 0; k < n; ++k)
    out.bytes[k] = codepage::detail::encode(codepage::detail::decode_utf8(S.bytes, S.size, i), Table);
  return out;
}
}  // namespace detail

template <codepage::detail::Utf8Literal S>
consteval auto operator""_cp866() {
  return detail::encode_literal<S, codepage::detail::cp866>();
}
template <codepage::detail::Utf8Literal S>
consteval auto operator""_cp1251() {
  return detail::encode_literal<S, codepage::detail::cp1251>();
}

// A text of at most Max characters (Max <= 255).
template <int Max>
class ShortString {
  static_assert(Max >= 1 && Max <= 255);

 public:
  constexpr ShortString() = default;
  // ASCII (or already coded) bytes, cut to Max.
  ShortString(const char* s) { assign(std::string_view(s)); }
  ShortString(std::string_view s) { assign(s); }
  template <std::size_t N>
  ShortString(const CodedLiteral<N>& lit) { assign(lit.view()); }
  template <int M>
  ShortString(const ShortString<M>& other) { assign(other.view()); }
  ShortString(Char c) { m_data[0] = c; m_length = 1; }

  int length() const { return m_length; }
  bool empty() const { return m_length == 0; }
  // Characters are numbered from 1, as in the programs.
  Char operator[](int i) const { return m_data[i - 1]; }
  Char& operator[](int i) { return m_data[i - 1]; }

  std::string_view view() const {
    return {reinterpret_cast<const char*>(m_data.data()), static_cast<std::size_t>(m_length)};
  }
  std::string str() const { return std::string(view()); }

  // Appends what fits; the rest is cut.
  ShortString& append(std::string_view s) {
    std::size_t room = Max - m_length;
    std::size_t n = std::min(room, s.size());
    std::copy_n(reinterpret_cast<const Char*>(s.data()), n, m_data.begin() + m_length);
    m_length = static_cast<std::uint8_t>(m_length + n);
    return *this;
  }
  ShortString& append(Char c) {
    if (m_length < Max) m_data[m_length++] = c;
    return *this;
  }
  ShortString& append(char c) { return append(static_cast<Char>(c)); }

  friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
  friend auto operator<=>(const ShortString& a, const ShortString& b) {
    // Compared byte by byte as unsigned characters.
    return std::lexicographical_compare_three_way(
        a.m_data.begin(), a.m_data.begin() + a.m_length, b.m_data.begin(),
        b.m_data.begin() + b.m_length);
  }

 private:
  void assign(std::string_view s) {
    m_length = 0;
    append(s);
  }
  std::uint8_t m_length = 0;
  std::array<Char, Max> m_data{};
};

using String = ShortString<255>;

// Joining texts: the result is cut at 255 characters.
template <int A, int B>
String operator+(const ShortString<A>& a, const ShortString<B>& b) {
  String r(a);
  return r.append(b.view());
}
template <int A>
String operator+(const ShortString<A>& a, Char c) {
  String r(a);
  return r.append(c);
}
template <int A>
String operator+(const ShortString<A>& a, char c) {
  String r(a);
  return r.append(c);
}
template <int A>
String operator+(const ShortString<A>& a, const char* s) {
  String r(a);
  return r.append(std::string_view(s));
}
template <int A, std::size_t N>
String operator+(const ShortString<A>& a, const CodedLiteral<N>& lit) {
  String r(a);
  return r.append(lit.view());
}

template <int M>
Integer Length(const ShortString<M>& s) { return static_cast<Integer>(s.length()); }

// Copy(s, index, count): count characters from position index (from 1). An
// index past the end gives the empty text; a count past the end is cut.
template <int M>
String Copy(const ShortString<M>& s, Integer index, Integer count) {
  if (index < 1) index = 1;
  if (index > s.length() || count <= 0) return String();
  int n = std::min<int>(count, s.length() - index + 1);
  return String(s.view().substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(n)));
}

// Code page 866 bytes as UTF-8 for host text (snapshots, stderr); control
// bytes become their screen glyphs with ControlBytes::AsGlyphs.
enum class ControlBytes { Keep, AsGlyphs };
std::string cp866_to_utf8(std::string_view bytes, ControlBytes control = ControlBytes::Keep);
// One code point as a code page 866 byte; false when the code page lacks it.
bool utf8_char_to_cp866(char32_t cp, unsigned char& byte);
void append_utf8(std::string& out, char32_t cp);

}  // namespace pc
