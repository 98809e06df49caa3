// The window front end. Everything happens on the program's thread, inside
// the front end calls: waits sleep in SDL's event queue until their next
// deadline, polls and drawing calls pump the queue and present at bounded
// rates. Only the speaker's wave is made elsewhere, on SDL's audio thread.
#include "machine/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <thread>

#include "machine/audio.h"
#include "machine/exits.h"
#include "machine/machine.h"
#include "machine/png.h"
#include "machine/render.h"
#include "pc/text.h"

namespace pc::machine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t k_never = std::numeric_limits<std::uint64_t>::max();
// 17 ms between presents keeps to at most 60 frames a second.
constexpr std::uint64_t k_frame_ms = 17;
// Polls pump the event queue at most this often.
constexpr std::uint64_t k_pump_ms = 4;
// Drawing calls look at the clock once in this many calls.
constexpr unsigned k_service_calls_per_check = 32;
// The VGA blinks from its 70 Hz frame counter: the cursor every 16 frames,
// characters with attribute bit 7 every 32.
constexpr std::uint64_t k_vga_hz = 70, k_cursor_frames = 16, k_attribute_frames = 32;

std::uint64_t blink_count(std::uint64_t t_ms, std::uint64_t frames) { return t_ms * k_vga_hz / (1000 * frames); }
bool blink_on(std::uint64_t t_ms, std::uint64_t frames) { return blink_count(t_ms, frames) % 2 == 0; }
std::uint64_t next_blink(std::uint64_t t_ms, std::uint64_t frames) {
  const std::uint64_t next = blink_count(t_ms, frames) + 1;
  return (next * 1000 * frames + k_vga_hz - 1) / k_vga_hz;
}

// The PC keyboard's scan code of a key that types a character, kept with the
// character that the host's layout makes of it; 0 for a key without one.
std::uint8_t typing_scan(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return scan::of_letter(static_cast<char>('A' + (sc - SDL_SCANCODE_A)));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<std::uint8_t>(2 + (sc - SDL_SCANCODE_1));
  switch (sc) {
    case SDL_SCANCODE_MINUS: return 12;
    case SDL_SCANCODE_EQUALS: return 13;
    case SDL_SCANCODE_LEFTBRACKET: return 26;
    case SDL_SCANCODE_RIGHTBRACKET: return 27;
    case SDL_SCANCODE_SEMICOLON: return 39;
    case SDL_SCANCODE_APOSTROPHE: return 40;
    case SDL_SCANCODE_GRAVE: return 41;
    case SDL_SCANCODE_BACKSLASH: return 43;
    case SDL_SCANCODE_COMMA: return 51;
    case SDL_SCANCODE_PERIOD: return 52;
    case SDL_SCANCODE_SLASH: return 53;
    case SDL_SCANCODE_SPACE: return scan::space;
    case SDL_SCANCODE_NONUSBACKSLASH: return 86;
    case SDL_SCANCODE_KP_MULTIPLY: return 55;
    case SDL_SCANCODE_KP_DIVIDE: return 53;
    case SDL_SCANCODE_KP_MINUS: return 74;
    case SDL_SCANCODE_KP_PLUS: return 78;
    case SDL_SCANCODE_KP_7: return scan::home;
    case SDL_SCANCODE_KP_8: return scan::up;
    case SDL_SCANCODE_KP_9: return scan::pgup;
    case SDL_SCANCODE_KP_4: return scan::left;
    case SDL_SCANCODE_KP_5: return 76;
    case SDL_SCANCODE_KP_6: return scan::right;
    case SDL_SCANCODE_KP_1: return scan::end;
    case SDL_SCANCODE_KP_2: return scan::down;
    case SDL_SCANCODE_KP_3: return scan::pgdn;
    case SDL_SCANCODE_KP_0: return scan::ins;
    case SDL_SCANCODE_KP_PERIOD: return scan::del;
    default: return 0;
  }
}

