// Runs the window front end for real, for CI under a virtual X server and for
// looking at by hand. Each command exits 0 when its checks hold, 1 (with the
// failures on stderr) when not, 255 when the user broke off.
//
//   window_probe wave            the speaker's square wave: ramps, phase, silence
//   window_probe show            every mode in turn, a blink, a tone, polls
//   window_probe keys            host key events against the keystrokes they give,
//                                and a key ending the screen of a halted program
//   window_probe hold MODE MS [WxH]   one mode's test picture for MS ms (MODE:
//                                text, vga, ega, cga), in a window of W x H if
//                                given, for screenshots
//   window_probe delay MS        the text screen in a delay of MS ms
//   window_probe await           the text screen waiting for a key
//   window_probe poll MS         the text screen polled for a key for MS ms
//   window_probe halt MODE       the test picture, then the end of a program
//                                that halted: the window waits for a key
//
// The test pictures: a white frame on the screen's edge, the 16 colours, a
// one-pixel checkerboard, and a circle and a square that look round and
// square when the mode is shown at 4:3.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/audio.h"
#include "machine/exits.h"
#include "machine/machine.h"
#include "machine/window.h"
#include "pc/text.h"

using namespace pc::machine;
using pc::operator""_cp866;

namespace {

int g_failures = 0;

void check(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  ++g_failures;
}

// ---- the square wave -------------------------------------------------------

void check_wave() {
  constexpr int rate = 48000;
  constexpr int ramp = rate * SquareWave::ramp_ms / 1000;
  constexpr int a = SquareWave::amplitude;
  std::vector<std::int16_t> s(rate);

  {
    SquareWave w(rate);
    w.fill(s.data(), rate, 440);
    bool ramp_ok = true;
    for (int i = 0; i < ramp; ++i) ramp_ok &= std::abs(s[i]) <= a * (i + 1) / ramp + 1;
    check(ramp_ok, "a tone starts with a rising ramp, not a step");
    bool full = true;
    int changes = 0;
    for (int i = 1; i < rate; ++i) {
      if (i > ramp) full &= std::abs(s[i]) == a;
      changes += (s[i] > 0) != (s[i - 1] > 0);
    }
    check(full, "after the ramp the wave swings between +amplitude and -amplitude");
    check(std::abs(changes - 880) <= 1, "440 Hz changes sign 880 times a second, got " + std::to_string(changes));

    w.fill(s.data(), rate, 0);
    bool fades = true;
    for (int i = 0; i < ramp; ++i) fades &= std::abs(s[i]) <= a * (ramp - i) / ramp + 1;
    bool quiet = true;
    for (int i = ramp + 1; i < rate; ++i) quiet &= s[i] == 0;
    check(fades, "silence fades the tone out over the ramp");
    check(quiet && w.silent(), "after the fade the output is exactly silent");
  }
  {
    // 80 samples into 440 Hz the wave is in its negative half (phase 0.73);
    // a change of tone goes on from there instead of starting a new period.
    SquareWave w(rate);
    w.fill(s.data(), 80, 440);
    const std::int16_t before = s[79];
    w.fill(s.data(), 1, 880);
    check(before < 0 && s[0] < 0, "a change of frequency keeps the phase of the wave");
  }
  {
    SquareWave w(rate);
    w.fill(s.data(), rate, 30000);
    bool quiet = true;
    for (int i = 0; i < rate; ++i) quiet &= s[i] == 0;
    check(quiet, "a frequency above half the sample rate is silence");
  }
}

// ---- pictures --------------------------------------------------------------

struct ModeName {
  const char* name;
  VideoMode mode;
};
constexpr ModeName k_modes[] = {{"text", VideoMode::Text80x25},
                                {"vga", VideoMode::Vga640x480},
                                {"ega", VideoMode::Ega640x350},
                                {"cga", VideoMode::Cga320x200}};

bool parse_mode(const char* name, VideoMode& mode) {
  for (const ModeName& m : k_modes)
    if (std::strcmp(m.name, name) == 0) {
      mode = m.mode;
      return true;
    }
  return false;
}

void put_text(Video& v, int col, int row, std::string_view bytes, std::uint8_t attr) {
  for (char c : bytes) {
    if (col >= Video::text_cols) break;
    v.cell(col++, row) = TextCell{static_cast<std::uint8_t>(c), attr};
  }
}

void draw_text_screen(Video& v) {
  v.set_mode(VideoMode::Text80x25);
  put_text(v, 0, 0, " Window probe: text screen 80 x 25 "_cp866.view(), 0x1F);
  put_text(v, 2, 2, "Привет, мир! Ёё №  ╔═╗ ░▒▓█"_cp866.view(), 0x0E);
  put_text(v, 2, 3, "This blinks:"_cp866.view(), 0x07);
  put_text(v, 15, 3, " BLINK "_cp866.view(), 0xCF);
  for (int ch = 0; ch < 256; ++ch)
    v.cell(2 + ch % 64, 5 + ch / 64) = TextCell{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(ch % 15 + 1)};
  for (int c = 0; c < 16; ++c)
    for (int col = 0; col < 4; ++col) v.cell(2 + c * 4 + col, 10) = TextCell{0xDB, static_cast<std::uint8_t>(c)};
  for (int col = 0; col < Video::text_cols; ++col) v.cell(col, 24) = TextCell{0xB1, 0x07};
  v.cursor_col = 2;
  v.cursor_row = 12;
  v.touch();
}

void draw_graphics_screen(Machine& m, VideoMode mode) {
  Video& v = m.video;
  v.set_mode(mode);
  const int w = v.info().width, h = v.info().height;
  std::uint8_t* p = v.page(0);
  const int colours = mode == VideoMode::Cga320x200 ? 4 : 16;
  auto set = [&](int x, int y, int c) {
    if (x >= 0 && x < w && y >= 0 && y < h) p[y * w + x] = static_cast<std::uint8_t>(c);
    m.service();
  };
  const int white = colours - 1;
  for (int x = 0; x < w; ++x) set(x, 0, white), set(x, h - 1, white);
  for (int y = 0; y < h; ++y) set(0, y, white), set(w - 1, y, white);
  for (int y = 8; y < h / 6; ++y)
    for (int x = 8; x < w - 8; ++x) set(x, y, (x - 8) * colours / (w - 16));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) set(16 + x, h / 4 + y, (x + y) % 2 ? white : 0);
  // A shape r pixels wide is r * (h / w) * 4 / 3 pixels high on a 4:3 screen.
  const double rx = w / 8.0, ry = rx * h / w * 4.0 / 3.0;
  const double cx = w * 0.55, cy = h * 0.6;
  for (int i = 0; i < 4000; ++i) {
    const double t = i * 2 * M_PI / 4000;
    set(static_cast<int>(std::lround(cx + rx * std::cos(t))), static_cast<int>(std::lround(cy + ry * std::sin(t))),
        colours == 4 ? 2 : 12);
  }
  const int sx = static_cast<int>(rx), sy = static_cast<int>(ry);
  for (int y = 0; y < sy; ++y)
    for (int x = 0; x < sx; ++x) set(w - 24 - sx + x, h - 24 - sy + y, colours == 4 ? 1 : 10);
  v.touch();
}

