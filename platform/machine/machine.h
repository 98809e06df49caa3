// The emulated PC: video memory and palette, keyboard buffer, clock, speaker,
// the host's standard streams and the DOS view of the host's folders. It is
// the only part of the platform that talks to the host, through its front end.
//
// Time passes and input arrives only inside the calls that wait or poll
// (delay, key_available, read_key) and, rate-limited, in service().
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "machine/frontend.h"
#include "machine/host_io.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "machine/watchdog.h"

namespace pc::machine {

enum class Adapter { Vga, Ega, None };

struct MachineConfig {
  bool headless = true;
  std::string script{};  // the key script (headless)
  std::optional<std::filesystem::path> snap_dir{};
  std::uint64_t limit_ms = 600000;        // virtual time
  std::uint64_t wall_limit_ms = 300000;   // real time, for a headless run
  TimeOfDay clock_start{12, 0, 0, 0};
  Adapter adapter = Adapter::Vga;
  std::filesystem::path dos_cwd = ".";              // host folder of the DOS current directory
  std::filesystem::path drives_root = "drives";     // holds one folder per drive letter
  std::map<char, std::filesystem::path> drives{};   // letters mapped elsewhere (upper case)
  std::string title = "PC";                         // the program's name
};

class Machine {
 public:
  explicit Machine(MachineConfig config, std::unique_ptr<HostIo> host);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void set_frontend(std::unique_ptr<Frontend> frontend);
  Frontend& frontend() { return *m_frontend; }
  // The watchdog whose end requests the machine answers, at every wait, poll
  // and drawing call; none in tests.
  void set_watchdog(const Watchdog* watchdog) { m_watchdog = watchdog; }
  const Watchdog* watchdog() const { return m_watchdog; }

  const MachineConfig& config() const { return m_config; }
  HostIo& host() { return *m_host; }

  Video video;
  Keyboard keyboard;

  // Time.
  std::uint64_t now_ms() { return m_frontend->now_ms(); }
  void delay(std::uint32_t ms);
  TimeOfDay time_of_day() { return m_frontend->time_of_day(); }

  // Keyboard: is a keystroke waiting (never consumes it); the next keystroke,
  // waiting for it if need be.
  bool key_available();
  Keystroke read_key();

  // Speaker: a square wave of `hz`, or silence for 0.
  void sound(std::uint32_t hz);
  std::uint32_t speaker_hz() const { return m_speaker_hz; }

  // Keeps the window responsive during long drawing; cheap.
  void service() {
    answer_end_request();
    m_frontend->service();
  }

  Adapter adapter() const { return m_config.adapter; }

 private:
  // Ends the run here if the watchdog asks for it (throws UserBreak or RunStopped).
  void answer_end_request() const {
    if (m_watchdog && m_watchdog->requested()) m_watchdog->answer_request();
  }

  MachineConfig m_config;
  std::unique_ptr<HostIo> m_host;
  std::unique_ptr<Frontend> m_frontend;
  const Watchdog* m_watchdog = nullptr;
  std::uint32_t m_speaker_hz = 0;
};

}  // namespace pc::machine
