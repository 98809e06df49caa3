/*
 * Runs a program without a window on a virtual clock that advances only when the program waits,
 * delays or polls in vain. Script events are applied in order as the clock reaches them, and the
 * waiting calls share one position in the script. Running out of script while waiting for a key,
 * or passing the time limit, throws RunStopped. When the run ends, the last screen, the sound log
 * and a stop reason go to the snapshot folder, if one is set.
 */
#include "machine/headless.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "machine/exits.h"
#include "machine/machine.h"
#include "machine/png.h"
#include "machine/render.h"
#include "pc/text.h"

namespace pc::machine {

namespace {

// Writes `text` to `path`; false, after saying so on stderr, when it cannot.
bool write_text_file(Machine& m, const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a full disk shows before the stream is tested; a failed open
  // leaves the stream failed as well, and one test covers both.
  out.close();
  if (out) return true;
  m.host().write_stderr("cannot write " + path.string() + "\n");
  return false;
}

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(Machine& m, std::vector<ScriptEvent> events)
      : m_machine(m), m_events(std::move(events)), m_limit(m.config().limit_ms) {}

  bool headless() const override { return true; }
  std::uint64_t now_ms() override { return m_now; }

  TimeOfDay time_of_day() override {
    const TimeOfDay& s = m_machine.config().clock_start;
    // Counted in hundredths since midnight and wrapped at 8,640,000. A start of 23:59:59.50 with
    // 700 ms gone gives 8,639,950 + 70, which wraps to 20, or 00:00:00.20.
    std::uint64_t cs = ((static_cast<std::uint64_t>(s.hour) * 60 + s.minute) * 60 + s.second) * 100 +
                       s.hundredths + m_now / 10;
    cs %= 24ULL * 3600 * 100;
    return {static_cast<int>(cs / 360000), static_cast<int>(cs / 6000 % 60), static_cast<int>(cs / 100 % 60),
            static_cast<int>(cs % 100)};
  }

  void deliver_due() override {
    // The body is empty because apply_next does the work; its false, from a full keyboard buffer,
    // ends the loop.
    while (m_next < m_events.size() && m_events[m_next].time_ms <= m_now && apply_next()) {
    }
  }

  void pass_time(std::uint64_t until) override {
    // The limit itself is still allowed: with a limit of 1000, a delay until 1000 returns and one
    // until 1001 stops the run.
    const bool over = until > m_limit;
    const std::uint64_t end = over ? m_limit : until;
    // A token at exactly `until` is left to the next wait or poll; at the
    // limit itself it still comes in before the run stops.
    while (m_next < m_events.size() &&
           (m_events[m_next].time_ms < end || (over && m_events[m_next].time_ms == end))) {
      // An event held back by a full buffer may lie in the past, and the clock must not run
      // backwards for it.
      if (m_events[m_next].time_ms > m_now) m_now = m_events[m_next].time_ms;
      // The program reads no keys during a delay, so a full buffer stays full; the time still
      // passes.
      if (!apply_next()) break;
    }
    m_now = end;
    if (over) stop_at_limit();
  }

  void await_key() override {
    // An event may be a snapshot and bring no key, so the loop goes on until one arrives.
    while (m_machine.keyboard.empty()) {
      if (m_next >= m_events.size())
        throw RunStopped{"the key script is used up and the program waits for a key, at " +
                         std::to_string(m_now) + " ms"};
      const ScriptEvent& e = m_events[m_next];
      if (e.time_ms > m_limit) {
        // The clock is set to the limit, not to the event beyond it, before the run stops.
        m_now = m_limit;
        stop_at_limit();
      }
      if (e.time_ms > m_now) m_now = e.time_ms;
      apply_next();
    }
  }

  void idle() override {
    // Each fruitless poll costs one millisecond. Without that, a program looping on a key check
    // would never reach the next event or the limit.
    if (++m_now > m_limit) {
      m_now = m_limit;
      stop_at_limit();
    }
  }

  void service() override {}

  void speaker_changed(std::uint32_t hz) override {
    // One line per change, such as "1500 896" or "1600 off": the virtual time, then the frequency.
    m_sound_log += std::to_string(m_now) + ' ' + (hz ? std::to_string(hz) : std::string("off")) + '\n';
  }