void draw(Machine& m, VideoMode mode) {
  if (mode == VideoMode::Text80x25) draw_text_screen(m.video);
  else draw_graphics_screen(m, mode);
}

// ---- running a machine -----------------------------------------------------

std::unique_ptr<Machine> make_machine() {
  MachineConfig config;
  config.headless = false;
  config.title = "window_probe";
  auto m = std::make_unique<Machine>(config, make_process_host_io());
  std::string error;
  auto frontend = make_window_frontend(*m, error);
  if (!frontend) {
    std::fprintf(stderr, "window_probe: %s\n", error.c_str());
    return nullptr;
  }
  m->set_frontend(std::move(frontend));
  return m;
}

void run_show(Machine& m) {
  draw(m, VideoMode::Text80x25);
  std::uint64_t t0 = m.now_ms();
  m.delay(300);
  check(m.now_ms() >= t0 + 300, "a delay of 300 ms lasts at least 300 ms of real time");
  m.sound(440);
  m.delay(200);
  m.sound(660);
  m.delay(100);
  m.sound(0);
  for (VideoMode mode : {VideoMode::Vga640x480, VideoMode::Ega640x350, VideoMode::Cga320x200}) {
    draw(m, mode);
    m.delay(200);
  }
  for (int i = 0; i < 20; ++i) check(!m.key_available(), "no key arrives when none is typed");
  TimeOfDay t = m.time_of_day();
  check(t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60 &&
            t.hundredths >= 0 && t.hundredths < 100,
        "the time of day is a valid time");
  m.frontend().program_ended(EndKind::Stopped, 0, "the probe is done");
}

