/*
 * Turns key script text into a time-ordered list of events, in one pass from left to right.
 * parse_script hands the text to a Parser, whose run() takes one token at a time and adds typed
 * keys or a snapshot name, stamped with the time that the waits so far add up to. Key names and
 * typed bytes both end as Keystroke pairs of character and scan code. The first bad token stops
 * the parse: the result then holds the error as well as the events before it, so callers must look
 * at the error first.
 */
#include "machine/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "pc/text.h"

namespace pc::machine {

namespace {

struct NamedKey {
  std::string_view name;
  Keystroke key;
};

// Names match exactly, case included. Keys that type no character carry 0 as their character, so
// the scan code alone tells them apart.
constexpr NamedKey k_named_keys[] = {
    {"Enter", {13, scan::enter}},  {"Esc", {27, scan::esc}},          {"Space", {32, scan::space}},
    {"Tab", {9, scan::tab}},       {"Backspace", {8, scan::backspace}}, {"Up", {0, scan::up}},
    {"Down", {0, scan::down}},     {"Left", {0, scan::left}},         {"Right", {0, scan::right}},
    {"Home", {0, scan::home}},     {"End", {0, scan::end}},           {"PgUp", {0, scan::pgup}},
    {"PgDn", {0, scan::pgdn}},     {"Ins", {0, scan::ins}},           {"Del", {0, scan::del}},
};

std::optional<Keystroke> named_key(std::string_view name) {
  for (const auto& k : k_named_keys)
    if (k.name == name) return k.key;
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    auto [p, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // The whole rest of the name must be the number, and a leading zero is refused, so F1 has one
    // spelling: "F01" and "F1x" both fail. F10 gives scan::f1 + 9.
    if (ec == std::errc() && p == name.data() + name.size() && n >= 1 && n <= 10 && name[1] != '0')
      return Keystroke{0, static_cast<std::uint8_t>(scan::f1 + n - 1)};
  }
  if (name.size() == 5 && name.substr(0, 4) == "Alt-" && name[4] >= 'A' && name[4] <= 'Z')
    return Keystroke{0, scan::of_letter(name[4])};
  return std::nullopt;
}

// Gives control bytes and the space the same scan codes as their named keys, so "\r" and <Enter>
// yield equal keystrokes. Other bytes get scan code 0.
Keystroke key_of_byte(unsigned char b) {
  switch (b) {
    case 13: return {13, scan::enter};
    case 27: return {27, scan::esc};
    case 8: return {8, scan::backspace};
    case 9: return {9, scan::tab};
    case 32: return {32, scan::space};
    default: return {b, 0};
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A token as an error message shows it: control bytes as \xNN, and cut
// (at a character's start) with "..." after 80 bytes.
std::string shown(std::string_view token) {
  constexpr std::size_t k_max = 80;
  std::string out;
  std::size_t i = 0;
  // The limit is tested before each byte, and an escape adds four characters, so the text can
  // reach 83 before the cut.
  for (; i < token.size() && out.size() < k_max; ++i) {
    const unsigned char c = static_cast<unsigned char>(token[i]);
    if (c < 0x20 || c == 0x7F) {
      static constexpr char hex[] = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (i < token.size()) {
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    // The loop above removed the trailing continuation bytes; this removes their lead byte. With
    // 79 ASCII bytes and then a two-byte character, the lead byte is the 80th and is dropped,
    // leaving 79 and the dots.
    if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    out += "...";
  }
  return out;
}

bool valid_snap_name(std::string_view name) {
  // The name becomes part of a file name; with no slash allowed and no leading dot, it cannot name
  // another directory.
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  ParsedScript run() {
    ParsedScript out;
    std::uint64_t time = 0;
    // Blanks are skipped before the end test, so trailing blanks end the loop and next_word()
    // below never returns an empty word, which word.front() relies on.
    while (skip_blanks(), m_pos < m_text.size()) {
      std::size_t start = m_pos;
      if (m_text[m_pos] == '"') {
        std::vector<Keystroke> keys;
        std::optional<std::string> err = quoted(keys);
        if (!err && m_pos < m_text.size() && !is_blank(m_text[m_pos])) err = "tokens are separated by blanks";
        if (err) {
          // quoted() stops where it fails, so the end of the token is searched again from its
          // opening quote.
          out.error = ScriptError{shown(m_text.substr(start, quoted_token_end(start) - start)), *err};
          return out;
        }
        // Empty text "" adds no event, since one without keys or a name would be neither typing
        // nor a snapshot.
        if (!keys.empty()) out.events.push_back({time, std::move(keys), {}});
        continue;
      }
      std::string_view word = next_word();
      if (word.front() == '<') {
        // The word runs to the next blank, so <Up><Down> without a blank between is looked up as
        // one name and fails.
        auto key = word.size() > 2 && word.back() == '>' ? named_key(word.substr(1, word.size() - 2))
                                                         : std::nullopt;
        if (!key) {
          out.error = ScriptError{shown(word), "unknown key name"};
          return out;
        }
        out.events.push_back({time, {*key}, {}});
      } else if (word == "wait") {
        skip_blanks();
        std::string_view arg = next_word();
        std::uint64_t ms = 0;
        auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), ms);
        // Parsing into an unsigned type refuses "-5", and the end check refuses "10ms".
        if (arg.empty() || ec != std::errc() || p != arg.data() + arg.size() || ms > 1'000'000'000ULL) {
          out.error = ScriptError{shown("wait " + std::string(arg)), "wait needs a whole number of milliseconds"};
          return out;
        }
        // A wait adds no event; it only moves the clock. After wait 100 and wait 50, the next
        // event is stamped 150.
        time += ms;
      } else if (word == "snap") {
        skip_blanks();
        std::string_view name = next_word();
        if (!valid_snap_name(name)) {
          out.error = ScriptError{shown("snap " + std::string(name)),
                                  "a snapshot name is letters, digits, '_', '-' and '.', not starting with '.'"};
          return out;
        }
        out.events.push_back({time, {}, std::string(name)});
      } else {
        out.error = ScriptError{shown(word), "not a key script token"};
        return out;
      }
    }
    return out;
  }

 private:
  static bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)); }
  void skip_blanks() {
    while (m_pos < m_text.size() && is_blank(m_text[m_pos])) ++m_pos;
  }
  std::string_view next_word() {
    std::size_t start = m_pos;
    while (m_pos < m_text.size() && !is_blank(m_text[m_pos])) ++m_pos;
    return m_text.substr(start, m_pos - start);
  }
  // Where the quoted token from `start` ends, for naming it whole: past its
  // closing quote (escapes skipped) and anything that touches it.
  std::size_t quoted_token_end(std::size_t start) const {
    std::size_t i = start + 1;
    while (i < m_text.size() && m_text[i] != '"') i += m_text[i] == '\\' ? 2 : 1;
    // A backslash as the last character carries i one past the end, so it is clamped before it is
    // used as an index.
    i = std::min(i + 1, m_text.size());
    while (i < m_text.size() && !is_blank(m_text[i])) ++i;
    return i;
  }

