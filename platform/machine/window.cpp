// The window front end: the program on a thread of its own, SDL on the
// process's main thread (see window.h for the cut between the two).
//
// Program thread: waits and polls take the keys the main thread has queued
// and publish the screen when it changed and a frame is due; drawing calls do
// the same, rate-limited by a clock check every few calls.
// Main thread: sleeps in SDL's event queue until an event, a published
// frame (a wake-up event), a blink or a stop signal is due; presents only
// what changed; ends the process on a break whatever the program is doing.
#include "machine/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "machine/audio.h"
#include "machine/exits.h"
#include "machine/machine.h"
#include "machine/png.h"
#include "machine/quiet_stderr.h"
#include "machine/render.h"
#include "machine/scale.h"
#include "pc/text.h"

namespace pc::machine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t k_never = std::numeric_limits<std::uint64_t>::max();
// Drawing calls look at the clock once in this many calls.
constexpr unsigned k_service_calls_per_check = 32;
// How often the main thread looks for a stop signal while nothing else wakes
// it: seldom enough to cost nothing, often enough that a signal ends the
// process well within a second.
constexpr std::uint64_t k_signal_poll_ms = 200;
constexpr int k_exit_break = 255;
// The VGA blinks from its 70 Hz frame counter: the cursor every 16 frames,
// characters with attribute bit 7 every 32.
constexpr std::uint64_t k_vga_hz = 70, k_cursor_frames = 16, k_attribute_frames = 32;
// The window's size is a whole multiple of this; half of it is the least.
constexpr int k_native_w = 640, k_native_h = 480;

std::uint64_t blink_count(std::uint64_t t_ms, std::uint64_t frames) { return t_ms * k_vga_hz / (1000 * frames); }
bool blink_on(std::uint64_t t_ms, std::uint64_t frames) { return blink_count(t_ms, frames) % 2 == 0; }
std::uint64_t next_blink(std::uint64_t t_ms, std::uint64_t frames) {
  const std::uint64_t next = blink_count(t_ms, frames) + 1;
  return (next * 1000 * frames + k_vga_hz - 1) / k_vga_hz;
}

// ---- keys --------------------------------------------------------------------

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

// ---- the picture -------------------------------------------------------------

// What decides whether the program's screen must be published again.
struct Stamp {
  std::uint64_t generation = 0;
  VideoMode mode = VideoMode::Text80x25;
  int visual_page = 0;
  std::array<std::uint8_t, 16> palette{};
  std::array<Rgb6, 256> dac{};
  std::array<std::uint8_t, 4> cga_colours{};
  int cursor_col = 0, cursor_row = 0;
  bool cursor_shown = false;

  static Stamp of(const Video& v) {
    return {v.generation,  v.mode(),     v.visual_page(), v.palette,     v.dac,
            v.cga_colours, v.cursor_col, v.cursor_row,    v.cursor_shown};
  }
  bool same(const Stamp& o) const {
    return generation == o.generation && mode == o.mode && visual_page == o.visual_page && palette == o.palette &&
           std::memcmp(dac.data(), o.dac.data(), sizeof dac) == 0 && cga_colours == o.cga_colours &&
           cursor_col == o.cursor_col && cursor_row == o.cursor_row && cursor_shown == o.cursor_shown;
  }
};

bool same_colours(const Screen& a, const Screen& b) {
  for (int i = 0; i < 16; ++i)
    if (a.colours[i].r != b.colours[i].r || a.colours[i].g != b.colours[i].g || a.colours[i].b != b.colours[i].b)
      return false;
  return true;
}

bool has_blinking_cells(const Screen& s) {
  if (!s.info->text) return false;
  return std::any_of(s.cells.begin(), s.cells.end(), [](const TextCell& c) { return c.attr & 0x80; });
}

// Where the picture goes in the window (the 4:3 picture, centred) and how
// the native frame is scaled to it.
struct Layout {
  SDL_Rect dest{0, 0, 0, 0};
  Scaler scaler;

  bool same(const Layout& o) const {
    return dest.x == o.dest.x && dest.y == o.dest.y && dest.w == o.dest.w && dest.h == o.dest.h &&
           scaler.native_w() == o.scaler.native_w() && scaler.native_h() == o.scaler.native_h();
  }
};

