/*
 * Hands out raw blocks from calloc and realloc or, from 2 MiB on, from anonymous mappings aligned
 * and rounded to 2 MiB. mapped_ records which kind data_ is, so that Grow and Release treat it the
 * same way.
 */
#include "document/memory_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace tnl {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// For example, 3 MiB rounds to 4 MiB, while 2 MiB stays 2 MiB.
size_t RoundUp(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// A fresh mapping of bytes (a multiple of kHugePage) at a huge-page boundary; null on failure.
void* MapAligned(size_t bytes) {
  // One huge page more is mapped so that an aligned start always fits. The unused head and tail
  // are then unmapped; when base is already aligned, the tail is the whole extra page.
  void* raw =
      mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  char* base = static_cast<char*>(raw);
  char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + kHugePage - 1) &
                                          ~uintptr_t{kHugePage - 1});
  const size_t head = static_cast<size_t>(aligned - base);
  if (head) munmap(base, head);
  if (kHugePage - head) munmap(aligned + bytes, kHugePage - head);
  madvise(aligned, bytes, MADV_HUGEPAGE);
  return aligned;
}

}  // namespace

MemoryBlock MemoryBlock::Zeroed(size_t bytes) {
  MemoryBlock block;
  if (bytes >= kHugePage) {
    const size_t size = RoundUp(bytes);
    if (void* data = MapAligned(size)) {
      block.data_ = data;
      block.capacity_ = size;
      block.mapped_ = true;
      return block;
    }
  }
  // Mappings start zeroed. calloc is asked for at least one byte, so a null answer always means
  // failure.
  block.data_ = std::calloc(bytes ? bytes : 1, 1);
  if (!block.data_) throw std::bad_alloc();
  block.capacity_ = bytes;
  return block;
}

void MemoryBlock::Grow(size_t bytes) {
  if (bytes <= capacity_) return;
  if (bytes >= kHugePage) {
    const size_t size = RoundUp(bytes);
    if (void* target = MapAligned(size)) {
      // Heap content is copied into the new mapping. A mapping instead moves its pages onto target
      // with mremap, which replaces the fresh pages there.
      if (!mapped_) {
        if (capacity_) std::memcpy(target, data_, capacity_);
        std::free(data_);
      } else if (mremap(data_, capacity_, size, MREMAP_MAYMOVE | MREMAP_FIXED, target) ==
                 MAP_FAILED) {
        munmap(target, size);
        throw std::bad_alloc();
      }
      data_ = target;
      capacity_ = size;
      mapped_ = true;
      return;
    }
    if (mapped_) throw std::bad_alloc();
  }
  void* grown = std::realloc(data_, bytes);
  if (!grown) throw std::bad_alloc();
  data_ = grown;
  capacity_ = bytes;
}

void MemoryBlock::Release() {
  if (mapped_) {
    munmap(data_, capacity_);
  } else {
    std::free(data_);
  }
  data_ = nullptr;
  capacity_ = 0;
  mapped_ = false;
}

void MemoryBlock::Swap(MemoryBlock& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(capacity_, other.capacity_);
  std::swap(mapped_, other.mapped_);
}

}  // namespace tnl
