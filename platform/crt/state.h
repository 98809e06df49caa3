// The console library's state.
#pragma once

#include <cstdint>

#include "system/state.h"

namespace pc::crt {

class CrtDevice : public system::TextDevice {
 public:
  void write(std::string_view bytes) override;
  machine::dos::LineRead read_line() override;
};

struct State {
  std::uint8_t text_attr = 0x07;
  bool direct_video = true;
  int pending_scan = -1;  // the scan code an extended key still owes ReadKey
  CrtDevice device;
};

}  // namespace pc::crt
