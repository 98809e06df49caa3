// How fast the scenes that draw without a pause run on the platform: planet
// frames per second around frames 100, 1,000 and 10,000, and random_lines
// lines per second. Each program runs in process, as built, on one of three
// front ends:
//   bare      does nothing per call (no pumping, no presenting, no clock
//             reads): the floor, where only the drawing and the program's
//             own arithmetic cost time;
//   headless  the headless runner (virtual time, key script, snapshots);
//   window    the SDL window, presenting as it does for a user (needs a
//             display: run under xvfb-run; left out without one).
// A frame (or a line) ends at the program's key test. The counters, for the
// headless and the window front ends:
//   *_per_s           frames or lines per second over the measured stretch;
//   *_outside_share   the share of that time the front end adds over bare
//                     (its event pumping, presenting and clock checks);
//   window_of_headless  the window's rate as a share of the headless rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

#include "crt/crt.h"
#include "machine/exits.h"
#include "machine/headless.h"
#include "machine/host_io.h"
#include "machine/machine.h"
#include "machine/window.h"
#include "system/pc.h"

namespace planet {
#define main planet_main
#include "scenes/planet.cpp"
#undef main
}  // namespace planet

namespace random_lines {
#define main random_lines_main
#include "scenes/random_lines.cpp"
#undef main
}  // namespace random_lines

namespace {

using Clock = std::chrono::steady_clock;
using pc::machine::EndKind;
using pc::machine::Frontend;
using pc::machine::TimeOfDay;

// Nothing per call; time moves on only where the program waits or polls.
class BareFrontend : public Frontend {
 public:
  bool headless() const override { return true; }
  std::uint64_t now_ms() override { return m_now; }
  TimeOfDay time_of_day() override { return {12, 0, static_cast<int>(m_now / 1000 % 60), 0}; }
  void deliver_due() override {}
  void pass_time(std::uint64_t until) override { m_now = until; }
  void await_key() override { throw pc::machine::RunStopped{"no keys"}; }
  void idle() override { ++m_now; }
  void service() override {}
  void speaker_changed(std::uint32_t) override {}
  void program_ended(EndKind, int, const std::string&) override {}

 private:
  std::uint64_t m_now = 0;
};

// Forwards to the front end it wraps; counts the program's key tests (one per
// frame or line) and times the stretch from test `from` to test `to`, then
// stops the run.
class Stopwatch : public Frontend {
 public:
  Stopwatch(std::unique_ptr<Frontend> inner, long from, long to)
      : m_inner(std::move(inner)), m_from(from), m_to(to) {}

  double seconds() const { return std::chrono::duration<double>(m_end - m_start).count(); }

  bool headless() const override { return m_inner->headless(); }
  std::uint64_t now_ms() override { return m_inner->now_ms(); }
  TimeOfDay time_of_day() override { return m_inner->time_of_day(); }
  void deliver_due() override { m_inner->deliver_due(); }
  void pass_time(std::uint64_t until) override { m_inner->pass_time(until); }
  void await_key() override { m_inner->await_key(); }
  void idle() override {
    m_inner->idle();
    ++m_tests;
    if (m_tests == m_from) m_start = Clock::now();
    if (m_tests == m_to) {
      m_end = Clock::now();
      throw pc::machine::RunStopped{"measured"};
    }
  }
  void service() override { m_inner->service(); }
  void run(const std::function<void()>& program) override { m_inner->run(program); }
  void speaker_changed(std::uint32_t hz) override { m_inner->speaker_changed(hz); }
  void program_ended(EndKind how, int code, const std::string& why) override {
    m_inner->program_ended(how, code, why);
  }