  void program_ended(EndKind how, int, const std::string& why) override {
    const auto& dir = m_machine.config().snap_dir;
    if (!dir) return;
    // An empty name means success, and note_failure then leaves the record empty.
    note_failure(write_snapshot(m_machine, *dir, "final"));
    write_file(*dir / "sound.log", m_sound_log);
    if (how == EndKind::Stopped) write_file(*dir / "stop.txt", why + "\n");
  }

  std::string unwritten_file() const override { return m_unwritten; }

 private:
  // Applies the next event, or as much of it as the keyboard buffer takes:
  // true when it is done, false when its remaining keys wait for room.
  bool apply_next() {
    const ScriptEvent& e = m_events[m_next];
    if (!e.snap.empty()) {
      if (const auto& dir = m_machine.config().snap_dir) note_failure(write_snapshot(m_machine, *dir, e.snap));
    } else {
      // m_typed outlives a false return. If the buffer takes three of five keys, the next call
      // goes on with the fourth, and m_next stays on this event until all are in.
      for (; m_typed < e.keys.size(); ++m_typed)
        if (!m_machine.keyboard.push(e.keys[m_typed])) return false;
    }
    ++m_next;
    m_typed = 0;
    return true;
  }

  [[noreturn]] void stop_at_limit() {
    throw RunStopped{"virtual time passed the limit of " + std::to_string(m_limit) + " ms"};
  }

  void write_file(const std::filesystem::path& path, const std::string& text) {
    if (!write_text_file(m_machine, path, text)) note_failure(path.string());
  }

  void note_failure(const std::string& file) {
    // Later failures do not replace the first.
    if (m_unwritten.empty()) m_unwritten = file;
  }

  Machine& m_machine;
  std::vector<ScriptEvent> m_events;
  std::size_t m_next = 0;   // the next event to apply
  std::size_t m_typed = 0;  // keys of it already in the keyboard buffer
  std::uint64_t m_now = 0;
  std::uint64_t m_limit;
  std::string m_sound_log;
  std::string m_unwritten;  // the first file that could not be written
};

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend(Machine& m, std::vector<ScriptEvent> events) {
  return std::make_unique<HeadlessFrontend>(m, std::move(events));
}

std::string screen_text(const Video& video) {
  std::string out;
  for (int row = 0; row < Video::text_rows; ++row) {
    std::string line;
    for (int col = 0; col < Video::text_cols; ++col) line.push_back(static_cast<char>(video.cell(col, row).ch));
    // Control bytes in cells become glyphs, so the only line breaks in the result are those added
    // after each row.
    out += cp866_to_utf8(line, ControlBytes::AsGlyphs);
    out += '\n';
  }
  return out;
}

std::string screen_attributes(const Video& video) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (int row = 0; row < Video::text_rows; ++row) {
    for (int col = 0; col < Video::text_cols; ++col) {
      std::uint8_t a = video.cell(col, row).attr;
      if (col) out.push_back(' ');
      // Two hex digits per cell, the high half first: 0x1F becomes "1F".
      out.push_back(hex[a >> 4]);
      out.push_back(hex[a & 15]);
    }
    out.push_back('\n');
  }
  return out;
}

std::string write_snapshot(Machine& m, const std::filesystem::path& dir, const std::string& name) {
  Frame frame;
  // A fixed phase keeps the picture from depending on the moment it is taken.
  render(m.video, BlinkPhase{true, false}, frame);
  std::string error, failed;
  const std::filesystem::path png = dir / (name + ".png");
  if (!write_png(png, frame, error)) {
    m.host().write_stderr(error + "\n");
    failed = png.string();
  }
  // A graphics mode has no cells to list, so the picture is all there is.
  if (!m.video.text_mode()) return failed;
  const auto write_text = [&](const char* extension, const std::string& text) {
    const std::filesystem::path path = dir / (name + extension);
    // The write stands first in the condition, so the second file is still tried after a failure,
    // while `failed` keeps the earliest path.
    if (!write_text_file(m, path, text) && failed.empty()) failed = path.string();
  };
  write_text(".txt", screen_text(m.video));
  write_text(".attr", screen_attributes(m.video));
  return failed;
}

}  // namespace pc::machine
