// The watchdog: every run ends, whatever its program is doing. A thread of
// its own waits for SIGTERM and SIGINT and, in a headless run, for the
// wall-clock limit; either turns into an end request.
//
// The signals are taken through a signalfd, never by a handler, so no code
// runs in signal context: the constructor blocks them in the calling thread,
// and with it in every thread started afterwards, so construct the watchdog
// before any other thread. They stay blocked when it is gone.
//
// A request is answered by the program's own thread at its next platform
// call (the machine asks answer_request() in its waits, polls and drawing
// calls, and the host's standard input wakes from its read): a termination
// ends the run as Ctrl+Break does (UserBreak, exit code 255), the wall-clock
// limit as the virtual one does (RunStopped, exit code 124 with stop.txt).
// The run then ends the ordinary way, with the speaker off, final snapshots
// and the sound log written. In a window the main thread also looks at
// request() and ends the process itself, as Ctrl+Break does.
//
// A program that reaches no platform call within the grace time (it computes
// for ever, or a host call blocks it) is ended by the watchdog itself: it
// writes the stop file for the wall-clock limit and a line on stderr, flushes
// the standard streams and ends the process with 124, or 255 for a signal
// (the program's own code when its run had ended already). A second signal
// ends it at once. Nothing of the emulated machine is touched then: no final
// snapshot, since the program's thread may still be changing the screen.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace pc::machine {

enum class EndRequest { None, Terminate, WallClock };

class Watchdog {
 public:
  static constexpr std::chrono::milliseconds grace{700};

  // Watches the signals from now on, and the wall clock when `wall_limit_ms`
  // is not 0 (counted from now).
  explicit Watchdog(std::uint64_t wall_limit_ms = 0);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // The wall-clock limit, counted from the watchdog's start (0: none), and
  // the file that a forced end at the limit writes its reason into.
  void set_wall_limit(std::uint64_t wall_limit_ms, std::optional<std::filesystem::path> stop_file);

  // What has been asked for; cheap, from any thread.
  EndRequest request() const noexcept { return m_request.load(std::memory_order_acquire); }
  bool requested() const noexcept { return request() != EndRequest::None; }
  // Throws what the request asks for (UserBreak, or RunStopped with the
  // reason); returns when nothing has been asked for.
  void answer_request() const;
  // Why the run is asked to end, e.g. "the wall-clock limit of 1500 ms passed".
  std::string reason() const;
  // Readable (poll() POLLIN) once a request has been made; never reset.
  int wake_fd() const noexcept { return m_wake_fd; }

  // The program's run is over and the process is about to end with `code`;
  // a forced end from now on keeps that code, and the wall clock no longer
  // asks for anything.
  void run_ended(int code) noexcept { m_end_code.store(code, std::memory_order_release); }

 private:
  void watch();
  void make_request(EndRequest r, int signal);
  [[noreturn]] void force_end();

  using Clock = std::chrono::steady_clock;
  const Clock::time_point m_start;
  std::atomic<std::uint64_t> m_wall_limit_ms;
  std::atomic<EndRequest> m_request{EndRequest::None};
  std::atomic<int> m_signal{0};
  std::atomic<int> m_end_code{-1};
  Clock::time_point m_request_time{};  // the watchdog's thread only
  std::atomic<bool> m_quit{false};
  int m_signal_fd = -1, m_wake_fd = -1, m_poke_fd = -1;
  mutable std::mutex m_mutex;  // guards the one below
  std::optional<std::filesystem::path> m_stop_file;
  std::thread m_thread;
};

}  // namespace pc::machine
