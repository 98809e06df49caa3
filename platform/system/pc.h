// The one emulated PC of the process: the machine and the state of every
// library loaded into it. The libraries reach their state through the_pc();
// nothing else in the platform is global.
#pragma once

#include <memory>

#include "crt/state.h"
#include "graph/state.h"
#include "machine/machine.h"
#include "system/state.h"
#include "turtle/state.h"

namespace pc {

struct Pc {
  explicit Pc(std::unique_ptr<machine::Machine> m) : machine(std::move(m)), rtl(*machine) {}
  std::unique_ptr<machine::Machine> machine;
  system::State rtl;
  crt::State crt;
  graph::State graph;
  turtle::State turtle;
};

Pc& the_pc();
inline machine::Machine& the_machine() { return *the_pc().machine; }

// Installs the PC that the libraries use (the program runner, and tests).
void install_pc(std::unique_ptr<Pc> pc);
std::unique_ptr<Pc> remove_pc();

}  // namespace pc