Layout make_layout(int out_w, int out_h, int native_w, int native_h) {
  Layout l;
  l.dest = {0, 0, out_w, out_w * 3 / 4};
  if (l.dest.h > out_h) l.dest = {0, 0, out_h * 4 / 3, out_h};
  l.dest.x = (out_w - l.dest.w) / 2;
  l.dest.y = (out_h - l.dest.h) / 2;
  l.scaler = Scaler(native_w, native_h, l.dest.w, l.dest.h);
  return l;
}

// A GL that draws on the CPU costs many times what our own scaling does.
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

// A GPU the kernel drives; without one an accelerated renderer would be a
// software GL with a pool of threads.
bool gpu_present() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

// SDL drivers that open no display anyone can see.
bool real_display(const char* driver) {
  if (!driver) return false;
  for (const char* none : {"offscreen", "dummy", "evdev"})
    if (std::strcmp(driver, none) == 0) return false;
  return true;
}

enum class RunState { Running, ShowingEnd };

class WindowFrontend : public Frontend {
 public:
  explicit WindowFrontend(Machine& m) : m_machine(m), m_start(Clock::now()), m_last_idle(m_start) {}
  ~WindowFrontend() override { shutdown(); }

  // Opens the window and the sound; false with the reason when no window
  // can be had.
  bool open(std::string& error);

  void run(const std::function<void()>& program) override;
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

  // ---- the program's thread ----

  void deliver_due() override {
    take_keys();
    service();
  }

  void pass_time(std::uint64_t until) override {
    for (;;) {
      const std::uint64_t now = now_ms();
      const std::uint64_t publish_due = publish(now);
      if (now >= until) break;
      std::unique_lock lock(m_mutex);
      m_program_wake.wait_until(lock, time_point(std::min(until, publish_due)));
    }
    take_keys();
  }

  void await_key() override {
    for (;;) {
      take_keys();
      if (!m_machine.keyboard.empty()) return;
      const std::uint64_t publish_due = publish(now_ms());
      std::unique_lock lock(m_mutex);
      const auto key_waiting = [this] { return !m_keys.empty(); };
      if (publish_due == k_never) m_program_wake.wait(lock, key_waiting);
      else m_program_wake.wait_until(lock, time_point(publish_due), key_waiting);
    }
  }

  void idle() override {
    // A program that draws between its polls runs flat out, as on the PC;
    // one that only polls gets about one poll a millisecond.
    if (m_machine.video.generation != m_idle_generation) {
      m_idle_generation = m_machine.video.generation;
      return;
    }
    const auto due = m_last_idle + std::chrono::milliseconds(1);
    if (Clock::now() < due) {
      std::unique_lock lock(m_mutex);
      m_program_wake.wait_until(lock, due, [this] { return !m_keys.empty(); });
    }
    m_last_idle = Clock::now();
    take_keys();
    publish(now_ms());
  }

  void service() override {
    if (++m_service_calls < k_service_calls_per_check) return;
    m_service_calls = 0;
    const std::uint64_t now = now_ms();
    if (m_published_once && now < m_last_publish + m_frame_ms) return;
    publish(now);
  }

  // The sound device opens with the first tone: a program that never sounds
  // has no audio thread.
  void speaker_changed(std::uint32_t hz) override {
    m_tone.store(hz, std::memory_order_relaxed);
    if (hz && !m_speaker_wanted.exchange(true)) wake_main();
  }

  void program_ended(EndKind how, int code, const std::string&) override {
    speaker_changed(0);
    publish(now_ms(), Publish::Now);
    {
      std::lock_guard lock(m_mutex);
      m_program_done = true;
      m_end_how = how;
      m_end_code = code;
    }
    wake_main();
  }

  void status(WindowStatus& out) {
    std::lock_guard lock(m_mutex);
    out = m_status;
  }

 private:
  Clock::time_point time_point(std::uint64_t ms) const { return m_start + std::chrono::milliseconds(ms); }

  // Program thread.
  void take_keys();
  enum class Publish { WhenDue, Now };
  std::uint64_t publish(std::uint64_t now, Publish when = Publish::WhenDue);
  void wake_main();

