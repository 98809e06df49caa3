// The key-script parser over arbitrary bytes: it parses or names a bad
// token, never reads past the text, and keeps its error messages short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "machine/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pc::machine::ParsedScript s =
      pc::machine::parse_script(std::string_view(reinterpret_cast<const char*>(data), size));
  if (s.error && s.error->token.size() > 200) std::abort();
  std::uint64_t last = 0;
  for (const auto& e : s.events) {
    if (e.time_ms < last) std::abort();  // time never runs backwards
    last = e.time_ms;
  }
  return 0;
}
