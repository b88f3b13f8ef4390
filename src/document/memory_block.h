// Raw memory for the large arrays of the URL store. Small blocks come from malloc; from 2 MiB on
// they are mappings on huge pages where the system has them. Lookups land on random places in
// these arrays, and with small pages nearly every one would first walk the page tables; and a
// mapping grows by moving its pages (mremap), so its old and new copy never take memory together.
#pragma once

#include <cstddef>

namespace tnl {

class MemoryBlock {
 public:
  MemoryBlock() = default;
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;
  MemoryBlock(MemoryBlock&& other) noexcept { Swap(other); }
  MemoryBlock& operator=(MemoryBlock&& other) noexcept {
    MemoryBlock(static_cast<MemoryBlock&&>(other)).Swap(*this);
    return *this;
  }
  ~MemoryBlock() { Release(); }

  // A block of at least bytes, filled with zeros.
  static MemoryBlock Zeroed(size_t bytes);

  void* Data() const { return data_; }
  size_t Capacity() const { return capacity_; }
  // Grows the block to at least bytes, keeping its content (the new part is undefined). Throws
  // std::bad_alloc when there is no memory.
  void Grow(size_t bytes);
  void Release();
  void Swap(MemoryBlock& other) noexcept;

 private:
  void* data_ = nullptr;
  size_t capacity_ = 0;
  bool mapped_ = false;  // a mapping of capacity_ bytes rather than a block from malloc
};

}  // namespace tnl