  // Main thread.
  void main_loop();
  void open_speaker();
  void shutdown();
  void show_end(int code);
  [[noreturn]] void end_process();
  void request_break();
  void wait_events(std::uint64_t deadline);
  void handle(const SDL_Event& e);
  void key_down(const SDL_KeyboardEvent& k);
  void text_input(const char* utf8);
  void push(std::uint8_t ch, std::uint8_t scan);
  void pointer_moved(int x, int y);
  void hide_pointer_for_typing();
  BlinkPhase phase_at(std::uint64_t now, const Screen& s) const;
  std::uint64_t next_wake(std::uint64_t now);
  void present_if_due(std::uint64_t now);
  void draw(BlinkPhase phase);
  void convert(const Rect& r, BlinkPhase phase);
  bool draw_to_surface(const std::vector<Rect>& rects, bool full);
  bool draw_with_renderer(const std::vector<Rect>& rects);
  bool ensure_texture(SDL_Texture*& texture, int access, SDL_ScaleMode scale, int w, int h);
  void drop_textures();
  void toggle_fullscreen();
  void save_screen();
  void update_status();

  Machine& m_machine;
  const Clock::time_point m_start;
  std::uint64_t m_frame_ms = 16;  // one display refresh; set before the program starts

  // Shared by the two threads, under m_mutex.
  std::mutex m_mutex;
  std::condition_variable m_program_wake;  // a key arrived
  std::deque<Keystroke> m_keys;
  Screen m_front;
  bool m_front_new = false;
  bool m_program_done = false;
  EndKind m_end_how = EndKind::Halted;
  int m_end_code = 0;
  WindowStatus m_status;

  // Shared by the two threads (and the audio thread), lock-free.
  std::atomic<bool> m_keys_waiting{false};   // m_keys is not empty: a cheap look for polls
  std::atomic<bool> m_hidden_shared{false};  // m_hidden, for the program's thread
  std::atomic<std::uint32_t> m_tone{0};       // the speaker's frequency, 0: silent
  std::atomic<bool> m_speaker_wanted{false};  // a tone has been asked for

  // The program's thread.
  Clock::time_point m_last_idle;
  std::uint64_t m_idle_generation = 0;  // video generation at the last poll
  Stamp m_published;
  bool m_published_once = false;
  std::uint64_t m_last_publish = 0;
  unsigned m_service_calls = 0;

  // The main thread.
  bool m_sdl_started = false;
  Uint32 m_wake_event = 0;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;  // none: the window's own pixels
  bool m_target_textures = false;
  SDL_Texture* m_frame_texture = nullptr;   // the native frame
  SDL_Texture* m_scaled_texture = nullptr;  // the frame scaled up by whole numbers
  SDL_Surface* m_surface = nullptr;         // the window's pixels, as last drawn
  int m_surface_w = 0, m_surface_h = 0;
  std::unique_ptr<Speaker> m_speaker;
  bool m_speaker_tried = false;
  RunState m_state = RunState::Running;
  bool m_leave = false;

  Screen m_incoming;              // the frame being drawn
  Screen m_shown;                 // the frame last drawn
  BlinkPhase m_shown_phase;
  bool m_shown_valid = false;
  bool m_blinking = false;        // m_shown has blinking cells
  std::vector<std::uint32_t> m_native;  // m_shown in the output's pixel format
  std::array<std::uint32_t, 16> m_colours{};
  Layout m_layout;
  bool m_window_dirty = true;
  bool m_hidden = false;
  std::uint64_t m_last_present = 0;
  std::uint64_t m_presents = 0;
  bool m_pointer_in_window = false;
  int m_pointer_x = 0, m_pointer_y = 0;

  // A key that the program got as a keystroke of its own: the text the host
  // makes of it (Alt+D typing "d") is not typed again.
  bool m_drop_text = false;
  std::uint8_t m_text_scan = 0;
};

