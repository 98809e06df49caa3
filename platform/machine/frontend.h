// The host side of the machine: where time comes from, how input arrives and
// where the screen and the speaker go. Two front ends exist: the window (real
// time, SDL2 events, picture and sound) and the headless runner (virtual
// time, a key script, snapshots and a sound log).
//
// The machine calls a front end only from the program's own thread, inside
// the calls that wait or poll, and from drawing calls through service().
// run() is called from the process's main thread: headless the program runs
// right there; the window gives it a thread of its own and keeps the main
// thread for itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pc::machine {

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

enum class EndKind {
  Halted,   // the program ended on its own (normally or by an error stop)
  Break,    // Ctrl+Break, or the window was closed
  Stopped,  // a headless run was stopped (script used up, time limit)
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Runs the program (its main routine and program_ended()) to its end.
  virtual void run(const std::function<void()>& program) { program(); }

  virtual bool headless() const = 0;
  // Milliseconds since the machine started.
  virtual std::uint64_t now_ms() = 0;
  virtual TimeOfDay time_of_day() = 0;

  // Hands over input that has arrived by now.
  virtual void deliver_due() = 0;
  // Lets time pass until `until_ms`, input arriving meanwhile (a delay).
  virtual void pass_time(std::uint64_t until_ms) = 0;
  // Returns once the keyboard holds a key.
  virtual void await_key() = 0;
  // A poll for a key found none: lets a moment pass.
  virtual void idle() = 0;
  // Called often from drawing; must be cheap.
  virtual void service() = 0;

  virtual void speaker_changed(std::uint32_t hz) = 0;
  // The run is over; `code` is the exit code the process will return.
  virtual void program_ended(EndKind how, int code, const std::string& why) = 0;
  // A file the run had to write and could not (a headless snapshot), or
  // nothing; such a run ends with exit code 2.
  virtual std::string unwritten_file() const { return {}; }
};

}  // namespace pc::machine
