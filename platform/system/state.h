// The run-time library's own state: the devices behind the standard text
// files, the input line being read, the random seed and the heap.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "machine/dos.h"

namespace pc::system {

// What stands behind Output and Input: DOS, or the console library.
class TextDevice {
 public:
  virtual ~TextDevice() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual machine::dos::LineRead read_line() = 0;
};

// The line that number reading works through.
struct InputLine {
  std::string text;
  std::size_t pos = 0;
  bool loaded = false;        // a line is being read
  bool end_of_input = false;  // no line will come after this one
};

// Heap blocks for the programs' screen images. The capacity is what a DOS
// program of this size has free.
class Heap {
 public:
  static constexpr std::size_t capacity = 400 * 1024;

  // nullptr when the heap has no room.
  void* allocate(std::size_t size);
  void release(void* p);
  // Bytes from `p` to the end of the block holding it; 0 when `p` is not in a
  // heap block. Lets the libraries refuse to write past a block.
  std::size_t room_at(const void* p) const;
  std::size_t used() const { return m_used; }

 private:
  struct Block {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size;
  };
  std::map<const std::uint8_t*, Block> m_blocks;
  std::size_t m_used = 0;
};

class DosDevice : public TextDevice {
 public:
  explicit DosDevice(machine::Machine& m) : m_machine(m) {}
  void write(std::string_view bytes) override;
  machine::dos::LineRead read_line() override;

 private:
  machine::Machine& m_machine;
};

struct State {
  explicit State(machine::Machine& m) : dos(m), output(&dos), input(&dos) {}
  DosDevice dos;
  TextDevice* output;
  TextDevice* input;
  InputLine line;
  std::uint32_t rand_seed = 0;
  Heap heap;
  char error_mark = '.';
};

}  // namespace pc::system