bool WindowFrontend::open(std::string& error) {
  // A program that sits waiting for a key should not keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SIGTERM and SIGINT are the watchdog's; this thread answers its request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's own pixels are the X server's, not a GL texture standing in
  // for them (unless the user's environment says otherwise).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  int started = 0;
  {
    // Video drivers that find no display say so on stderr; we say it once.
    QuietStderr quiet;
    started = SDL_Init(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return false;
  }
  m_sdl_started = true;
  if (!real_display(SDL_GetCurrentVideoDriver())) {
    error = "no display";
    shutdown();
    return false;
  }

  SDL_DisplayMode display{};
  if (SDL_GetCurrentDisplayMode(0, &display) == 0 && display.refresh_rate > 0)
    m_frame_ms = std::max<std::uint64_t>(1, 1000 / static_cast<std::uint64_t>(display.refresh_rate));

  m_window = SDL_CreateWindow(m_machine.config().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              k_native_w, k_native_h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!m_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    shutdown();
    return false;
  }
  // The largest whole multiple of the native size that fits, with its
  // frame, in about 90% of the usable desktop.
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0)
    usable = {0, 0, k_native_w, k_native_h};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  const int k = std::max(1, std::min((usable.w * 9 / 10 - left - right) / k_native_w,
                                     (usable.h * 9 / 10 - top - bottom) / k_native_h));
  SDL_SetWindowSize(m_window, k * k_native_w, k * k_native_h);
  SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_SetWindowMinimumSize(m_window, k_native_w / 2, k_native_h / 2);
  m_status.usable_width = usable.w;
  m_status.usable_height = usable.h;

  // An accelerated renderer only on a GPU (or the one the user named);
  // otherwise the window's own pixels, without GL.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
  } else if (gpu_present()) {
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (m_renderer && software_gl(m_renderer)) {
      SDL_DestroyRenderer(m_renderer);
      m_renderer = nullptr;
    }
  }
  if (m_renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) {
      m_target_textures = info.flags & SDL_RENDERER_TARGETTEXTURE;
      m_status.renderer = info.name;
    }
  } else {
    m_status.renderer = "surface";
  }

  // Events that only wake the main thread up for nothing.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP, SDL_TEXTEDITING,
                      SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED,
                      SDL_CLIPBOARDUPDATE, SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
    SDL_EventState(type, SDL_IGNORE);
  m_wake_event = SDL_RegisterEvents(1);
  SDL_StartTextInput();
  SDL_ShowWindow(m_window);

  int x = 0, y = 0;
  m_pointer_in_window = SDL_GetMouseFocus() == m_window;
  SDL_GetMouseState(&x, &y);
  m_pointer_x = x;
  m_pointer_y = y;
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

void WindowFrontend::run(const std::function<void()>& program) {
  std::thread thread(program);
  main_loop();
  thread.join();
  shutdown();
}

// ---- the program's thread ----------------------------------------------------

void WindowFrontend::take_keys() {
  if (!m_keys_waiting.load(std::memory_order_acquire)) return;
  std::lock_guard lock(m_mutex);
  m_keys_waiting.store(false, std::memory_order_relaxed);
  while (!m_keys.empty()) {
    m_machine.keyboard.push(m_keys.front());
    m_keys.pop_front();
  }
}

// Copies the screen into the front buffer when it changed and a frame is due
// (or now); the time the next copy may be made when one is waiting, else
// k_never.
std::uint64_t WindowFrontend::publish(std::uint64_t now, Publish when) {
  const Stamp stamp = Stamp::of(m_machine.video);
  if (m_published_once && stamp.same(m_published)) return k_never;
  if (when == Publish::WhenDue && m_published_once && now < m_last_publish + m_frame_ms)
    return m_last_publish + m_frame_ms;
  {
    std::lock_guard lock(m_mutex);
    capture(m_machine.video, m_front);
    m_front_new = true;
  }
  m_published = stamp;
  m_published_once = true;
  m_last_publish = now;
  // A hidden window takes the frame when it is shown again.
  if (!m_hidden_shared.load(std::memory_order_relaxed)) wake_main();
  return k_never;
}

void WindowFrontend::wake_main() {
  SDL_Event e{};
  e.type = m_wake_event;
  SDL_PushEvent(&e);
}

// ---- the main thread ---------------------------------------------------------

void WindowFrontend::main_loop() {
  while (!m_leave) {
    if (const Watchdog* w = m_machine.watchdog(); w && w->request() == EndRequest::Terminate) request_break();
    if (m_state == RunState::Running) {
      bool done = false;
      EndKind how = EndKind::Halted;
      int code = 0;
      {
        std::lock_guard lock(m_mutex);
        done = m_program_done;
        how = m_end_how;
        code = m_end_code;
      }
      if (done && how != EndKind::Halted) break;
      if (done) show_end(code);
    }
    if (!m_speaker_tried && m_speaker_wanted.load(std::memory_order_relaxed)) open_speaker();
    const std::uint64_t now = now_ms();
    present_if_due(now);
    update_status();
    if (m_leave) break;
    wait_events(next_wake(now));
  }
}

