// Runs the window front end for real, for CI under a virtual X server and for
// looking at by hand. Each command exits 0 when its checks hold, 1 (with the
// failures on stderr) when not, 255 when the user broke off.
//
//   window_probe wave            the speaker's square wave: ramps, phase, silence
//   window_probe show            every mode in turn, a blink, a tone, polls
//   window_probe keys            host key events against the keystrokes they give,
//                                and a key ending the screen of a halted program
//   window_probe desktop         the first window's size, the least size, the
//                                mouse pointer, presenting only when shown
//   window_probe break WHAT HOW  the program computing without calling the
//                                platform (WHAT compute) or blocked reading an
//                                empty pipe (stdin) is broken off by HOW (close,
//                                quit, ctrl-break, ctrl-scroll, sigterm, sigint):
//                                exit code 255 within a second (the probe runs
//                                it as a child and exits 0 when that holds)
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

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "machine/audio.h"
#include "machine/exits.h"
#include "machine/machine.h"
#include "machine/window.h"
#include "pc/text.h"

using namespace pc::machine;
using pc::operator""_cp866;

namespace {

std::atomic<int> g_failures{0};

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

std::unique_ptr<Machine> make_machine(const Watchdog& watchdog) {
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
  m->set_watchdog(&watchdog);
  m->set_frontend(std::move(frontend));
  return m;
}

WindowStatus status_of(Machine& m) {
  WindowStatus s;
  check(window_status(m.frontend(), s), "the window reports its status");
  return s;
}

// Waits (on the program's side) until the window's status satisfies `ok`.
template <class Ok>
bool wait_for(Machine& m, Ok ok, std::uint32_t limit_ms = 2000) {
  for (std::uint32_t waited = 0; waited < limit_ms; waited += 10) {
    if (ok(status_of(m))) return true;
    m.delay(10);
  }
  return ok(status_of(m));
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
}

// ---- host events -----------------------------------------------------------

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

// Events are pushed from any thread; the window's main thread handles them.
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

void send_window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  SDL_PushEvent(&e);
}

void send_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

std::string describe(const std::vector<Keystroke>& keys) {
  std::string s;
  for (const Keystroke& k : keys) s += "{" + std::to_string(k.ch) + "," + std::to_string(k.scan) + "}";
  return s.empty() ? "nothing" : s;
}