// The scan code of an extended key (one that the BIOS buffers as 0 and its
// scan code); 0 for other keys. The keypad is the cursor block while Num
// Lock is off.
std::uint8_t extended_scan(SDL_Scancode sc, Uint16 mod) {
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return static_cast<std::uint8_t>(scan::f1 + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_F11: return 133;
    case SDL_SCANCODE_F12: return 134;
    case SDL_SCANCODE_UP: return scan::up;
    case SDL_SCANCODE_DOWN: return scan::down;
    case SDL_SCANCODE_LEFT: return scan::left;
    case SDL_SCANCODE_RIGHT: return scan::right;
    case SDL_SCANCODE_HOME: return scan::home;
    case SDL_SCANCODE_END: return scan::end;
    case SDL_SCANCODE_PAGEUP: return scan::pgup;
    case SDL_SCANCODE_PAGEDOWN: return scan::pgdn;
    case SDL_SCANCODE_INSERT: return scan::ins;
    case SDL_SCANCODE_DELETE: return scan::del;
    default: break;
  }
  if ((mod & KMOD_NUM) || sc == SDL_SCANCODE_KP_5) return 0;
  switch (sc) {
    case SDL_SCANCODE_KP_7: case SDL_SCANCODE_KP_8: case SDL_SCANCODE_KP_9:
    case SDL_SCANCODE_KP_4: case SDL_SCANCODE_KP_6:
    case SDL_SCANCODE_KP_1: case SDL_SCANCODE_KP_2: case SDL_SCANCODE_KP_3:
    case SDL_SCANCODE_KP_0: case SDL_SCANCODE_KP_PERIOD:
      return typing_scan(sc);
    default: return 0;
  }
}

// The next code point of UTF-8 text; malformed bytes come out as U+FFFD,
// which no code page holds.
char32_t next_code_point(const unsigned char*& p) {
  const unsigned char b = *p++;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b >= 0x80 && extra == 0) return U'\uFFFD';
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if ((*p & 0xC0) != 0x80) return U'\uFFFD';
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

// What a presented frame showed; a frame is due again when this changes.
struct Shown {
  bool valid = false;
  std::uint64_t generation = 0;
  VideoMode mode = VideoMode::Text80x25;
  int visual_page = 0;
  std::array<std::uint8_t, 16> palette{};
  std::array<Rgb6, 256> dac{};
  std::array<std::uint8_t, 4> cga_colours{};
  int cursor_col = 0, cursor_row = 0;
  bool cursor_shown = false;
  BlinkPhase phase;  // only as far as it shows on this screen

  // Everything but the blink phases.
  bool same_content(const Shown& o) const {
    return valid && o.valid && generation == o.generation && mode == o.mode && visual_page == o.visual_page &&
           palette == o.palette && std::memcmp(dac.data(), o.dac.data(), sizeof dac) == 0 &&
           cga_colours == o.cga_colours && cursor_col == o.cursor_col && cursor_row == o.cursor_row &&
           cursor_shown == o.cursor_shown;
  }
  bool same_as(const Shown& o) const {
    return same_content(o) && phase.blinking_visible == o.phase.blinking_visible &&
           phase.cursor_visible == o.phase.cursor_visible;
  }
  // The two looks of one text screen's picture; the cursor is drawn over it.
  int phase_slot() const { return phase.blinking_visible ? 1 : 0; }
};

// Where the picture goes in the window and how it gets there.
struct Layout {
  SDL_Rect dest{0, 0, 0, 0};  // the 4:3 picture, centred
  int kx = 1, ky = 1;         // whole-number scale of the first step
  bool operator==(const Layout& o) const {
    return dest.x == o.dest.x && dest.y == o.dest.y && dest.w == o.dest.w && dest.h == o.dest.h && kx == o.kx &&
           ky == o.ky;
  }
};

// A GL that draws on the CPU costs many times what SDL's own software
// renderer does for the same picture.
bool software_gl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned k_gl_renderer = 0x1F01;
  const unsigned char* name = get_string ? get_string(k_gl_renderer) : nullptr;
  if (!name) return false;
  const std::string n(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (n.find(soft) != std::string::npos) return true;
  return false;
}

enum class RunState { Running, ShowingEnd };

class WindowFrontend : public Frontend {
 public:
  explicit WindowFrontend(Machine& m) : m_machine(m), m_start(Clock::now()), m_last_idle(m_start) {}
  ~WindowFrontend() override { shutdown(); }

  // Opens the window and the sound; false with the reason when no window
  // can be had.
  bool open(std::string& error);

  bool headless() const override { return false; }

