// The driver-file decoder over arbitrary bytes: it accepts or refuses, and
// what it accepts encodes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "graph/driver_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto driver = pc::graph::decode_driver(bytes);
  if (!driver) return 0;
  const std::vector<std::uint8_t> again = pc::graph::encode_driver(*driver);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
