#include "machine/config.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pc::machine {

namespace {

const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

std::filesystem::path program_path(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return std::filesystem::absolute(argv0 ? argv0 : ".", ec);
}

bool parse_number(std::string_view s, std::uint64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

bool parse_clock(const std::string& text, TimeOfDay& out) {
  int h = 0, m = 0, s = 0, cs = 0;
  char c1 = 0, c2 = 0, c3 = 0;
  std::istringstream in(text);
  if (!(in >> h >> c1 >> m >> c2 >> s) || c1 != ':' || c2 != ':') return false;
  if (in >> c3) {
    if (c3 != '.') return false;
    std::string digits;
    in >> digits;
    if (digits.size() != 2 || !std::isdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isdigit(static_cast<unsigned char>(digits[1])))
      return false;
    cs = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (in >> c3) return false;
  }
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  out = {h, m, s, cs};
  return true;
}

ConfigResult config_from_environment(const char* argv0) {
  ConfigResult r;
  MachineConfig& c = r.config;
  std::error_code ec;
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };

  const std::filesystem::path exe = program_path(argv0);
  c.title = exe.filename().string();
  c.dos_cwd = exe.parent_path();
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
    std::ifstream in(f, std::ios::binary);
    if (!in) return fail(std::string("PC_INPUT_FILE: cannot read ") + f);
    std::ostringstream all;
    all << in.rdbuf();
    c.script += (c.script.empty() ? "" : "\n") + all.str();
  }

  if (const char* d = env("PC_SNAP_DIR")) {
    std::filesystem::create_directories(d, ec);
    if (ec) return fail(std::string("PC_SNAP_DIR: cannot create ") + d + ": " + ec.message());
    c.snap_dir = std::filesystem::path(d);
  }

  if (const char* t = env("PC_CLOCK")) {
    if (!parse_clock(t, c.clock_start)) return fail(std::string("PC_CLOCK must be HH:MM:SS.cc, not '") + t + "'");
  }

  if (const char* l = env("PC_LIMIT_MS")) {
    if (!parse_number(l, c.limit_ms)) return fail(std::string("PC_LIMIT_MS must be a whole number, not '") + l + "'");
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
    if (const char* d = env(name.c_str())) c.drives[letter] = std::filesystem::absolute(d, ec);
  }
  c.dos_cwd = std::filesystem::weakly_canonical(c.dos_cwd, ec);
  return r;
}

}  // namespace pc::machine