  std::uint64_t now_ms() override {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count());
  }

  TimeOfDay time_of_day() override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(ms / 10)};
  }

  void deliver_due() override {
    const std::uint64_t now = now_ms();
    if (now < m_last_pump + k_pump_ms) return;
    pump();
    present_if_due(now);
  }

  void pass_time(std::uint64_t until) override {
    for (;;) {
      const std::uint64_t now = now_ms();
      present_if_due(now);
      if (now >= until) return;
      wait_events(std::min(until, next_wake(now)));
    }
  }

  void await_key() override {
    for (;;) {
      const std::uint64_t now = now_ms();
      present_if_due(now);
      if (!m_machine.keyboard.empty()) return;
      // With the window gone no key can come.
      if (!m_window) throw UserBreak{};
      wait_events(next_wake(now));
    }
  }

  void idle() override {
    // A program polling in a loop gets about one poll a millisecond.
    const auto due = m_last_idle + std::chrono::milliseconds(1);
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    m_last_idle = Clock::now();
    const std::uint64_t now = now_ms();
    if (now < m_last_pump + k_pump_ms) return;
    pump();
    present_if_due(now);
  }

  void service() override {
    if (++m_service_calls < k_service_calls_per_check) return;
    m_service_calls = 0;
    const std::uint64_t now = now_ms();
    if (now < std::max(m_last_present, m_last_pump) + k_frame_ms) return;
    pump();
    present_if_due(now);
  }

  void speaker_changed(std::uint32_t hz) override {
    if (m_speaker) m_speaker->set_hz(hz);
  }

  void program_ended(EndKind how, int code, const std::string&) override {
    speaker_changed(0);
    if (how == EndKind::Halted && m_window) show_end(code);
    shutdown();
  }

 private:
  void shutdown();
  void show_end(int code);

  // Events.
  void pump();
  void wait_events(std::uint64_t deadline);
  void handle(const SDL_Event& e);
  void key_down(const SDL_KeyboardEvent& k);
  void text_input(const char* utf8);
  void push(std::uint8_t ch, std::uint8_t scan) { m_machine.keyboard.push(Keystroke{ch, scan}); }
  void raise_break();

  // Picture.
  Shown capture(std::uint64_t now) const;
  std::uint64_t next_wake(std::uint64_t now) const;
  void present_if_due(std::uint64_t now);
  Layout layout() const;
  void present();
  bool upload_frame();
  void draw_cursor(const Layout& l);
  bool ensure_texture(SDL_Texture*& texture, Uint32 format, int access, SDL_ScaleMode scale, int w, int h);
  void drop_textures();
  void toggle_fullscreen();
  void save_screen();

  Machine& m_machine;
  Clock::time_point m_start;
  Clock::time_point m_last_idle;
  bool m_sdl_started = false;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  bool m_target_textures = false;
  SDL_Texture* m_frame_texture = nullptr;   // the native frame
  SDL_Texture* m_scaled_texture = nullptr;  // the frame scaled up by whole numbers
  // The finished pictures of the text screen's blink phases, by phase_slot():
  // while the screen stays as it is, a blink is only a copy (the cursor is
  // drawn over the picture, so its blink is one too).
  std::array<SDL_Texture*, 2> m_blink_textures{};
  std::array<bool, 2> m_blink_ready{};
  Layout m_layout;
  std::unique_ptr<Speaker> m_speaker;

  Frame m_frame;
  Shown m_shown;
  bool m_has_blinking_cells = false;
  bool m_window_dirty = true;
  std::uint64_t m_last_present = 0;
  std::uint64_t m_last_pump = 0;
  unsigned m_service_calls = 0;

  RunState m_state = RunState::Running;
  bool m_break_requested = false;
  // A key that the program got as a keystroke of its own: the text the host
  // makes of it (Alt+D typing "d") is not typed again.
  bool m_drop_text = false;
  std::uint8_t m_text_scan = 0;
};

bool WindowFrontend::open(std::string& error) {
  // A program that sits waiting for a key should not keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return false;
  }
  m_sdl_started = true;

  // Twice the VGA screen when the desktop has room for it (with some left for
  // the window's frame), else once, else 4:3 as large as fits.
  int w = 640, h = 480;
  SDL_Rect usable{0, 0, 1280, 1024};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 1024};
  const int room_h = std::max(usable.h - 64, 240);
  if (1280 <= usable.w && 960 <= room_h) {
    w = 1280;
    h = 960;
  } else if (640 > usable.w || 480 > room_h) {
    h = std::min(room_h, usable.w * 3 / 4);
    w = h * 4 / 3;
  }
  m_window = SDL_CreateWindow(m_machine.config().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                              h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    shutdown();
    return false;
  }
  SDL_SetWindowMinimumSize(m_window, 320, 240);
  // No vertical sync: presenting must not hold the program up; the rate is
  // bounded here instead. A renderer the user asked for is kept.
  m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
  if (m_renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && software_gl(m_renderer)) {
    SDL_DestroyRenderer(m_renderer);
    // The window's own pixels, not a GL texture standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_renderer = nullptr;
  }
  if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_renderer) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    shutdown();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m_renderer, &info) == 0) m_target_textures = info.flags & SDL_RENDERER_TARGETTEXTURE;

  // Events that only wake the waits up for nothing.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP,
                      SDL_TEXTEDITING, SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_AUDIODEVICEADDED,
                      SDL_AUDIODEVICEREMOVED, SDL_CLIPBOARDUPDATE, SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN,
                      SDL_DROPCOMPLETE})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();

  std::string why;
  m_speaker = Speaker::open(why);
  if (!m_speaker) m_machine.host().write_stderr("No sound: " + why + "\n");

  present_if_due(now_ms());
  return true;
}

