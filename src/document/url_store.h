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

class TnlUrlStore {
 public:
  TnlUrlStore() = default;
  // Positions of up to narrowPositionBits bits go into four-byte slots, larger ones into eight-
  // byte slots; tests lower the limit to reach the wide layout with small stores.
  explicit TnlUrlStore(int narrowPositionBits)
      : narrowPositionBits_(narrowPositionBits < kMostNarrowPositionBits
                                ? narrowPositionBits
                                : kMostNarrowPositionBits) {}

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

  // True when url is certainly held or staged, judged without the index from the URLs just
  // before it: it repeats the last staged URL or, with nothing staged, it is the held URL right
  // after (or the same as) the one that the last insert met. Duplicates mostly come in such runs
  // (a list given twice, an address printed twice in a row), and a repeat found so costs neither
  // a copy nor a hash nor a random read of the index. False says nothing either way.
  bool IsRunRepeat(std::string_view url);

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
  // A slot holds the item position + 1 in its low posBits_ bits (0 = empty) and low bits of the
  // URL's hash above them, so most probes need not look at the URL. Four-byte slots keep the
  // index small (its random reads are most of the cost of a lookup) while positions leave at
  // least kLeastTagBits of tag; past that the slots are eight bytes.
  static constexpr int kLeastTagBits = 6;
  static constexpr int kMostNarrowPositionBits = 32 - kLeastTagBits;

  // A URL's first slot: the hash scaled to the table size, so the size need not be a power of
  // two and the slots follow the order of the hashes.
  size_t Home(uint64_t hash) const {
    return static_cast<size_t>((static_cast<unsigned __int128>(hash) * size_) >> 64);
  }
  uint64_t PositionMask() const { return (uint64_t{1} << posBits_) - 1; }
  template <typename Slot>
  Slot* SlotsOf() const {
    return static_cast<Slot*>(slots_.Data());
  }
  // The slot value of the item at position, of the given hash.
  template <typename Slot>
  Slot MakeSlot(uint64_t hash, size_t position) const {
    return static_cast<Slot>((hash << posBits_) | (position + 1));
  }
  template <typename Slot>
  size_t PositionOf(Slot slot) const {
    return static_cast<size_t>((slot & PositionMask()) - 1);
  }
  // Whether the item at position is url.
  bool Holds(size_t position, std::string_view url) const;
  // The slot that holds url (found) or else the empty slot where it goes; the table must not
  // be empty.
  template <typename Slot>
  size_t Probe(std::string_view url, uint64_t hash, bool& found) const;
  // The slot that holds url, or kNotFound.
  size_t Find(std::string_view url, uint64_t hash) const;
  bool InsertHashed(std::string_view url, uint64_t hash);
  // Whether the live item at position is url.
  bool HoldsLive(size_t position, std::string_view url) const;
  // Asks the memory for the slots that a search for hash reads first.
  template <typename Slot>
  void Prefetch(uint64_t hash) const;
  template <typename Slot>
  void InsertStagedIn(bool* added);
  template <typename Slot>
  void RemoveAt(size_t hole);
  // Makes room for n more URLs: more slots when the table would be too full, wider slots when
  // the positions would not fit.
  void Grow(size_t n);
  // A table of size slots for positions of posBits bits, filled by hashing the URLs again.
  void Rebuild(size_t size, int posBits);
  template <typename Slot>
  void Fill();

  struct Staged {
    uint64_t offset;  // of its loose bytes in items_
    size_t size;
    uint64_t hash;
  };

  PackedTexts items_;
  std::vector<Staged> staged_;
  std::vector<size_t> lastAdded_;
  MemoryBlock slots_;  // size_ of them, four or eight bytes each (wide_)
  size_t size_ = 0;
  size_t room_ = 0;  // how many live entries the table takes before it grows
  int posBits_ = 0;
  bool wide_ = false;
  int narrowPositionBits_ = kMostNarrowPositionBits;
  size_t live_ = 0;
  size_t cursor_ = kNotFound;  // the position that the last insert found or added
};

}  // namespace tnl
