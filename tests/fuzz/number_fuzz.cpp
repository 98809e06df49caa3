// The run-time's number reading over arbitrary bytes on a redirected
// standard input: whole numbers and reals are read, in an order the input's
// first byte chooses, until the program ends with a run-time error (106 for
// a bad number, 100 at the end of the input).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "machine/exits.h"
#include "machine/headless.h"
#include "machine/host_io.h"
#include "machine/machine.h"
#include "pc/system.h"
#include "system/pc.h"

namespace {

pc::machine::MemoryHostIo* install_once() {
  static pc::machine::MemoryHostIo* host = [] {
    auto h = std::make_unique<pc::machine::MemoryHostIo>(true, "", true);
    pc::machine::MemoryHostIo* raw = h.get();
    auto m = std::make_unique<pc::machine::Machine>(pc::machine::MachineConfig{}, std::move(h));
    m->set_frontend(pc::machine::make_headless_frontend(*m, {}));
    pc::install_pc(std::make_unique<pc::Pc>(std::move(m)));
    return raw;
  }();
  return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::machine::MemoryHostIo* host = install_once();
  if (size == 0) return 0;
  const std::uint8_t order = data[0];
  host->set_input(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  host->out.clear();
  host->err.clear();
  pc::the_pc().rtl.line = {};
  try {
    for (int i = 0;; ++i) {
      if (order >> (i % 8) & 1) {
        pc::Real r;
        pc::system::Read(r);
        if (!(r.value() >= -pc::Real::max_magnitude && r.value() <= pc::Real::max_magnitude)) std::abort();
      } else {
        pc::LongInt n = 0;
        pc::system::Read(n);
      }
      if (i % 3 == 2) pc::system::ReadLn();
    }
  } catch (const pc::machine::ProgramExit& e) {
    if (e.code != 100 && e.code != 106) std::abort();
  }
  return 0;
}
