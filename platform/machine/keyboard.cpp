/*
 * Gives letters of either case one scan code, from a table indexed from 'A': 'b' becomes 'B',
 * index 1, and yields 48.
 */
#include "machine/keyboard.h"

namespace pc::machine::scan {

std::uint8_t of_letter(char letter) {
  static constexpr std::uint8_t codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  return codes[letter - 'A'];
}

}  // namespace pc::machine::scan