 private:
  std::unique_ptr<Frontend> m_inner;
  long m_from, m_to, m_tests = 0;
  Clock::time_point m_start{}, m_end{};
};

enum class Front { Bare, Headless, Window };
const char* name_of(Front f) { return f == Front::Bare ? "bare" : f == Front::Headless ? "headless" : "window"; }

// Runs `routine` from its start until its key test number `to`; the seconds
// from test `from` on, or a negative value when the front end is missing.
double run_stretch(void (*routine)(), Front front, long from, long to, std::string& why) {
  pc::machine::MachineConfig config;
  config.headless = front != Front::Window;
  config.limit_ms = ~std::uint64_t{0} >> 1;
  config.drives_root = std::filesystem::path(PC_COLLECTION_DIR) / "drives";
  auto machine = std::make_unique<pc::machine::Machine>(config, std::make_unique<pc::machine::MemoryHostIo>(false, "", true));
  std::unique_ptr<Frontend> inner;
  switch (front) {
    case Front::Bare: inner = std::make_unique<BareFrontend>(); break;
    case Front::Headless: inner = pc::machine::make_headless_frontend(*machine, {}); break;
    case Front::Window:
      // SDL would fall back to a driver without a screen; only a display counts.
      if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        why = "no display (run under xvfb-run)";
        return -1;
      }
      inner = pc::machine::make_window_frontend(*machine, why);
      break;
  }
  if (!inner) return -1;
  auto watch = std::make_unique<Stopwatch>(std::move(inner), from, to);
  Stopwatch* stopwatch = watch.get();
  machine->set_frontend(std::move(watch));
  pc::install_pc(std::make_unique<pc::Pc>(std::move(machine)));
  double seconds = -1;
  // As the program runner does: in a window the routine runs on a thread of
  // its own while this one presents.
  pc::the_pc().machine->frontend().run([&] {
    try {
      pc::crt::start();
      routine();
    } catch (const pc::machine::RunStopped&) {
      seconds = stopwatch->seconds();
    }
    pc::the_pc().machine->frontend().program_ended(EndKind::Stopped, 0, "measured");
  });
  pc::remove_pc();
  if (seconds < 0) why = "the program ended before the stretch";
  return seconds;
}

// One stretch on every front end, in turns (bare, headless, window, and
// again), so that a load that comes and goes on the machine falls on all of
// them alike; the fastest turn of each counts.
struct Stretch {
  const char* what;
  void (*routine)();
  long from, to;  // key tests
  int turns;
};

// A moment of work before each run, so that a processor that slowed down
// while the window's run slept starts the next run at full speed.
void warm_up() {
  const auto until = Clock::now() + std::chrono::milliseconds(30);
  volatile unsigned spin = 0;
  while (Clock::now() < until) spin = spin + 1;
}

void measure(benchmark::State& state, const Stretch& s) {
  for (auto _ : state) {
    double best[3] = {0, 0, 0};
    std::string missing;
    for (int turn = 0; turn < s.turns; ++turn) {
      for (Front front : {Front::Bare, Front::Headless, Front::Window}) {
        const int f = static_cast<int>(front);
        if (front == Front::Window && !missing.empty()) continue;
        std::string why;
        warm_up();
        const double seconds = run_stretch(s.routine, front, s.from, s.to, why);
        if (seconds < 0) {
          if (front != Front::Window) {
            state.SkipWithError((std::string(name_of(front)) + ": " + why).c_str());
            return;
          }
          missing = why;
          continue;
        }
        const double each = seconds / static_cast<double>(s.to - s.from);
        if (best[f] == 0 || each < best[f]) best[f] = each;
      }
    }
    const double bare = best[0], headless = best[1], window = best[2];
    state.SetIterationTime(headless * static_cast<double>(s.to - s.from));
    state.counters["bare_per_s"] = 1 / bare;
    state.counters["headless_per_s"] = 1 / headless;
    state.counters["headless_outside_share"] = 1 - bare / headless;
    if (missing.empty()) {
      state.counters["window_per_s"] = 1 / window;
      state.counters["window_outside_share"] = 1 - bare / window;
      state.counters["window_of_headless"] = headless / window;
    } else {
      state.SetLabel("window: " + missing);
    }
  }
}

// Planet frame f ends at key test f - 1: the stretch around frame n is the
// tenth of n on either side (at least 50 frames). Reaching frame 10,000 takes
// seconds on each front end: two turns of it are enough.
Stretch planet_around(long frame) {
  const long half = std::max(50L, frame / 10);
  return {"planet", planet::PlanetAnimation, frame - half - 1, frame + half - 1, frame < 10000 ? 7 : 2};
}

// Lines from the 2,000th on, when the screen is already full of them.
const Stretch random_lines_stretch{"random_lines", random_lines::RandomLines, 2'000, 502'000, 7};

void register_all() {
  for (long frame : {100L, 1000L, 10000L}) {
    const Stretch s = planet_around(frame);
    benchmark::RegisterBenchmark(("planet_around_frame/" + std::to_string(frame)).c_str(),
                                 [s](benchmark::State& st) { measure(st, s); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("random_lines", [](benchmark::State& st) { measure(st, random_lines_stretch); })
      ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  register_all();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
