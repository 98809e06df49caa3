// The DOS clock, and seeding the random numbers from it.
#include "pc/dos.h"
#include "pc/system.h"
#include "system/pc.h"

namespace pc {

void dos::GetTime(Word& hour, Word& minute, Word& second, Word& sec100) {
  machine::TimeOfDay t = the_machine().time_of_day();
  hour = static_cast<Word>(t.hour);
  minute = static_cast<Word>(t.minute);
  second = static_cast<Word>(t.second);
  sec100 = static_cast<Word>(t.hundredths);
}

// The seed packs hour, minute, second and hundredths into its four bytes.
void system::Randomize() {
  machine::TimeOfDay t = the_machine().time_of_day();
  the_pc().rtl.rand_seed = (static_cast<std::uint32_t>(t.hour) << 24) | (static_cast<std::uint32_t>(t.minute) << 16) |
                           (static_cast<std::uint32_t>(t.second) << 8) | static_cast<std::uint32_t>(t.hundredths);
}

}  // namespace pc