// ---- keys --------------------------------------------------------------------

// A host event: a key going down (with modifiers, possibly repeated) or text.
struct HostInput {
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  Uint16 mod = KMOD_NONE;
  bool repeat = false;
  const char* text = nullptr;
};
HostInput key(SDL_Scancode sc, Uint16 mod = KMOD_NONE) { return {sc, mod, false, nullptr}; }
HostInput repeated(SDL_Scancode sc) { return {sc, KMOD_NONE, true, nullptr}; }
HostInput text(const char* utf8) { return {SDL_SCANCODE_UNKNOWN, KMOD_NONE, false, utf8}; }

void send(const HostInput& in) {
  SDL_Event e{};
  if (in.text) {
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", in.text);
  } else {
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = in.repeat;
    e.key.keysym.scancode = in.key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(in.key);
    e.key.keysym.mod = in.mod;
  }
  SDL_PushEvent(&e);
}

std::string describe(const std::vector<Keystroke>& keys) {
  std::string s;
  for (const Keystroke& k : keys) s += "{" + std::to_string(k.ch) + "," + std::to_string(k.scan) + "}";
  return s.empty() ? "nothing" : s;
}

std::vector<Keystroke> type(Machine& m, const std::vector<HostInput>& inputs) {
  for (const HostInput& in : inputs) send(in);
  m.delay(20);
  std::vector<Keystroke> got;
  while (!m.keyboard.empty()) got.push_back(m.keyboard.pop());
  return got;
}

