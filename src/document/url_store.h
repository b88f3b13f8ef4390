// TnlUrlStore: the duplicate-free store behind the URL list.
//
// Items keeps every URL added since the last Clear, in the order added; a removed URL leaves a
// null entry, so the positions of the others never change. The duplicate test is a hash lookup
// (open addressing over the item positions), so adding stays amortised constant time however
// large the store grows. URLs compare exactly, byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "document/memory_block.h"
#include "document/packed_texts.h"
#include "engine/string_array.h"

namespace tnl {

// The zero-filled array of index slots.
class SlotArray {
 public:
  SlotArray() = default;
  explicit SlotArray(size_t n) : block_(MemoryBlock::Zeroed(n * sizeof(uint64_t))), size_(n) {}

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  uint64_t& operator[](size_t i) { return Data()[i]; }
  const uint64_t& operator[](size_t i) const { return Data()[i]; }
  const uint64_t* begin() const { return Data(); }
  const uint64_t* end() const { return Data() + size_; }
  // Makes it n slots (n >= size()), keeping the first size() and zeroing the rest.
  void Resize(size_t n) {
    block_.GrowZeroed(n * sizeof(uint64_t));
    size_ = n;
  }
  void swap(SlotArray& other) noexcept {
    block_.Swap(other.block_);
    std::swap(size_, other.size_);
  }

 private:
  uint64_t* Data() const { return static_cast<uint64_t*>(block_.Data()); }

  MemoryBlock block_;
  size_t size_ = 0;
};

class TnlUrlStore {
 public:
  TnlUrlStore() = default;
  // Tables of more than 2^slotRebuildBits slots are rebuilt by hashing the URLs again rather
  // than from the slots; tests lower the limit to reach that path with small stores.
  explicit TnlUrlStore(int slotRebuildBits)
      : slotRebuildBits_(slotRebuildBits < kHashBits ? slotRebuildBits : kHashBits) {}

  // Empties LastAdded; then appends every non-null entry of list, in order, that the store does
  // not hold yet to Items and to LastAdded. A URL given twice in list is added once.
  void Add(const TnlStringArray& list);
  // The same, taking the entries of list in the given order (positions in list).
  void Add(const TnlStringArray& list, const std::vector<size_t>& order);

  // Starts a new LastAdded for a run of AddOne calls.
  void BeginAdd() { lastAdded_.clear(); }
  // Adds url when the store does not hold it, noting it in LastAdded; answers whether it did.
  bool AddOne(std::string_view url);
  // Adds url when the store does not hold it, without noting it in LastAdded (for streams too
  // long to keep one); answers whether it did.
  bool Insert(std::string_view url);
  // Insert for each of n urls in order; added[i] tells whether urls[i] was new. Faster than
  // single calls on long runs: the index is fetched for the whole batch before it is searched.
  void InsertBatch(const std::string_view* urls, size_t n, bool* added);
  // The same in two steps, for a caller that gets its URLs one by one: Stage copies url into
  // the store's own text arena (the one copy a new URL needs), and InsertStaged inserts what is
  // staged, in order, answering in added[i] whether the i-th was new; the new ones are then the
  // last entries of Items, in order. No other change to the store may come in between.
  void Stage(std::string_view url);
  size_t StagedCount() const { return staged_.size(); }
  void InsertStaged(bool* added);

  // Sizes the index for n more URLs at once, so that it need not grow on the way there.
  void Reserve(size_t n);

  // Takes url out of the store: its entry of Items becomes null. False when it is not held.
  bool Remove(std::string_view url);
  bool Contains(std::string_view url) const;
  // Empties Items, LastAdded and the index.
  void Clear();

  // Every URL added since the last Clear; removed ones are null (IsRemoved).
  const PackedTexts& Items() const { return items_; }
  // Positions in Items of the URLs that the last Add (or BeginAdd and AddOne) added.
  const std::vector<size_t>& LastAdded() const { return lastAdded_; }
  // The non-null entries of Items.
  size_t CountLive() const { return live_; }

  // The hash that the index uses.
  static uint64_t Hash(std::string_view text);

 private:
  static constexpr size_t kNotFound = SIZE_MAX;
  // A slot holds the item position + 1 in its low bits (0 = empty) and the top bits of the URL's
  // hash above them: most probes then need not look at the URL, and a table of up to
  // 2^kHashBits slots can be rebuilt from the slots alone.
  static constexpr int kPositionBits = 36;
  static constexpr int kHashBits = 64 - kPositionBits;
  static constexpr uint64_t kPositionMask = (uint64_t{1} << kPositionBits) - 1;

  static uint64_t Tag(uint64_t hash) { return hash >> kPositionBits; }
  static size_t PositionOf(uint64_t slot) { return (slot & kPositionMask) - 1; }
  // A URL's first slot comes from the top bits of its hash, so the order of the slots follows
  // the order of the hashes and doubling the table keeps that order.
  size_t Home(uint64_t hash) const { return static_cast<size_t>(hash >> (64 - sizeBits_)); }
  // Whether the item of slot is url.
  bool Holds(uint64_t slot, std::string_view url) const;
  // The slot that holds url, or kNotFound.
  size_t Find(std::string_view url, uint64_t hash) const;
  // The slot that holds url (found) or else the empty slot where it goes; the table must not
  // be empty.
  size_t Probe(std::string_view url, uint64_t hash, bool& found) const;
  bool InsertHashed(std::string_view url, uint64_t hash);
  // Notes the item at position, of the given hash, in the empty slot i.
  void Place(size_t i, uint64_t hash, size_t position);
  // Asks the memory for the slots that a search for hash reads first.
  void Prefetch(uint64_t hash) const;
  void Rebuild(int sizeBits);
  // Rebuild from the slots alone, within the grown block of the old table.
  void SpreadInPlace(int sizeBits);

  struct Staged {
    uint64_t offset;  // of its loose bytes in items_
    size_t size;
    uint64_t hash;
  };

  PackedTexts items_;
  std::vector<Staged> staged_;
  std::vector<size_t> lastAdded_;
  SlotArray slots_;  // 2^sizeBits_ of them, at most half full
  int sizeBits_ = 0;
  int slotRebuildBits_ = kHashBits;
  size_t live_ = 0;
};

}  // namespace tnl
