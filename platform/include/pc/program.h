// Starting a program of the collection: the emulated machine is set up from
// the environment (window or headless, key script, snapshots, adapter), the
// libraries the program uses start, the main routine runs, and the exit code
// comes back as the process's.
//
//   int main(int argc, char** argv) {
//     return pc::RunProgram(argc, argv, MainMenu, {.console = pc::Console::Crt});
//   }
#pragma once

namespace pc {

// Where the program's text input and output go: DOS standard input and
// output, or the console library (which the program then uses).
enum class Console { Dos, Crt };

// The character that ends the run-time error report.
enum class ErrorMark { Period, Exclamation };

struct ProgramOptions {
  Console console = Console::Dos;
  ErrorMark error_mark = ErrorMark::Period;
};

int RunProgram(int argc, char** argv, void (*main_routine)(), ProgramOptions options = {});

}  // namespace pc
