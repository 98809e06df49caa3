// Program end, the run-time error report, the DOS text device, random
// numbers, and the one PC of the process.
#include <cstdio>
#include <string>

#include "machine/exits.h"
#include "pc/system.h"
#include "system/pc.h"
#include "system/report.h"

namespace pc {

namespace {
std::unique_ptr<Pc> g_pc;  // the emulated PC: the only global of the platform
}

Pc& the_pc() { return *g_pc; }
void install_pc(std::unique_ptr<Pc> pc) { g_pc = std::move(pc); }
std::unique_ptr<Pc> remove_pc() { return std::move(g_pc); }

namespace system {

void DosDevice::write(std::string_view bytes) { machine::dos::write_stdout(m_machine, bytes); }

machine::dos::LineRead DosDevice::read_line() { return machine::dos::read_stdin_line(m_machine); }

void Halt(Word code) { throw machine::ProgramExit{code}; }

void report_to_host(std::string_view text) {
  the_machine().host().write_stderr(cp866_to_utf8(text));
}

void RunError(Word code) {
  char report[64];
  // The place is fixed: the run-time has no code addresses to show.
  std::snprintf(report, sizeof report, "Runtime error %03u at 0000:0000%c\r\n", static_cast<unsigned>(code),
                the_pc().rtl.error_mark);
  machine::dos::write_stdout(the_machine(), report);
  std::string host_line(report);
  host_line.erase(host_line.size() - 2);  // the DOS line end
  report_to_host(host_line + "\n");
  throw machine::ProgramExit{code};
}

// Random numbers: a 32-bit linear congruential sequence. A whole number in
// 0..range-1 takes the top 16 bits of the new seed scaled by the range; a
// real takes the whole seed as a fraction of 2^32.
namespace {
std::uint32_t next_seed() {
  std::uint32_t& seed = the_pc().rtl.rand_seed;
  seed = seed * 134775813u + 1u;
  return seed;
}
}  // namespace

Word Random(Word range) {
  std::uint32_t s = next_seed();
  return static_cast<Word>(((s >> 16) * static_cast<std::uint32_t>(range)) >> 16);
}

Real Random() { return Real(static_cast<double>(next_seed()) / 4294967296.0); }

const RandSeedVariable& RandSeedVariable::operator=(LongInt seed) const {
  the_pc().rtl.rand_seed = static_cast<std::uint32_t>(seed);
  return *this;
}

RandSeedVariable::operator LongInt() const { return static_cast<LongInt>(the_pc().rtl.rand_seed); }

}  // namespace system
}  // namespace pc