// Sends the inputs, then F12 as an end mark, and gives what arrived before it.
std::vector<Keystroke> type(Machine& m, const std::vector<HostInput>& inputs) {
  for (const HostInput& in : inputs) send(in);
  send(key(SDL_SCANCODE_F12));
  std::vector<Keystroke> got;
  const std::uint64_t limit = m.now_ms() + 3000;
  while (m.now_ms() < limit) {
    if (!m.key_available()) continue;
    const Keystroke k = m.read_key();
    if (k.ch == 0 && k.scan == 134) return got;
    got.push_back(k);
  }
  check(false, "the end mark arrives");
  return got;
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
  for (bool full : {true, false}) {
    std::vector<Keystroke> got = type(m, {key(SDL_SCANCODE_RETURN, KMOD_LALT)});
    check(got.empty(), "Alt+Enter types nothing, got " + describe(got));
    check(wait_for(m, [full](const WindowStatus& s) { return s.fullscreen == full; }),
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
}

// ---- the desktop -------------------------------------------------------------

// A graphics screen that changes a little every few milliseconds for `ms`.
void animate(Machine& m, std::uint32_t ms) {
  Video& v = m.video;
  const std::uint64_t end = m.now_ms() + ms;
  for (int step = 0; m.now_ms() < end; ++step) {
    v.page(0)[(step % 100) * 2] = static_cast<std::uint8_t>(step % 16);
    v.touch();
    m.delay(20);
  }
}

void run_desktop(Machine& m) {
  draw(m, VideoMode::Vga640x480);
  m.delay(200);
  WindowStatus s = status_of(m);
  const int fit = std::min(s.usable_width * 9 / 10 / 640, s.usable_height * 9 / 10 / 480);
  const int k = std::max(1, fit);
  check(s.width == 640 * k && s.height == 480 * k,
        "the first window is the largest whole multiple of 640 x 480 within 90% of the desktop (" +
            std::to_string(640 * k) + " x " + std::to_string(480 * k) + "), got " + std::to_string(s.width) + " x " +
            std::to_string(s.height));
  check(s.min_width == 320 && s.min_height == 240, "the window can be made no smaller than 320 x 240");
  check(s.renderer == "surface", "without a GPU the window draws into its own pixels, got " + s.renderer);

  // The pointer: hidden by typing over the picture, back when it moves.
  send_motion(s.width / 2, s.height / 2);
  check(wait_for(m, [](const WindowStatus& w) { return !w.pointer_hidden; }), "the pointer shows when it moves");
  type(m, {key(SDL_SCANCODE_A), text("a")});
  check(wait_for(m, [](const WindowStatus& w) { return w.pointer_hidden; }),
        "typing hides the pointer over the picture");
  send_motion(s.width / 2 + 5, s.height / 2);
  check(wait_for(m, [](const WindowStatus& w) { return !w.pointer_hidden; }), "moving the mouse shows it again");
  send_window_event(SDL_WINDOWEVENT_LEAVE);
  type(m, {key(SDL_SCANCODE_A), text("a")});
  m.delay(50);
  check(!status_of(m).pointer_hidden, "typing leaves a pointer outside the window alone");
  type(m, {key(SDL_SCANCODE_RETURN, KMOD_LALT)});
  check(wait_for(m, [](const WindowStatus& w) { return w.fullscreen && w.pointer_hidden; }),
        "fullscreen hides the pointer");
  send_motion(10, 10);
  m.delay(100);
  check(status_of(m).pointer_hidden, "in fullscreen the pointer stays hidden when the mouse moves");
  type(m, {key(SDL_SCANCODE_RETURN, KMOD_LALT)});
  check(wait_for(m, [](const WindowStatus& w) { return !w.fullscreen && !w.pointer_hidden; }),
        "leaving fullscreen shows the pointer");

  // Presenting: frames while shown, none while minimised, at once when back.
  const std::uint64_t before = status_of(m).presents;
  animate(m, 300);
  const std::uint64_t shown = status_of(m).presents;
  check(shown >= before + 5, "an animation is presented, " + std::to_string(shown - before) + " frames");
  send_window_event(SDL_WINDOWEVENT_MINIMIZED);
  check(wait_for(m, [](const WindowStatus& w) { return w.hidden; }), "the window knows it is minimised");
  const std::uint64_t at_minimise = status_of(m).presents;
  animate(m, 300);
  check(status_of(m).presents == at_minimise,
        "a minimised window presents nothing, got " + std::to_string(status_of(m).presents - at_minimise));
  send_window_event(SDL_WINDOWEVENT_RESTORED);
  check(wait_for(m, [at_minimise](const WindowStatus& w) { return !w.hidden && w.presents > at_minimise; }, 200),
        "a restored window presents at once");

  // A still screen is presented no more.
  m.delay(100);
  const std::uint64_t still = status_of(m).presents;
  m.delay(300);
  check(status_of(m).presents == still, "an unchanged screen is not presented again");
}

// ---- breaking off ------------------------------------------------------------

// Sends one way of breaking off to the whole process.
void break_off(const std::string& how) {
  SDL_Event e{};
  if (how == "sigterm") {
    kill(getpid(), SIGTERM);
  } else if (how == "sigint") {
    kill(getpid(), SIGINT);
  } else if (how == "quit") {
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  } else if (how == "close") {
    send_window_event(SDL_WINDOWEVENT_CLOSE);
  } else {
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    const SDL_Scancode sc = how == "ctrl-scroll" ? SDL_SCANCODE_SCROLLLOCK : SDL_SCANCODE_PAUSE;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&e);
  }
}

// The program does `what` (compute: never calls the platform; stdin: blocks
// reading a pipe that stays open and empty) while another thread breaks
// off: the process must end with 255 within a second.
void run_break(Machine& m, const std::string& what, const std::string& how) {
  draw(m, VideoMode::Text80x25);
  m.sound(440);
  m.delay(100);
  std::thread([how] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    break_off(how);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::fprintf(stderr, "FAILED: still running a second after %s\n", how.c_str());
    std::_Exit(1);
  }).detach();
  if (what == "stdin") {
    std::uint8_t byte = 0;
    m.host().read_stdin(byte);
    check(false, "reading the empty pipe blocks");
    return;
  }
  volatile std::uint64_t sum = 0;
  for (;;) sum = sum + 1;
}

