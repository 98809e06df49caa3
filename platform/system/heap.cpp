/*
 * Hands out zero-filled blocks counted against a fixed capacity, and keeps them in a map ordered
 * by address so that a pointer into the middle of a block can be traced to its start.
 */
#include "pc/system.h"
#include "system/pc.h"

namespace pc::system {

void* Heap::allocate(std::size_t size) {
  // Subtracting cannot wrap, as m_used never exceeds capacity; m_used + size could.
  if (size > capacity - m_used) return nullptr;
  // A block of 0 bytes still gets an address of its own.
  Block b{std::make_unique<std::uint8_t[]>(size ? size : 1), size};
  std::uint8_t* p = b.bytes.get();
  m_used += size;
  m_blocks.emplace(p, std::move(b));
  return p;
}

void Heap::release(void* p) {
  auto it = m_blocks.find(static_cast<const std::uint8_t*>(p));
  if (it == m_blocks.end()) return;
  m_used -= it->second.size;
  m_blocks.erase(it);
}

std::size_t Heap::room_at(const void* p) const {
  auto q = static_cast<const std::uint8_t*>(p);
  // Only the last block starting at or before q can hold it; 10 bytes into a 100-byte block leaves
  // 90.
  auto it = m_blocks.upper_bound(q);
  if (it == m_blocks.begin()) return 0;
  --it;
  const std::uint8_t* start = it->first;
  if (q < start || q >= start + it->second.size) return 0;
  return it->second.size - static_cast<std::size_t>(q - start);
}

void GetMem(Pointer& p, Word size) {
  p = the_pc().rtl.heap.allocate(size);
  if (!p) RunError(203);
}

void FreeMem(Pointer& p, Word) {
  the_pc().rtl.heap.release(p);
  p = nullptr;
}

}  // namespace pc::system
