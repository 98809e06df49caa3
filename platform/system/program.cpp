// The program runner: sets up the emulated PC from the environment, starts
// the libraries the program uses, runs its main routine and ends the run.
#include "pc/program.h"

#include <iostream>
#include <string>

#include "crt/crt.h"
#include "machine/config.h"
#include "machine/exits.h"
#include "machine/headless.h"
#include "machine/script.h"
#include "machine/watchdog.h"
#include "machine/window.h"
#include "system/pc.h"

namespace pc {

namespace {

constexpr int k_exit_bad_settings = 2;
constexpr int k_exit_break = 255;
constexpr int k_exit_stopped = 124;

}  // namespace

int RunProgram(int argc, char** argv, void (*main_routine)(), ProgramOptions options) {
  // Before any other thread: termination signals are the watchdog's from
  // here on, and the default wall-clock limit holds while the settings are
  // read (a script pipe may keep them waiting).
  machine::Watchdog watchdog(machine::MachineConfig{}.wall_limit_ms);
  machine::ConfigResult settings = machine::config_from_environment(argc > 0 ? argv[0] : nullptr);
  if (!settings.error.empty()) {
    std::cerr << settings.error << "\n";
    return k_exit_bad_settings;
  }
  machine::ParsedScript script = machine::parse_script(settings.config.script);
  if (script.error) {
    std::cerr << "key script: bad token '" << script.error->token << "': " << script.error->message << "\n";
    return k_exit_bad_settings;
  }

  auto machine = std::make_unique<machine::Machine>(settings.config, machine::make_process_host_io(&watchdog));
  machine->set_watchdog(&watchdog);
  std::unique_ptr<machine::Frontend> frontend;
  if (!settings.config.headless) {
    std::string why;
    frontend = machine::make_window_frontend(*machine, why);
    if (!frontend) std::cerr << "No window (" << why << "): running headless.\n";
  } else if (!settings.notice.empty()) {
    std::cerr << settings.notice << "\n";
  }
  if (!frontend) frontend = machine::make_headless_frontend(*machine, std::move(script.events));
  // A window runs for as long as its user likes; a headless run has its limit.
  if (frontend->headless()) {
    const auto& dir = settings.config.snap_dir;
    watchdog.set_wall_limit(settings.config.wall_limit_ms, dir ? std::optional(*dir / "stop.txt") : std::nullopt);
  } else {
    watchdog.set_wall_limit(0, std::nullopt);
  }
  machine->set_frontend(std::move(frontend));

  install_pc(std::make_unique<Pc>(std::move(machine)));
  Pc& pc = the_pc();
  pc.rtl.error_mark = options.error_mark == ErrorMark::Exclamation ? '!' : '.';

  int code = 0;
  pc.machine->frontend().run([&] {
    machine::EndKind how = machine::EndKind::Halted;
    std::string why;
    try {
      if (options.console == Console::Crt) crt::start();
      main_routine();
    } catch (const machine::ProgramExit& e) {
      code = e.code;
    } catch (const machine::UserBreak&) {
      code = k_exit_break;
      how = machine::EndKind::Break;
      if (watchdog.request() == machine::EndRequest::Terminate) std::cerr << "Ended: " << watchdog.reason() << ".\n";
    } catch (const machine::RunStopped& e) {
      code = k_exit_stopped;
      how = machine::EndKind::Stopped;
      why = e.reason;
    }
    watchdog.run_ended(code);
    pc.machine->sound(0);
    pc.machine->frontend().program_ended(how, code, why);
  });
  const std::string unwritten = pc.machine->frontend().unwritten_file();
  remove_pc();
  if (!unwritten.empty()) {
    std::cerr << "The run could not write " << unwritten << " (and perhaps more, as said above).\n";
    return k_exit_bad_settings;
  }
  return code;
}

}  // namespace pc