void WindowFrontend::open_speaker() {
  m_speaker_tried = true;
  std::string why;
  m_speaker = Speaker::open(m_tone, why);
  if (!m_speaker) m_machine.host().write_stderr("No sound: " + why + "\n");
}

// The last screen stays up, as on the DOS screen, until a key or a close.
void WindowFrontend::show_end(int code) {
  const std::string title = m_machine.config().title + " - exit code " + std::to_string(code);
  SDL_SetWindowTitle(m_window, title.c_str());
  m_state = RunState::ShowingEnd;
  std::lock_guard lock(m_mutex);
  m_keys.clear();
}

// Ends the process now, whatever the program's thread is doing: it may be
// computing or blocked in a read, and it holds nothing that must be undone.
void WindowFrontend::end_process() {
  m_tone.store(0, std::memory_order_relaxed);
  if (m_speaker) m_speaker->stop();
  std::fflush(nullptr);
  std::_Exit(k_exit_break);
}

void WindowFrontend::request_break() {
  if (m_state == RunState::Running) end_process();
  m_leave = true;
}

// Sleeps until `deadline` (k_never: until an event), or less when an event
// comes, and handles whatever has arrived.
void WindowFrontend::wait_events(std::uint64_t deadline) {
  const std::uint64_t now = now_ms();
  const std::uint64_t until = std::min(deadline, now + k_signal_poll_ms);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, until > now ? static_cast<int>(until - now) : 0)) {
    handle(e);
    while (!m_leave && SDL_PollEvent(&e)) handle(e);
  }
}

void WindowFrontend::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      request_break();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          request_break();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          m_hidden = true;
          m_hidden_shared.store(true, std::memory_order_relaxed);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          m_hidden = false;
          m_hidden_shared.store(false, std::memory_order_relaxed);
          m_window_dirty = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          m_window_dirty = true;
          break;
        case SDL_WINDOWEVENT_ENTER:
          m_pointer_in_window = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          m_pointer_in_window = false;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      pointer_moved(e.motion.x, e.motion.y);
      break;
    case SDL_KEYDOWN:
      hide_pointer_for_typing();
      key_down(e.key);
      break;
    case SDL_TEXTINPUT:
      text_input(e.text.text);
      break;
    case SDL_RENDER_TARGETS_RESET:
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
    request_break();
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

// A keystroke for the program; on the last screen, the key that closes it.
void WindowFrontend::push(std::uint8_t ch, std::uint8_t scan) {
  if (m_state == RunState::ShowingEnd) {
    m_leave = true;
    return;
  }
  std::lock_guard lock(m_mutex);
  m_keys.push_back(Keystroke{ch, scan});
  m_keys_waiting.store(true, std::memory_order_release);
  m_program_wake.notify_one();
}

// The pointer shows again when the mouse moves, except in fullscreen.
void WindowFrontend::pointer_moved(int x, int y) {
  m_pointer_in_window = true;
  m_pointer_x = x;
  m_pointer_y = y;
  if (!(SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN)) SDL_ShowCursor(SDL_ENABLE);
}

// Typing hides the pointer over the picture, and anywhere in fullscreen.
void WindowFrontend::hide_pointer_for_typing() {
  const SDL_Point p{m_pointer_x, m_pointer_y};
  const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN;
  if (full || (m_pointer_in_window && SDL_PointInRect(&p, &m_layout.dest))) SDL_ShowCursor(SDL_DISABLE);
}

BlinkPhase WindowFrontend::phase_at(std::uint64_t now, const Screen& s) const {
  if (!s.info->text) return {};
  return {!m_blinking || blink_on(now, k_attribute_frames), s.cursor_shown && blink_on(now, k_cursor_frames)};
}

