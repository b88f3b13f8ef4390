// PackedTexts: an append-only list of texts kept in one byte arena, so that millions of URLs cost
// their bytes plus one offset each instead of a string object and a heap block each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

namespace tnl {

// A growable array of plain values in one block from malloc. Growing goes through realloc, which
// for large blocks moves pages instead of copying them, so a growing arena never holds its old
// and its new copy at the same time.
template <typename T>
class PodBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  PodBuffer() = default;
  PodBuffer(const PodBuffer&) = delete;
  PodBuffer& operator=(const PodBuffer&) = delete;
  PodBuffer(PodBuffer&& other) noexcept { Swap(other); }
  PodBuffer& operator=(PodBuffer&& other) noexcept {
    PodBuffer(std::move(other)).Swap(*this);
    return *this;
  }
  ~PodBuffer() { std::free(data_); }

  size_t Size() const { return size_; }
  T* Data() { return data_; }
  const T* Data() const { return data_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

  void Append(const T* values, size_t n) {
    if (size_ + n > capacity_) Reserve(size_ + n > capacity_ * 2 ? size_ + n : capacity_ * 2);
    if (n) std::memcpy(data_ + size_, values, n * sizeof(T));
    size_ += n;
  }
  void PushBack(const T& value) { Append(&value, 1); }
  void Reserve(size_t n) {
    if (n <= capacity_) return;
    if (n < 16) n = 16;
    void* grown = std::realloc(data_, n * sizeof(T));
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    capacity_ = n;
  }
  void Release() { PodBuffer().Swap(*this); }
  void Swap(PodBuffer& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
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

  void Clear() {
    bytes_.Release();
    ends_.Release();
  }
  size_t ByteCount() const { return bytes_.Size(); }

 private:
  static constexpr uint64_t kRemovedBit = uint64_t{1} << 63;
  static constexpr uint64_t kOffsetMask = kRemovedBit - 1;

  PodBuffer<char> bytes_;
  PodBuffer<uint64_t> ends_;  // end offset of each text in bytes_, with the removed bit
};

}  // namespace tnl