void WindowFrontend::shutdown() {
  m_speaker.reset();
  drop_textures();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  m_renderer = nullptr;
  m_window = nullptr;
  if (m_sdl_started) SDL_Quit();
  m_sdl_started = false;
}

// The last screen stays up, as on the DOS screen, until a key or a close.
void WindowFrontend::show_end(int code) {
  const std::string title = m_machine.config().title + " - exit code " + std::to_string(code);
  SDL_SetWindowTitle(m_window, title.c_str());
  m_state = RunState::ShowingEnd;
  m_break_requested = false;
  m_machine.keyboard.clear();
  for (;;) {
    const std::uint64_t now = now_ms();
    present_if_due(now);
    if (!m_machine.keyboard.empty() || m_break_requested) return;
    wait_events(next_wake(now));
  }
}

void WindowFrontend::pump() {
  if (m_window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
  }
  m_last_pump = now_ms();
  raise_break();
}

// Sleeps until `deadline` (k_never: until an event), or less when an event
// comes, and handles whatever has arrived.
void WindowFrontend::wait_events(std::uint64_t deadline) {
  const std::uint64_t now = now_ms();
  if (!m_window) {
    if (deadline != k_never && deadline > now) std::this_thread::sleep_for(std::chrono::milliseconds(deadline - now));
    return;
  }
  int timeout = -1;
  if (deadline != k_never) timeout = deadline > now ? static_cast<int>(std::min<std::uint64_t>(deadline - now, 1 << 30)) : 0;
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeout)) {
    handle(e);
    while (SDL_PollEvent(&e)) handle(e);
  }
  m_last_pump = now_ms();
  raise_break();
}

void WindowFrontend::raise_break() {
  if (!m_break_requested || m_state != RunState::Running) return;
  m_break_requested = false;
  throw UserBreak{};
}

void WindowFrontend::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      m_break_requested = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          m_break_requested = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          m_window_dirty = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      key_down(e.key);
      break;
    case SDL_TEXTINPUT:
      text_input(e.text.text);
      break;
    case SDL_RENDER_TARGETS_RESET:
      m_blink_ready.fill(false);
      m_window_dirty = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The textures are gone with the device; they are made anew.
      drop_textures();
      m_window_dirty = true;
      break;
    default:
      break;
  }
}

void WindowFrontend::key_down(const SDL_KeyboardEvent& k) {
  const SDL_Scancode sc = k.keysym.scancode;
  const Uint16 mod = k.keysym.mod;
  const bool ctrl = mod & KMOD_CTRL;
  // AltGr (the mode key) types characters; it is not Alt.
  const bool alt = (mod & KMOD_ALT) && !(mod & KMOD_MODE);
  const bool shift = mod & KMOD_SHIFT;
  const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
  m_drop_text = true;
  m_text_scan = 0;

  if (alt && enter) {
    if (!k.repeat) toggle_fullscreen();
    return;
  }
  if (ctrl && sc == SDL_SCANCODE_F5) {
    if (!k.repeat) save_screen();
    return;
  }
  if (ctrl && (sc == SDL_SCANCODE_PAUSE || sc == SDL_SCANCODE_SCROLLLOCK || k.keysym.sym == SDLK_PAUSE)) {
    m_break_requested = true;
    return;
  }

  if (enter) return push(13, scan::enter);
  if (sc == SDL_SCANCODE_ESCAPE) return push(27, scan::esc);
  if (sc == SDL_SCANCODE_BACKSPACE) return push(8, scan::backspace);
  if (sc == SDL_SCANCODE_TAB) return shift ? push(0, scan::tab) : push(9, scan::tab);
  if (std::uint8_t e = extended_scan(sc, mod)) return push(0, e);
  if ((alt || ctrl) && sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    const int letter = sc - SDL_SCANCODE_A;
    const std::uint8_t s = scan::of_letter(static_cast<char>('A' + letter));
    return alt ? push(0, s) : push(static_cast<std::uint8_t>(1 + letter), s);
  }
  // Any other key with Ctrl or Alt means nothing to the program; a plain key
  // types whatever the host's layout makes of it, as text input.
  if (!ctrl && !alt) {
    m_drop_text = false;
    m_text_scan = typing_scan(sc);
  }
}