// The next moment the main thread has something to do: a frame that is due
// (a new one, or a blink), else only the events that wake it.
std::uint64_t WindowFrontend::next_wake(std::uint64_t now) {
  if (m_hidden) return k_never;
  bool fresh = false;
  {
    std::lock_guard lock(m_mutex);
    fresh = m_front_new;
  }
  if (fresh || m_window_dirty) return std::max(now, m_last_present + m_frame_ms);
  std::uint64_t wake = k_never;
  if (m_shown_valid && m_shown.info->text) {
    if (m_blinking) wake = std::min(wake, next_blink(now, k_attribute_frames));
    if (m_shown.cursor_shown) wake = std::min(wake, next_blink(now, k_cursor_frames));
  }
  return wake;
}

void WindowFrontend::present_if_due(std::uint64_t now) {
  if (m_hidden || (m_shown_valid && now < m_last_present + m_frame_ms)) return;
  bool fresh = false;
  {
    std::lock_guard lock(m_mutex);
    if (m_front_new) {
      std::swap(m_incoming, m_front);
      m_front_new = false;
      fresh = true;
    }
  }
  if (fresh) {
    m_blinking = has_blinking_cells(m_incoming);
  } else {
    // The picture stays; a blink may have come due.
    if (!m_shown_valid) {
      m_incoming = m_shown;
    } else {
      const BlinkPhase p = phase_at(now, m_shown);
      if (!m_window_dirty && p.blinking_visible == m_shown_phase.blinking_visible &&
          p.cursor_visible == m_shown_phase.cursor_visible)
        return;
      m_incoming = m_shown;
    }
  }
  draw(phase_at(now, m_incoming));
  m_last_present = now;
}

// Draws m_incoming in `phase`: only what changed since m_shown, unless the
// window needs all of it.
void WindowFrontend::draw(BlinkPhase phase) {
  const Screen& next = m_incoming;
  const int w = next.info->width, h = next.info->height;
  int out_w = 0, out_h = 0;
  SDL_Surface* surface = nullptr;
  if (m_renderer) {
    SDL_GetRendererOutputSize(m_renderer, &out_w, &out_h);
  } else {
    surface = SDL_GetWindowSurface(m_window);
    if (!surface) return;
    out_w = surface->w;
    out_h = surface->h;
  }
  Layout layout = make_layout(out_w, out_h, w, h);
  bool full = m_window_dirty || !m_shown_valid || next.info != m_shown.info || !same_colours(next, m_shown) ||
              !layout.same(m_layout) || surface != m_surface || out_w != m_surface_w || out_h != m_surface_h;
  if (full) {
    m_layout = std::move(layout);
    m_native.assign(static_cast<std::size_t>(w) * h, 0);
    const SDL_PixelFormat* format = surface ? surface->format : nullptr;
    SDL_PixelFormat* argb = format ? nullptr : SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 16; ++i)
      m_colours[i] = SDL_MapRGB(format ? format : argb, next.colours[i].r, next.colours[i].g, next.colours[i].b);
    if (argb) SDL_FreeFormat(argb);
  }
  std::vector<Rect> rects = full ? std::vector<Rect>{Rect{0, 0, w, h}}
                                 : changed_rects(m_shown, m_shown_phase, next, phase);
  std::swap(m_shown, m_incoming);
  m_shown_phase = phase;
  m_shown_valid = true;
  m_window_dirty = false;
  m_surface = surface;
  m_surface_w = out_w;
  m_surface_h = out_h;
  if (rects.empty()) return;
  for (const Rect& r : rects) convert(r, phase);
  const bool sent = m_renderer ? draw_with_renderer(rects) : draw_to_surface(rects, full);
  if (sent) ++m_presents;
  else m_window_dirty = true;
}

// Converts a rectangle of m_shown into m_native.
void WindowFrontend::convert(const Rect& r, BlinkPhase phase) {
  const int w = m_shown.info->width;
  render_rect(m_shown, phase, r, m_colours, m_native.data() + static_cast<std::ptrdiff_t>(r.y) * w + r.x, w);
}