  // Reads "..." at m_pos; returns an error message or nothing.
  std::optional<std::string> quoted(std::vector<Keystroke>& keys) {
    ++m_pos;  // opening quote
    while (true) {
      if (m_pos >= m_text.size()) return "unterminated text";
      unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
      if (c == '"') {
        ++m_pos;
        return std::nullopt;
      }
      if (c == '\\') {
        if (m_pos + 1 >= m_text.size()) return "unterminated text";
        char e = m_text[m_pos + 1];
        // Both characters of the escape are consumed here, so for \x the digits start at m_pos.
        m_pos += 2;
        switch (e) {
          case 'r': keys.push_back(key_of_byte(13)); break;
          case 'e': keys.push_back(key_of_byte(27)); break;
          case 't': keys.push_back(key_of_byte(9)); break;
          case 'b': keys.push_back(key_of_byte(8)); break;
          case '\\': keys.push_back(key_of_byte('\\')); break;
          case '"': keys.push_back(key_of_byte('"')); break;
          case 'x': {
            int hi = m_pos < m_text.size() ? hex_value(m_text[m_pos]) : -1;
            int lo = m_pos + 1 < m_text.size() ? hex_value(m_text[m_pos + 1]) : -1;
            if (hi < 0 || lo < 0) return "\\x needs two hexadecimal digits";
            m_pos += 2;
            // The byte goes in as it is, without UTF-8 decoding or code page conversion: \x1B
            // gives 1 * 16 + 11 = 27, the Esc key.
            keys.push_back(key_of_byte(static_cast<unsigned char>(hi * 16 + lo)));
            break;
          }
          default: return std::string("unknown escape \\") + e;
        }
        continue;
      }
      // One UTF-8 character.
      char32_t cp = 0;
      int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
      if (extra < 0 || m_pos + extra >= m_text.size()) return "malformed UTF-8";
      // The mask keeps the payload bits of the lead byte. For D0 9F, extra is 1 and D0 & 1F = 10
      // hex; shifting by 6 and adding 1F gives U+041F.
      cp = extra == 0 ? c : (c & (0x3F >> extra));
      for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(m_text[m_pos + k]);
        if ((cc & 0xC0) != 0x80) return "malformed UTF-8";
        cp = (cp << 6) | (cc & 0x3F);
      }
      m_pos += extra + 1;
      unsigned char byte = 0;
      if (!utf8_char_to_cp866(cp, byte)) return "a character that code page 866 lacks";
      keys.push_back(key_of_byte(byte));
    }
  }

  // A view, not a copy: the script text must outlive the parser. Names and error texts are copied
  // into the result.
  std::string_view m_text;
  std::size_t m_pos = 0;
};

}  // namespace

ParsedScript parse_script(std::string_view text) { return Parser(text).run(); }

}  // namespace pc::machine