void WindowFrontend::text_input(const char* utf8) {
  if (m_drop_text) {
    m_drop_text = false;
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    unsigned char byte = 0;
    if (utf8_char_to_cp866(next_code_point(p), byte)) push(byte, m_text_scan);
    // Further characters of one key (a dead key's pair) have no key of their own.
    m_text_scan = 0;
  }
}

Shown WindowFrontend::capture(std::uint64_t now) const {
  const Video& v = m_machine.video;
  Shown s;
  s.valid = true;
  s.generation = v.generation;
  s.mode = v.mode();
  s.visual_page = v.visual_page();
  s.palette = v.palette;
  s.dac = v.dac;
  s.cga_colours = v.cga_colours;
  s.cursor_col = v.cursor_col;
  s.cursor_row = v.cursor_row;
  s.cursor_shown = v.cursor_shown;
  if (v.text_mode()) {
    s.phase.blinking_visible = !m_has_blinking_cells || blink_on(now, k_attribute_frames);
    s.phase.cursor_visible = v.cursor_shown && blink_on(now, k_cursor_frames);
  }
  return s;
}

// The next moment something needs doing while the program waits: a frame
// that is due, or a blink.
std::uint64_t WindowFrontend::next_wake(std::uint64_t now) const {
  if (!m_window) return k_never;
  std::uint64_t wake = k_never;
  if (m_window_dirty || !capture(now).same_as(m_shown)) wake = std::max(now, m_last_present + k_frame_ms);
  const Video& v = m_machine.video;
  if (v.text_mode()) {
    if (m_has_blinking_cells) wake = std::min(wake, next_blink(now, k_attribute_frames));
    if (v.cursor_shown) wake = std::min(wake, next_blink(now, k_cursor_frames));
  }
  return wake;
}

void WindowFrontend::present_if_due(std::uint64_t now) {
  if (!m_renderer || (m_shown.valid && now < m_last_present + k_frame_ms)) return;
  Shown s = capture(now);
  if (!s.same_content(m_shown)) {
    const Video& v = m_machine.video;
    m_has_blinking_cells = false;
    if (v.text_mode()) {
      for (int row = 0; row < Video::text_rows && !m_has_blinking_cells; ++row)
        for (int col = 0; col < Video::text_cols && !m_has_blinking_cells; ++col)
          m_has_blinking_cells = v.cell(col, row).attr & 0x80;
    }
    s = capture(now);
    m_blink_ready.fill(false);
  } else if (s.same_as(m_shown) && !m_window_dirty) {
    return;
  }
  m_shown = s;
  present();
  m_last_present = now;
  m_window_dirty = false;
}

Layout WindowFrontend::layout() const {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(m_renderer, &out_w, &out_h);
  Layout l;
  l.dest = {0, 0, out_w, out_w * 3 / 4};
  if (l.dest.h > out_h) l.dest = {0, 0, out_h * 4 / 3, out_h};
  l.dest.x = (out_w - l.dest.w) / 2;
  l.dest.y = (out_h - l.dest.h) / 2;
  const ModeInfo& mode = m_machine.video.info();
  l.kx = std::max(1, l.dest.w / mode.width);
  l.ky = std::max(1, l.dest.h / mode.height);
  return l;
}

