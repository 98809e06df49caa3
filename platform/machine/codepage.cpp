// The PC character set: code page 866 and 1251 bytes as Unicode, and the
// screen glyphs of the control bytes.
#include "pc/text.h"

namespace pc {

namespace codepage {

// Indexed by the byte itself, which must be below 32: byte 0x0D gives U+266A.
const char32_t control_glyphs[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

}  // namespace codepage

// The lead byte holds the top bits and each following byte six more. U+0416 takes two bytes: 0xC0
// | 0x10 is 0xD0, then 0x80 | 0x16 is 0x96.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string cp866_to_utf8(std::string_view bytes, ControlBytes control) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    unsigned char b = static_cast<unsigned char>(ch);
    char32_t cp = b;
    if (b >= 0x80) {
      cp = codepage::detail::cp866[b - 0x80];
    } else if (control == ControlBytes::AsGlyphs) {
      // Line feeds and carriage returns turn into glyphs here too, so a caller that wants line
      // breaks adds them after converting.
      if (b < 0x20) cp = codepage::control_glyphs[b];
      else if (b == 0x7F) cp = codepage::delete_glyph;
    }
    append_utf8(out, cp);
  }
  return out;
}

// ASCII, control codes included, maps to itself; the rest is searched for in the upper half of the
// table, where index 0 is byte 0x80. The control glyphs are not looked up, and `byte` is left as
// it was when the result is false.
bool utf8_char_to_cp866(char32_t cp, unsigned char& byte) {
  if (cp < 0x80) {
    byte = static_cast<unsigned char>(cp);
    return true;
  }
  for (int k = 0; k < 128; ++k) {
    if (codepage::detail::cp866[k] == cp) {
      byte = static_cast<unsigned char>(0x80 + k);
      return true;
    }
  }
  return false;
}

}  // namespace pc
