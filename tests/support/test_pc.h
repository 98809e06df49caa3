// An emulated PC for in-process tests: a headless machine with a key script
// and in-memory standard streams, installed as the PC the libraries use.
#pragma once

#include <memory>
#include <string>

#include "crt/crt.h"
#include "machine/exits.h"
#include "machine/headless.h"
#include "machine/host_io.h"
#include "machine/machine.h"
#include "machine/script.h"
#include "system/pc.h"

namespace pc::testing {

enum class Redirect { None, Stdin, Stdout, Both };
enum class Units { Dos, Crt };

struct TestPcOptions {
  std::string script{};
  Units units = Units::Dos;
  Redirect redirect = Redirect::None;
  std::string stdin_text{};
  machine::MachineConfig config{};
};

class TestPc {
 public:
  explicit TestPc(TestPcOptions o = {}) {
    bool in = o.redirect == Redirect::Stdin || o.redirect == Redirect::Both;
    bool out = o.redirect == Redirect::Stdout || o.redirect == Redirect::Both;
    auto host = std::make_unique<machine::MemoryHostIo>(in, o.stdin_text, out);
    m_host = host.get();
    auto m = std::make_unique<machine::Machine>(o.config, std::move(host));
    auto parsed = machine::parse_script(o.script);
    if (parsed.error) throw std::runtime_error("bad test script: " + parsed.error->token);
    m->set_frontend(machine::make_headless_frontend(*m, std::move(parsed.events)));
    auto pc = std::make_unique<Pc>(std::move(m));
    m_installed = pc.get();
    install_pc(std::move(pc));
    if (o.units == Units::Crt) crt::start();
  }
  // Removes its own PC only, should another one have been installed since.
  ~TestPc() {
    std::unique_ptr<Pc> current = remove_pc();
    if (current.get() != m_installed) install_pc(std::move(current));
  }
  TestPc(const TestPc&) = delete;
  TestPc& operator=(const TestPc&) = delete;

  machine::Machine& machine() { return the_machine(); }
  machine::Video& video() { return the_machine().video; }
  machine::MemoryHostIo& host() { return *m_host; }

  // Row `row` (1-based) of the text screen as UTF-8.
  std::string row_text(int row) {
    std::string all = machine::screen_text(video());
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = all.find('\n', start) + 1;
    return all.substr(start, all.find('\n', start) - start);
  }
  std::uint8_t attr_at(int col, int row) { return video().cell(col - 1, row - 1).attr; }
  std::uint8_t char_at(int col, int row) { return video().cell(col - 1, row - 1).ch; }

 private:
  machine::MemoryHostIo* m_host;
  Pc* m_installed = nullptr;
};

// Runs `body`, returning the exit code it halts with, or -1 if it returns.
template <class F>
int exit_code_of(F&& body) {
  try {
    body();
  } catch (const machine::ProgramExit& e) {
    return e.code;
  }
  return -1;
}

}  // namespace pc::testing