long number(const char* text) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  return end && *end == 0 && n >= 0 ? n : -1;
}

int usage() {
  std::fprintf(stderr,
               "usage: window_probe wave | show | keys | desktop | break compute|stdin HOW | hold MODE MS [WxH]\n"
               "                    | delay MS | await | poll MS | halt MODE\n"
               "       MODE: text, vga, ega or cga\n"
               "       HOW: close, quit, ctrl-break, ctrl-scroll, sigterm or sigint\n");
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
  if (command == "break" && (argc != 4 || (std::strcmp(argv[2], "compute") != 0 && std::strcmp(argv[2], "stdin") != 0)))
    return usage();
  if (command != "show" && command != "keys" && command != "desktop" && command != "break" && command != "hold" &&
      command != "delay" && command != "await" && command != "poll" && command != "halt")
    return usage();

  if (command == "break") {
    // The run that is broken off is a child process; this one checks how it ended.
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child > 0) {
      int status = 0;
      if (waitpid(child, &status, 0) != child) return 1;
      const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      if (exit_code == 255) return 0;
      std::fprintf(stderr, "FAILED: broken off by %s the process ended with %d, not 255\n", argv[3], exit_code);
      return 1;
    }
  }
  if (command == "break" && std::strcmp(argv[2], "stdin") == 0) {
    // Standard input: a pipe that nobody writes to and nobody closes.
    int fds[2];
    if (pipe(fds) != 0 || dup2(fds[0], 0) < 0) return 1;
  }
  // As a program's runner does: the signals are the watchdog's before any
  // other thread starts.
  const Watchdog watchdog;
  std::unique_ptr<Machine> m = make_machine(watchdog);
  if (!m) return 1;
  Machine& machine = *m;
  if (command == "keys") {
    // A program that halted leaves its screen up until a key: one comes
    // when the window shows the end (a hang here is the failure).
    std::thread([&machine] {
      for (;;) {
        WindowStatus s;
        if (window_status(machine.frontend(), s) && s.showing_end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      send(key(SDL_SCANCODE_X));
      send(text("x"));
    }).detach();
  }
  if (width > 0) {
    // Before the program starts this is still the main thread's own call.
    for (Uint32 id = 0; id < 8; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_SetWindowSize(w, width, height);
  }
  int code = 0;
  machine.frontend().run([&] {
    EndKind how = EndKind::Stopped;
    try {
      if (command == "show") run_show(machine);
      else if (command == "keys") {
        run_keys(machine);
        how = EndKind::Halted;
      } else if (command == "desktop") {
        run_desktop(machine);
      } else if (command == "break") {
        run_break(machine, argv[2], argv[3]);
      } else if (command == "halt") {
        draw(machine, mode);
        how = EndKind::Halted;
      } else {
        draw(machine, mode);
        if (command == "await") {
          machine.read_key();
        } else if (command == "poll") {
          const std::uint64_t end = machine.now_ms() + static_cast<std::uint64_t>(ms);
          while (machine.now_ms() < end && !machine.key_available()) {
          }
        } else {
          machine.delay(static_cast<std::uint32_t>(ms));
        }
      }
    } catch (const UserBreak&) {
      how = EndKind::Break;
      code = 255;
    }
    machine.frontend().program_ended(how, code, "the probe is done");
  });
  if (code) return code;
  return g_failures ? 1 : 0;
}
