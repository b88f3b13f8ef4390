// PackedTexts: an append-only list of texts kept in one byte arena, so that millions of URLs cost
// their bytes plus four bytes each instead of a string object and a heap block each.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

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
  // Shortens the buffer to n values (n <= Size()), keeping its memory for reuse.
  void Truncate(size_t n = 0) { size_ = n; }

 private:
  size_t Capacity() const { return block_.Capacity() / sizeof(T); }

  MemoryBlock block_;
  size_t size_ = 0;
};

class PackedTexts {
 public:
  PackedTexts() = default;
  // Tests lower the bits of an end offset kept per text, to reach arenas past that size.
  explicit PackedTexts(int offsetBits) : offsetBits_(offsetBits) {}

  size_t Count() const { return ends_.Size(); }
  bool Empty() const { return ends_.Size() == 0; }

  // Appends a copy of text; answers its position. There must be no loose bytes.
  size_t Append(std::string_view text) {
    bytes_.Append(text.data(), text.size());
    return PushEnd(bytes_.Size());
  }

  // Loose bytes follow the last text without being texts yet; each run of them is then kept
  // as the next text or dropped. A caller can so copy a text once, before it knows whether to
  // keep it. AppendLoose answers the offset of the copy; later loose bytes may move the arena,
  // so pointers come from LooseAt only once all are in.
  uint64_t AppendLoose(std::string_view text) {
    const uint64_t offset = bytes_.Size();
    bytes_.Append(text.data(), text.size());
    return offset;
  }
  const char* LooseAt(uint64_t offset) const { return bytes_.Data() + offset; }
  // Makes the n loose bytes at offset the next text, moving them down to follow the last text
  // when loose bytes before them were dropped; runs must be kept in the order they were added.
  size_t Keep(uint64_t offset, size_t n) {
    const uint64_t begin = Kept();
    if (offset != begin) std::memmove(bytes_.Data() + begin, bytes_.Data() + offset, n);
    return PushEnd(begin + n);
  }
  // Drops the loose bytes not kept.
  void DropLoose() { bytes_.Truncate(Kept()); }

  // The text at i (i < Count()); a removed entry keeps its text.
  std::string_view At(size_t i) const {
    const uint64_t begin = i ? End(i - 1) : 0;
    return std::string_view(bytes_.Data() + begin, End(i) - begin);
  }

  // A removed entry keeps its position (and its bytes) but counts as null.
  bool IsRemoved(size_t i) const { return ends_[i] & kRemovedBit; }
  void MarkRemoved(size_t i) { ends_[i] |= kRemovedBit; }

  // Empties the list and gives its memory back.
  void Clear() {
    bytes_.Release();
    ends_.Release();
    std::vector<size_t>().swap(highStarts_);
  }
  // Empties the list but keeps its memory for reuse.
  void Reset() {
    bytes_.Truncate();
    ends_.Truncate();
    highStarts_.clear();
  }
  size_t ByteCount() const { return bytes_.Size(); }

 private:
  // Four bytes per text: the low bits of its end offset and the removed bit. The high part of
  // the offset, zero below 2 GiB of text, comes from the positions where it steps up.
  static constexpr uint32_t kRemovedBit = uint32_t{1} << 31;

  uint32_t OffsetMask() const { return (uint32_t{1} << offsetBits_) - 1; }
  // Notes a new text ending at byte offset end; answers its position.
  size_t PushEnd(uint64_t end) {
    while ((end >> offsetBits_) > highStarts_.size()) highStarts_.push_back(Count());
    ends_.PushBack(static_cast<uint32_t>(end & OffsetMask()));
    return ends_.Size() - 1;
  }
  // Where the bytes of the texts end.
  uint64_t Kept() const { return Empty() ? 0 : End(Count() - 1); }
  uint64_t End(size_t i) const {
    uint64_t end = ends_[i] & OffsetMask();
    if (!highStarts_.empty()) {
      const uint64_t high = static_cast<uint64_t>(
          std::upper_bound(highStarts_.begin(), highStarts_.end(), i) - highStarts_.begin());
      end |= high << offsetBits_;
    }
    return end;
  }

  int offsetBits_ = 31;
  PodBuffer<char> bytes_;
  PodBuffer<uint32_t> ends_;
  // highStarts_[k] is the first position whose end offset reaches (k + 1) << offsetBits_.
  std::vector<size_t> highStarts_;
};

}  // namespace tnl
