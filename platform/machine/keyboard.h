// The BIOS keyboard buffer: keystrokes in the order they were typed. An
// ordinary key carries its character; an extended key carries character 0 and
// its scan code (Up 72, Left 75, Right 77, Down 80, F1..F10 59..68, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc::machine {

struct Keystroke {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool extended() const { return ch == 0; }
};

namespace scan {
constexpr std::uint8_t esc = 1, backspace = 14, tab = 15, enter = 28, space = 57;
constexpr std::uint8_t f1 = 59, f10 = 68, home = 71, up = 72, pgup = 73, left = 75,
                       right = 77, end = 79, down = 80, pgdn = 81, ins = 82, del = 83;
// Scan code of a letter key, for Alt+letter; 0 for anything else.
std::uint8_t of_letter(char letter);
}  // namespace scan

class Keyboard {
 public:
  // More than any program reads ahead. A keystroke that finds the buffer
  // full is not stored (push() says so); a key script keeps it until there
  // is room again.
  static constexpr std::size_t capacity = 4096;

  bool push(Keystroke k) {
    if (full()) return false;
    m_keys.push_back(k);
    return true;
  }
  bool empty() const { return m_keys.empty(); }
  bool full() const { return m_keys.size() >= capacity; }
  std::size_t size() const { return m_keys.size(); }
  Keystroke pop() {
    Keystroke k = m_keys.front();
    m_keys.pop_front();
    return k;
  }
  void clear() { m_keys.clear(); }

 private:
  std::deque<Keystroke> m_keys;
};

}  // namespace pc::machine
