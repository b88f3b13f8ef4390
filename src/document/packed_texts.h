// PackedTexts: an append-only list of texts kept in one byte arena, so that millions of URLs cost
// their bytes plus one offset each instead of a string object and a heap block each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "document/memory_block.h"

namespace tnl {

// A growable array of plain values in one MemoryBlock.
template <typename T>
class PodBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  size_t Size() const { return size_; }
  T* Data() { return static_cast<T*>(block_.Data()); }
  const T* Data() const { return static_cast<const T*>(block_.Data()); }
  T& operator[](size_t i) { return Data()[i]; }
  const T& operator[](size_t i) const { return Data()[i]; }

  void Append(const T* values, size_t n) {
    if (size_ + n > Capacity()) Reserve(size_ + n > Capacity() * 2 ? size_ + n : Capacity() * 2);
    if (n) std::memcpy(Data() + size_, values, n * sizeof(T));
    size_ += n;
  }
  void PushBack(const T& value) { Append(&value, 1); }
  void Reserve(size_t n) { block_.Grow((n < 16 ? 16 : n) * sizeof(T)); }
  // Empties the buffer and gives its memory back.
  void Release() {
    block_.Release();
    size_ = 0;
  }
  // Empties the buffer but keeps its memory for reuse.
  void Truncate() { size_ = 0; }

 private:
  size_t Capacity() const { return block_.Capacity() / sizeof(T); }

  MemoryBlock block_;
  size_t size_ = 0;
};

class PackedTexts {
 public:
  size_t Count() const { return ends_.Size(); }
  bool Empty() const { return ends_.Size() == 0; }

  // Appends a copy of text; answers its position.
  size_t Append(std::string_view text) {
    bytes_.Append(text.data(), text.size());
    ends_.PushBack(bytes_.Size());
    return ends_.Size() - 1;
  }

  // The text at i (i < Count()); a removed entry keeps its text.
  std::string_view At(size_t i) const {
    uint64_t begin = i ? ends_[i - 1] & kOffsetMask : 0;
    return std::string_view(bytes_.Data() + begin, (ends_[i] & kOffsetMask) - begin);
  }

  // A removed entry keeps its position (and its bytes) but counts as null.
  bool IsRemoved(size_t i) const { return ends_[i] & kRemovedBit; }
  void MarkRemoved(size_t i) { ends_[i] |= kRemovedBit; }

  // Empties the list and gives its memory back.
  void Clear() {
    bytes_.Release();
    ends_.Release();
  }
  // Empties the list but keeps its memory for reuse.
  void Reset() {
    bytes_.Truncate();
    ends_.Truncate();
  }
  size_t ByteCount() const { return bytes_.Size(); }

 private:
  static constexpr uint64_t kRemovedBit = uint64_t{1} << 63;
  static constexpr uint64_t kOffsetMask = kRemovedBit - 1;

  PodBuffer<char> bytes_;
  PodBuffer<uint64_t> ends_;  // end offset of each text in bytes_, with the removed bit
};

}  // namespace tnl
