// The DOS services the programs call directly.
#pragma once

#include "pc/types.h"

namespace pc::dos {

// The time of day: hours 0..23, minutes, seconds, hundredths of a second.
void GetTime(Word& hour, Word& minute, Word& second, Word& sec100);

}  // namespace pc::dos