SDL_Window* probe_window() {
  for (Uint32 id = 0; id < 8; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

struct KeyCase {
  const char* behaviour;
  std::vector<HostInput> inputs;
  std::vector<Keystroke> expected;
};

void run_keys(Machine& m) {
  draw(m, VideoMode::Text80x25);
  const KeyCase cases[] = {
      {"a letter is typed once, by its text", {key(SDL_SCANCODE_A), text("a")}, {{'a', 30}}},
      {"shift gives the capital", {key(SDL_SCANCODE_A, KMOD_LSHIFT), text("A")}, {{'A', 30}}},
      {"a Russian layout types code page 866 Cyrillic",
       {key(SDL_SCANCODE_F), text("а"), key(SDL_SCANCODE_GRAVE, KMOD_LSHIFT), text("Ё")},
       {{0xA0, 33}, {0xF0, 41}}},
      {"a character outside code page 866 is dropped", {key(SDL_SCANCODE_E), text("€")}, {}},
      {"digits and space", {key(SDL_SCANCODE_1), text("1"), key(SDL_SCANCODE_SPACE), text(" ")}, {{'1', 2}, {' ', 57}}},
      {"AltGr types its character", {key(SDL_SCANCODE_Q, KMOD_RALT | KMOD_MODE), text("@")}, {{'@', 16}}},
      {"cursor keys are extended",
       {key(SDL_SCANCODE_UP), key(SDL_SCANCODE_LEFT), key(SDL_SCANCODE_RIGHT), key(SDL_SCANCODE_DOWN)},
       {{0, 72}, {0, 75}, {0, 77}, {0, 80}}},
      {"the editing block is extended",
       {key(SDL_SCANCODE_HOME), key(SDL_SCANCODE_END), key(SDL_SCANCODE_PAGEUP), key(SDL_SCANCODE_PAGEDOWN),
        key(SDL_SCANCODE_INSERT), key(SDL_SCANCODE_DELETE)},
       {{0, 71}, {0, 79}, {0, 73}, {0, 81}, {0, 82}, {0, 83}}},
      {"function keys are extended", {key(SDL_SCANCODE_F1), key(SDL_SCANCODE_F10)}, {{0, 59}, {0, 68}}},
      {"a held key repeats", {key(SDL_SCANCODE_DOWN), repeated(SDL_SCANCODE_DOWN)}, {{0, 80}, {0, 80}}},
      {"the keypad without Num Lock is the cursor block", {key(SDL_SCANCODE_KP_8), key(SDL_SCANCODE_KP_PERIOD)},
       {{0, 72}, {0, 83}}},
      {"the keypad with Num Lock types digits", {key(SDL_SCANCODE_KP_8, KMOD_NUM), text("8")}, {{'8', 72}}},
      {"Alt+letter goes by the key's position, its text is not typed",
       {key(SDL_SCANCODE_D, KMOD_LALT), text("d"), key(SDL_SCANCODE_F, KMOD_RALT), text("а")},
       {{0, 32}, {0, 33}}},
      {"Ctrl+letter is the control character", {key(SDL_SCANCODE_C, KMOD_LCTRL), key(SDL_SCANCODE_Z, KMOD_RCTRL)},
       {{3, 46}, {26, 44}}},
      {"Enter, keypad Enter, Esc, Backspace, Tab",
       {key(SDL_SCANCODE_RETURN), key(SDL_SCANCODE_KP_ENTER), key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_BACKSPACE),
        key(SDL_SCANCODE_TAB)},
       {{13, 28}, {13, 28}, {27, 1}, {8, 14}, {9, 15}}},
      {"a key after an extended one still types", {key(SDL_SCANCODE_UP), key(SDL_SCANCODE_B), text("b")},
       {{0, 72}, {'b', 48}}},
  };
  for (const KeyCase& c : cases) {
    std::vector<Keystroke> got = type(m, c.inputs);
    bool same = got.size() == c.expected.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
      same = got[i].ch == c.expected[i].ch && got[i].scan == c.expected[i].scan;
    check(same, std::string(c.behaviour) + ": expected " + describe(c.expected) + ", got " + describe(got));
  }

  // Alt+Enter switches fullscreen on and off and types nothing.
  SDL_Window* window = probe_window();
  check(window != nullptr, "the probe finds its window");
  for (bool full : {true, false}) {
    std::vector<Keystroke> got = type(m, {key(SDL_SCANCODE_RETURN, KMOD_LALT)});
    check(got.empty(), "Alt+Enter types nothing, got " + describe(got));
    if (window)
      check(((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) == full,
            full ? "Alt+Enter goes fullscreen" : "Alt+Enter again leaves fullscreen");
  }

  // Ctrl+F5 writes the first unused screen-NNNN.png, the native frame.
  int n = 1;
  char name[32];
  for (;; ++n) {
    std::snprintf(name, sizeof name, "screen-%04d.png", n);
    if (!std::filesystem::exists(name)) break;
  }
  std::vector<Keystroke> got = type(m, {key(SDL_SCANCODE_F5, KMOD_LCTRL)});
  check(got.empty(), "Ctrl+F5 types nothing, got " + describe(got));
  std::ifstream png(name, std::ios::binary);
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  const auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  check(png && std::memcmp(header + 1, "PNG", 3) == 0 && be32(16) == 640 && be32(20) == 400,
        std::string("Ctrl+F5 saves the 640 x 400 text screen as ") + name);
  png.close();
  std::filesystem::remove(name);

  // Each way of breaking off ends the wait it happens in, and only that one.
  struct BreakCase {
    const char* behaviour;
    SDL_Event event;
  };
  SDL_Event quit{}, close{}, ctrl_break{}, ctrl_scroll{};
  quit.type = SDL_QUIT;
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = window ? SDL_GetWindowID(window) : 0;
  for (auto [e, sc] : {std::pair{&ctrl_break, SDL_SCANCODE_PAUSE}, std::pair{&ctrl_scroll, SDL_SCANCODE_SCROLLLOCK}}) {
    e->type = SDL_KEYDOWN;
    e->key.state = SDL_PRESSED;
    e->key.keysym.scancode = sc;
    e->key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e->key.keysym.mod = KMOD_LCTRL;
  }
  const BreakCase breaks[] = {{"a request to quit (a signal, the desktop logging out)", quit},
                              {"closing the window", close},
                              {"Ctrl+Break", ctrl_break},
                              {"Ctrl+Scroll Lock", ctrl_scroll}};
  for (const BreakCase& b : breaks) {
    SDL_Event e = b.event;
    SDL_PushEvent(&e);
    bool broke = false;
    try {
      m.delay(20);
    } catch (const UserBreak&) {
      broke = true;
    }
    check(broke, std::string(b.behaviour) + " breaks off the program");
    check(m.keyboard.empty(), std::string(b.behaviour) + " types nothing");
    bool again = false;
    try {
      m.delay(5);
      again = true;
    } catch (const UserBreak&) {
    }
    check(again, std::string("after ") + b.behaviour + " the next wait is a plain wait");
  }

  // A program that halted leaves its screen up until a key; this one is
  // already on its way (a hang here is the failure).
  send(key(SDL_SCANCODE_X));
  send(text("x"));
  m.frontend().program_ended(EndKind::Halted, 3, "");
}

long number(const char* text) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  return end && *end == 0 && n >= 0 ? n : -1;
}

int usage() {
  std::fprintf(stderr,
               "usage: window_probe wave | show | keys | hold MODE MS [WxH] | delay MS | await | poll MS | halt MODE\n"
               "       MODE: text, vga, ega or cga\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "wave") {
    check_wave();
    return g_failures ? 1 : 0;
  }

  VideoMode mode = VideoMode::Text80x25;
  long ms = 0;
  int width = 0, height = 0;
  if (command == "hold" &&
      (argc < 4 || argc > 5 || !parse_mode(argv[2], mode) || (ms = number(argv[3])) < 0 ||
       (argc == 5 && (std::sscanf(argv[4], "%dx%d", &width, &height) != 2 || width < 1 || height < 1))))
    return usage();
  if ((command == "delay" || command == "poll") && (argc != 3 || (ms = number(argv[2])) < 0)) return usage();
  if (command == "halt" && (argc != 3 || !parse_mode(argv[2], mode))) return usage();
  if (command != "show" && command != "keys" && command != "hold" && command != "delay" && command != "await" &&
      command != "poll" && command != "halt")
    return usage();

  std::unique_ptr<Machine> m = make_machine();
  if (!m) return 1;
  try {
    if (command == "show") run_show(*m);
    else if (command == "keys") run_keys(*m);
    else if (command == "halt") {
      draw(*m, mode);
      m->frontend().program_ended(EndKind::Halted, 0, "");
    } else {
      if (width > 0)
        if (SDL_Window* w = probe_window()) SDL_SetWindowSize(w, width, height);
      draw(*m, mode);
      if (command == "await") {
        m->read_key();
      } else if (command == "poll") {
        const std::uint64_t end = m->now_ms() + static_cast<std::uint64_t>(ms);
        while (m->now_ms() < end && !m->key_available()) {
        }
      } else {
        m->delay(static_cast<std::uint32_t>(ms));
      }
      m->frontend().program_ended(EndKind::Stopped, 0, "the probe is done");
    }
  } catch (const UserBreak&) {
    m->frontend().program_ended(EndKind::Break, 255, "");
    return 255;
  }
  return g_failures ? 1 : 0;
}
