/*
 * Builds the settings from the program's own path and the PC_ variables. Defaults taken from the
 * path go in first, then variables that are set override them. The first unusable value ends the
 * reading, which leaves the config partly filled, so it counts only while `error` is empty.
 * Reading the settings also acts on the file system: the script file is read whole, and the
 * snapshot folder is created and tested.
 */
#include "machine/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace pc::machine {

namespace {

// 16,777,216 bytes; the message in read_script_file spells the size out and has to change with it.
constexpr std::uint64_t k_max_script = 16u << 20;

// A variable set to nothing counts as not set, so an empty PC_HEADLESS falls through to the
// display check.
const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

std::filesystem::path program_path(const char* argv0) {
  std::error_code ec;
  // The link names the running binary even when argv0 is a bare name found through PATH; argv0
  // serves only where the link cannot be read.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return std::filesystem::absolute(argv0 ? argv0 : ".", ec);
}

// The whole text must be digits: "12ms" stops before the end, and a sign, a blank or a value
// beyond 64 bits fails. `out` may already hold 12 after the first of these, so it is to be used
// only on true.
bool parse_number(std::string_view s, std::uint64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Exactly two decimal digits.
bool two_digits(std::string_view s, int& out) {
  if (s.size() != 2 || !std::isdigit(static_cast<unsigned char>(s[0])) ||
      !std::isdigit(static_cast<unsigned char>(s[1])))
    return false;
  out = (s[0] - '0') * 10 + (s[1] - '0');
  return true;
}

// The key script file: a regular file or a pipe, read whole, of at most
// k_max_script bytes. Anything else (a folder, a device that never ends) is
// refused, with the reason in `error`.
bool read_script_file(const char* path, std::string& out, std::string& error) {
  struct stat st {};
  if (::stat(path, &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // Checked before opening, since opening a device can itself have effects.
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    error = "not a regular file or a pipe";
    return false;
  }
  const char* too_large = "larger than 16 MiB";
  if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > k_max_script) {
    error = too_large;
    return false;
  }
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // A file may still grow, and a pipe's size shows only at its end.
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal can interrupt the read before any data arrives; the read is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = std::strerror(errno);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // Tested after each piece, so the text never exceeds the limit by more than one buffer.
    if (text.size() > k_max_script) {
      error = too_large;
      break;
    }
  }
  ::close(fd);
  // `error` is also the failure flag of the loop above, so the caller has to pass it in empty.
  if (!error.empty()) return false;
  out = std::move(text);
  return true;
}

// Whether files can be made in `dir`: one is made and removed again, which
// answers for permissions, read-only file systems and the like at once.
bool writable_folder(const std::filesystem::path& dir, std::string& error) {
  std::string probe = (dir / ".pc-write-probe-XXXXXX").string();
  // mkstemp writes the name it chose over the X's in `probe`, which is why unlink can use the same
  // string.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

bool parse_clock(const std::string& text, TimeOfDay& out) {
  // HH:MM:SS or HH:MM:SS.cc: two digits each, nothing around them.
  const std::string_view t = text;
  // The length comes first because the fixed positions 2, 5 and 8 are read next.
  if (t.size() != 8 && t.size() != 11) return false;
  if (t[2] != ':' || t[5] != ':' || (t.size() == 11 && t[8] != '.')) return false;
  // Parsed into a local, so `out` keeps its old value on failure; the hundredths stay 0 in the
  // short form.
  TimeOfDay c;
  if (!two_digits(t.substr(0, 2), c.hour) || !two_digits(t.substr(3, 2), c.minute) ||
      !two_digits(t.substr(6, 2), c.second) || (t.size() == 11 && !two_digits(t.substr(9, 2), c.hundredths)))
    return false;
  if (c.hour > 23 || c.minute > 59 || c.second > 59) return false;
  out = c;
  return true;
}

ConfigResult config_from_environment(const char* argv0) {
  ConfigResult r;
  MachineConfig& c = r.config;
  std::error_code ec;
  // Returns a copy of the result, so that each check can report and leave in one statement.
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };

  const std::filesystem::path exe = program_path(argv0);
  c.title = exe.filename().string();
  c.dos_cwd = exe.parent_path();
  // For /opt/pc/bin/demo the current directory becomes /opt/pc/bin and the drives are looked for
  // in /opt/pc/drives.
  c.drives_root = exe.parent_path().parent_path() / "drives";

  if (const char* h = env("PC_HEADLESS")) {
    std::string v = h;
    if (v == "1") c.headless = true;
    else if (v == "0") c.headless = false;
    else return fail("PC_HEADLESS must be 1 or 0, not '" + v + "'");
  } else if (env("DISPLAY") || env("WAYLAND_DISPLAY")) {
    c.headless = false;
  } else {
    c.headless = true;
    r.notice = "No display found: running headless. Set DISPLAY (or run under a desktop) to get a window.";
  }

  if (const char* s = env("PC_INPUT")) c.script = s;
  if (const char* f = env("PC_INPUT_FILE")) {
    std::string text, why;
    if (!read_script_file(f, text, why)) return fail(std::string("PC_INPUT_FILE: cannot use ") + f + ": " + why);
    // With both variables set the PC_INPUT text comes first; the line break keeps its end from
    // running into the start of the file.
    c.script += (c.script.empty() ? "" : "\n") + text;
  }

  if (const char* d = env("PC_SNAP_DIR")) {
    std::filesystem::create_directories(d, ec);
    if (ec) return fail(std::string("PC_SNAP_DIR: cannot create ") + d + ": " + ec.message());
    std::string why;
    if (!writable_folder(d, why)) return fail(std::string("PC_SNAP_DIR: cannot write into ") + d + ": " + why);
    // Set only once the folder exists and has passed the write test.
    c.snap_dir = std::filesystem::path(d);
  }

  if (const char* t = env("PC_CLOCK")) {
    if (!parse_clock(t, c.clock_start)) return fail(std::string("PC_CLOCK must be HH:MM:SS.cc or HH:MM:SS, not '") + t + "'");
  }

  if (const char* l = env("PC_LIMIT_MS")) {
    if (!parse_number(l, c.limit_ms)) return fail(std::string("PC_LIMIT_MS must be a whole number, not '") + l + "'");
  }
  if (const char* l = env("PC_WALL_LIMIT_MS")) {
    // Zero is refused here, while PC_LIMIT_MS accepts it.
    if (!parse_number(l, c.wall_limit_ms) || c.wall_limit_ms == 0)
      return fail(std::string("PC_WALL_LIMIT_MS must be a whole number above 0, not '") + l + "'");
  }

  if (const char* a = env("PC_ADAPTER")) {
    std::string v = a;
    for (char& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (v == "vga") c.adapter = Adapter::Vga;
    else if (v == "ega") c.adapter = Adapter::Ega;
    else if (v == "none") c.adapter = Adapter::None;
    else return fail(std::string("PC_ADAPTER must be vga, ega or none, not '") + a + "'");
  }

  if (const char* d = env("PC_DOS_CWD")) {
    if (!std::filesystem::is_directory(d, ec)) return fail(std::string("PC_DOS_CWD: no folder ") + d);
    c.dos_cwd = std::filesystem::absolute(d, ec);
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name = std::string("PC_DRIVE_") + letter;
    // The keys are capital letters, which is how resolve_path looks them up.
    if (const char* d = env(name.c_str())) c.drives[letter] = std::filesystem::absolute(d, ec);
  }
  // Done last, so the default and a configured folder both pass through it. resolve_path climbs by
  // cutting off the last name, which goes wrong on a path that still contains "..".
  c.dos_cwd = std::filesystem::weakly_canonical(c.dos_cwd, ec);
  return r;
}

}  // namespace pc::machine