// Scales the rectangles of m_native into the window's pixels and sends just
// those to the display; all of the window when `full`. Neighbouring
// rectangles may share a window row or column, where it blends two native
// pixels; it is written twice, the same both times.
bool WindowFrontend::draw_to_surface(const std::vector<Rect>& rects, bool full) {
  SDL_Surface* surface = m_surface;
  if (surface->format->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  if (full) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const Layout& l = m_layout;
  std::vector<SDL_Rect> sent;
  auto* first_row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(l.dest.y) * surface->pitch) +
                    l.dest.x;
  const std::ptrdiff_t stride = surface->pitch / 4;
  for (const Rect& r : rects) {
    const Rect o = l.scaler.covering(r);
    if (o.w <= 0 || o.h <= 0) continue;
    l.scaler.scale(m_native.data(), o, first_row + o.y * stride + o.x, stride);
    sent.push_back({l.dest.x + o.x, l.dest.y + o.y, o.w, o.h});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (full) return SDL_UpdateWindowSurface(m_window) == 0;
  return sent.empty() || SDL_UpdateWindowSurfaceRects(m_window, sent.data(), static_cast<int>(sent.size())) == 0;
}

// The renderer's way: the changed rectangles into the native frame texture,
// then the frame scaled up by whole numbers with nearest neighbour and once,
// smoothly, to its final size.
bool WindowFrontend::draw_with_renderer(const std::vector<Rect>& rects) {
  const int w = m_shown.info->width, h = m_shown.info->height;
  if (!ensure_texture(m_frame_texture, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest, w, h)) return false;
  for (const Rect& r : rects) {
    const SDL_Rect area{r.x, r.y, r.w, r.h};
    SDL_UpdateTexture(m_frame_texture, &area, m_native.data() + static_cast<std::ptrdiff_t>(r.y) * w + r.x, w * 4);
  }
  const SDL_Rect& dest = m_layout.dest;
  if (dest.w <= 0 || dest.h <= 0) return true;
  const int kx = std::max(1, dest.w / w), ky = std::max(1, dest.h / h);
  SDL_Texture* shown = m_frame_texture;
  if ((kx * w != dest.w || ky * h != dest.h) && m_target_textures &&
      ensure_texture(m_scaled_texture, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear, kx * w, ky * h)) {
    SDL_SetRenderTarget(m_renderer, m_scaled_texture);
    SDL_RenderCopy(m_renderer, m_frame_texture, nullptr, nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    shown = m_scaled_texture;
  }
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  SDL_RenderCopy(m_renderer, shown, nullptr, &dest);
  SDL_RenderPresent(m_renderer);
  return true;
}

// Makes `texture` one of the given size, keeping it when it already is.
bool WindowFrontend::ensure_texture(SDL_Texture*& texture, int access, SDL_ScaleMode scale, int w, int h) {
  if (texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw == w && th == h) return true;
    SDL_DestroyTexture(texture);
  }
  texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (!texture) return false;
  SDL_SetTextureScaleMode(texture, scale);
  return true;
}

void WindowFrontend::drop_textures() {
  for (SDL_Texture** t : {&m_frame_texture, &m_scaled_texture}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
}

void WindowFrontend::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // No pointer over a fullscreen picture.
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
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
    {
      std::lock_guard lock(m_mutex);
      render(m_front_new ? m_front : m_shown, BlinkPhase{true, false}, frame);
    }
    std::string error;
    if (write_png(name, frame, error)) m_machine.host().write_stderr(std::string("Saved the screen as ") + name + "\n");
    else m_machine.host().write_stderr(error + "\n");
    return;
  }
  m_machine.host().write_stderr("Cannot save the screen: screen-0001.png to screen-9999.png all exist\n");
}

void WindowFrontend::update_status() {
  WindowStatus s;
  {
    std::lock_guard lock(m_mutex);
    s = m_status;
  }
  s.presents = m_presents;
  s.hidden = m_hidden;
  s.fullscreen = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN;
  s.pointer_hidden = SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
  s.showing_end = m_state == RunState::ShowingEnd;
  SDL_GetWindowSize(m_window, &s.width, &s.height);
  SDL_GetWindowMinimumSize(m_window, &s.min_width, &s.min_height);
  std::lock_guard lock(m_mutex);
  m_status = s;
}

}  // namespace

}  // namespace pc::machine

// The module's entry points, found by name when the module is loaded.
extern "C" pc::machine::Frontend* pc_window_frontend(pc::machine::Machine* m, std::string* error) {
  auto frontend = std::make_unique<pc::machine::WindowFrontend>(*m);
  if (!frontend->open(*error)) return nullptr;
  return frontend.release();
}

extern "C" bool pc_window_status(pc::machine::Frontend* f, pc::machine::WindowStatus* out) {
  static_cast<pc::machine::WindowFrontend*>(f)->status(*out);
  return true;
}
