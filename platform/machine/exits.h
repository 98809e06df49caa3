// The ways a program's run ends early, carried by exceptions from wherever
// the program is at that moment up to the program runner.
#pragma once

#include <string>

namespace pc::machine {

// The program halted (Halt, a run-time error, the graphics error stop).
struct ProgramExit {
  int code;
};

// The user broke off the program (Ctrl+Break, or the window was closed).
struct UserBreak {};

// A headless run was stopped: the key script is used up while the program
// waits for input, or virtual time passed its limit.
struct RunStopped {
  std::string reason;
};

}  // namespace pc::machine