// The 4:3 picture: the frame scaled up by whole numbers with nearest
// neighbour, then once, smoothly, to its final size. A text screen keeps the
// finished picture of each blink phase.
void WindowFrontend::present() {
  const Layout l = layout();
  if (!(l == m_layout)) {
    m_layout = l;
    m_blink_ready.fill(false);
  }
  if (l.dest.w <= 0 || l.dest.h <= 0) return;
  const ModeInfo& mode = m_machine.video.info();
  const bool exact = l.kx * mode.width == l.dest.w && l.ky * mode.height == l.dest.h;
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);

  if (exact || !m_target_textures) {
    if (!upload_frame()) return;
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_frame_texture, nullptr, &l.dest);
    draw_cursor(l);
    SDL_RenderPresent(m_renderer);
    return;
  }

  const int slot = m_shown.phase_slot();
  const bool keep = mode.text;
  SDL_Texture*& finished = m_blink_textures[slot];
  if (!keep || !m_blink_ready[slot]) {
    if (!upload_frame() || !ensure_texture(m_scaled_texture, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                           SDL_ScaleModeLinear, l.kx * mode.width, l.ky * mode.height))
      return;
    SDL_SetRenderTarget(m_renderer, m_scaled_texture);
    SDL_RenderCopy(m_renderer, m_frame_texture, nullptr, nullptr);
    if (keep && ensure_texture(finished, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeNearest,
                               l.dest.w, l.dest.h)) {
      SDL_SetRenderTarget(m_renderer, finished);
      SDL_RenderCopy(m_renderer, m_scaled_texture, nullptr, nullptr);
      m_blink_ready[slot] = true;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
  }
  SDL_RenderClear(m_renderer);
  SDL_RenderCopy(m_renderer, keep && m_blink_ready[slot] ? finished : m_scaled_texture, nullptr, &l.dest);
  draw_cursor(l);
  SDL_RenderPresent(m_renderer);
}

// The text cursor, over the picture: rows 13 and 14 of its 16-row cell, in
// the colour of the character under it.
void WindowFrontend::draw_cursor(const Layout& l) {
  const Video& v = m_machine.video;
  if (!v.text_mode() || !m_shown.phase.cursor_visible) return;
  if (v.cursor_col < 0 || v.cursor_col >= Video::text_cols || v.cursor_row < 0 || v.cursor_row >= Video::text_rows)
    return;
  const ModeInfo& mode = v.info();
  auto sx = [&](int x) { return l.dest.x + x * l.dest.w / mode.width; };
  auto sy = [&](int y) { return l.dest.y + y * l.dest.h / mode.height; };
  const int x = v.cursor_col * 8, y = v.cursor_row * 16;
  SDL_Rect r{sx(x), sy(y + 13), sx(x + 8) - sx(x), sy(y + 15) - sy(y + 13)};
  Rgb8 c = v.rgb_of(v.cell(v.cursor_col, v.cursor_row).attr & 0x0F);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(m_renderer, &r);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
}

// Renders the screen as m_shown says into the frame texture.
bool WindowFrontend::upload_frame() {
  render(m_machine.video, BlinkPhase{m_shown.phase.blinking_visible, false}, m_frame);
  if (!ensure_texture(m_frame_texture, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest,
                      m_frame.width, m_frame.height))
    return false;
  SDL_UpdateTexture(m_frame_texture, nullptr, m_frame.rgb.data(), m_frame.width * 3);
  return true;
}

// Makes `texture` one of the given size, keeping it when it already is.
bool WindowFrontend::ensure_texture(SDL_Texture*& texture, Uint32 format, int access, SDL_ScaleMode scale, int w,
                                    int h) {
  if (texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw == w && th == h) return true;
    SDL_DestroyTexture(texture);
  }
  texture = SDL_CreateTexture(m_renderer, format, access, w, h);
  if (!texture) return false;
  SDL_SetTextureScaleMode(texture, scale);
  return true;
}

void WindowFrontend::drop_textures() {
  for (SDL_Texture** t : {&m_frame_texture, &m_scaled_texture, &m_blink_textures[0], &m_blink_textures[1]}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  m_blink_ready.fill(false);
}

void WindowFrontend::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  m_window_dirty = true;
}

void WindowFrontend::save_screen() {
  namespace fs = std::filesystem;
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "screen-%04d.png", n);
    std::error_code ec;
    if (fs::exists(name, ec) || ec) continue;
    Frame frame;
    render(m_machine.video, BlinkPhase{true, false}, frame);
    std::string error;
    if (write_png(name, frame, error)) m_machine.host().write_stderr(std::string("Saved the screen as ") + name + "\n");
    else m_machine.host().write_stderr(error + "\n");
    return;
  }
  m_machine.host().write_stderr("Cannot save the screen: screen-0001.png to screen-9999.png all exist\n");
}

}  // namespace

}  // namespace pc::machine

// The module's entry point, found by name when the module is loaded.
extern "C" pc::machine::Frontend* pc_window_frontend(pc::machine::Machine* m, std::string* error) {
  auto frontend = std::make_unique<pc::machine::WindowFrontend>(*m);
  if (!frontend->open(*error)) return nullptr;
  return frontend.release();
}
