/*
 * Builds console and path services on the host's streams, the keyboard and the BIOS teletype.
 * Input and output are checked for redirection separately, so one can go to the host while the
 * other uses the machine. Keyboard lines are edited in one loop that shows its work through the
 * caller's echo. Path resolution looks into the real host folders to match names, and nothing is
 * remembered between calls.
 */
#include "machine/dos.h"

#include <cctype>
#include <system_error>
#include <vector>

#include "machine/bios.h"
#include "machine/exits.h"
#include "machine/machine.h"

namespace pc::machine::dos {

namespace {

constexpr std::uint8_t k_ctrl_c = 3, k_backspace = 8, k_enter = 13, k_ctrl_z = 26;
constexpr std::uint8_t k_con_colour = 7;  // DOS output drawn on a graphics screen
// However long a line a redirected stdin delivers, no more of it is kept.
constexpr std::size_t k_max_stdin_line = 1 << 20;

std::string lower(std::string_view s) {
  std::string r(s);
  // Works byte by byte under the C locale in force; in the default "C" locale only ASCII letters
  // are folded.
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The entry of `dir` whose name matches `name` in any case, else `name` itself.
std::filesystem::path find_entry(const std::filesystem::path& dir, std::string_view name) {
  std::error_code ec;
  std::filesystem::path exact = dir / std::string(name);
  // Tried first, so the exact spelling wins where two names differ only in case.
  if (std::filesystem::exists(exact, ec)) return exact;
  const std::string wanted = lower(name);
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == wanted) return it->path();
  }
  // Also reached when the folder cannot be read; the name as typed lets a caller go on to create
  // the file.
  return exact;
}

}  // namespace

void write_stdout(Machine& m, std::string_view bytes) {
  if (m.host().stdout_redirected()) {
    m.host().write_stdout(bytes);
    return;
  }
  for (char c : bytes) bios::teletype(m, static_cast<std::uint8_t>(c), k_con_colour);
}

LineRead read_keyboard_line(Machine& m, const Echo& echo, std::size_t max) {
  LineRead line;
  while (true) {
    Keystroke k = m.read_key();
    // Dropped before `ch` is looked at, so an extended key cannot pass for Enter or a letter.
    if (k.extended()) continue;
    switch (k.ch) {
      case k_enter:
        echo('\r');
        echo('\n');
        return line;
      case k_ctrl_z:
        line.end_of_input = true;
        echo('\r');
        echo('\n');
        return line;
      case k_ctrl_c:
        throw UserBreak{};
      case k_backspace:
        // On an empty line nothing is echoed, so the cursor does not back into a prompt.
        if (!line.text.empty()) {
          line.text.pop_back();
          echo(k_backspace);
          // The teletype's backspace only moves the cursor; the blank wipes the character and
          // moves on, and the second backspace returns.
          echo(' ');
          echo(k_backspace);
        }
        break;
      default:
        // A full line drops further characters without echo, while Enter and Backspace still work.
        if (k.ch < 32 || line.text.size() >= max) break;
        line.text.push_back(static_cast<char>(k.ch));
        echo(k.ch);
        break;
    }
  }
}

LineRead read_stdin_line(Machine& m) {
  HostIo& host = m.host();
  if (!host.stdin_redirected()) {
    return read_keyboard_line(m, [&m](std::uint8_t c) { bios::teletype(m, c, k_con_colour); });
  }
  LineRead line;
  std::uint8_t b = 0;
  while (true) {
    if (!host.read_stdin(b) || b == k_ctrl_z) {
      // Text read before the end is kept: "abc" followed by the end of input returns "abc" with
      // the flag set.
      line.end_of_input = true;
      line.read_error = host.stdin_error();
      return line;
    }
    if (b == '\n') break;
    // Surplus bytes are still consumed, so the next call begins at the next line.
    if (line.text.size() < k_max_stdin_line) line.text.push_back(static_cast<char>(b));
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

std::filesystem::path resolve_path(const Machine& m, std::string_view dos_path) {
  const MachineConfig& cfg = m.config();
  std::filesystem::path base = cfg.dos_cwd;
  std::filesystem::path floor;  // ".." stops here; empty: no floor
  std::string_view rest = dos_path;

  auto drive_root = [&](char letter) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    auto it = cfg.drives.find(letter);
    if (it != cfg.drives.end()) return it->second;
    return find_entry(cfg.drives_root, std::string(1, static_cast<char>(std::tolower(letter))));
  };

  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    // "C:GFX" and "C:\GFX" come out the same, as a drive has no current directory of its own.
    base = floor = drive_root(rest[0]);
    rest.remove_prefix(2);
  } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
    base = floor = drive_root('C');
  }

  std::vector<std::string> parts;
  std::string current;
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      // Empty pieces are skipped, so doubled separators count as one.
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(current);

  std::filesystem::path p = base;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      // "C:\..\GFX" stays at the root for the first part and then enters GFX.
      if (!floor.empty() && p == floor) continue;
      // A relative path of one name has an empty parent, so ".." is appended instead of losing the
      // path.
      p = p.parent_path().empty() ? p / ".." : p.parent_path();
      continue;
    }
    p = find_entry(p, part);
  }
  return p;
}

}  // namespace pc::machine::dos
