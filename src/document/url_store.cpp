#include "document/url_store.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace tnl {
namespace {

// The 128-bit product of a and b, folded to 64 bits: one multiplication mixes every bit of both.
inline uint64_t Fold(uint64_t a, uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

inline uint64_t Load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// 1 to 8 bytes as one number (bytes may be read twice).
inline uint64_t LoadShort(const char* p, size_t n) {
  if (n >= 4) {
    uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    return (uint64_t{lo} << 32) | hi;
  }
  return (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
         (uint64_t{static_cast<unsigned char>(p[n >> 1])} << 8) |
         static_cast<unsigned char>(p[n - 1]);
}

constexpr uint64_t kK0 = 0xA0761D6478BD642Full;
constexpr uint64_t kK1 = 0xE7037ED1A0B428DBull;
constexpr uint64_t kK2 = 0x8EBC6AF09C88C6E3ull;

// Exact compare of two texts of the same length n, without a library call for short ones.
inline bool SameBytes(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    if (Load8(a) != Load8(b)) return false;
  }
  return n == 0 || LoadShort(a, n) == LoadShort(b, n);
}

}  // namespace

uint64_t TnlUrlStore::Hash(std::string_view text) {
  // Sixteen bytes per multiplication; the last block overlaps the one before when the length is
  // not a multiple of sixteen.
  const char* p = text.data();
  size_t n = text.size();
  uint64_t seed = kK0 ^ n;
  uint64_t a = 0, b = 0;
  if (n <= 16) {
    if (n > 8) {
      a = Load8(p);
      b = Load8(p + n - 8);
    } else if (n > 0) {
      a = LoadShort(p, n);
    }
  } else {
    size_t rest = n;
    for (; rest > 16; p += 16, rest -= 16) seed = Fold(Load8(p) ^ kK1, Load8(p + 8) ^ seed);
    a = Load8(p + rest - 16);
    b = Load8(p + rest - 8);
  }
  return Fold(kK1 ^ n, Fold(a ^ kK1, b ^ seed ^ kK2));
}

inline bool TnlUrlStore::Holds(size_t position, std::string_view url) const {
  const std::string_view held = items_.At(position);
  return held.size() == url.size() && SameBytes(held.data(), url.data(), url.size());
}

inline bool TnlUrlStore::HoldsLive(size_t position, std::string_view url) const {
  return position < items_.Count() && !items_.IsRemoved(position) && Holds(position, url);
}

bool TnlUrlStore::IsRunRepeat(std::string_view url) {
  if (!staged_.empty()) {
    const Staged& last = staged_.back();
    return last.size == url.size() &&
           SameBytes(items_.LooseAt(last.offset), url.data(), url.size());
  }
  if (cursor_ == kNotFound) return false;
  if (HoldsLive(cursor_ + 1, url)) {
    ++cursor_;
    return true;
  }
  return HoldsLive(cursor_, url);
}

template <typename Slot>
inline size_t TnlUrlStore::Probe(std::string_view url, uint64_t hash, bool& found) const {
  const Slot* slots = SlotsOf<Slot>();
  const Slot tagMask = static_cast<Slot>(~PositionMask());
  const Slot tag = static_cast<Slot>(hash << posBits_);
  size_t i = Home(hash);
  for (Slot slot; (slot = slots[i]) != 0;) {
    if ((slot & tagMask) == tag && Holds(PositionOf(slot), url)) {
      found = true;
      return i;
    }
    if (++i == size_) i = 0;
  }
  found = false;
  return i;
}

size_t TnlUrlStore::Find(std::string_view url, uint64_t hash) const {
  if (size_ == 0) return kNotFound;
  bool found;
  const size_t i = wide_ ? Probe<uint64_t>(url, hash, found) : Probe<uint32_t>(url, hash, found);
  return found ? i : kNotFound;
}

bool TnlUrlStore::Contains(std::string_view url) const { return Find(url, Hash(url)) != kNotFound; }

bool TnlUrlStore::InsertHashed(std::string_view url, uint64_t hash) {
  Reserve(1);
  bool found;
  if (wide_) {
    uint64_t& slot = SlotsOf<uint64_t>()[Probe<uint64_t>(url, hash, found)];
    if (!found) slot = MakeSlot<uint64_t>(hash, items_.Append(url));
    cursor_ = PositionOf(slot);
  } else {
    uint32_t& slot = SlotsOf<uint32_t>()[Probe<uint32_t>(url, hash, found)];
    if (!found) slot = MakeSlot<uint32_t>(hash, items_.Append(url));
    cursor_ = PositionOf(slot);
  }
  if (found) return false;
  ++live_;
  return true;
}

template <typename Slot>
void TnlUrlStore::Prefetch(uint64_t hash) const {
  // With four-byte slots at most half full, a search seldom leaves the cache line of its home.
  __builtin_prefetch(SlotsOf<Slot>() + Home(hash));
}

bool TnlUrlStore::Insert(std::string_view url) {
  return !IsRunRepeat(url) && InsertHashed(url, Hash(url));
}

void TnlUrlStore::Stage(std::string_view url) {
  // Hashed now, while the text is at hand in the cache.
  staged_.push_back({items_.AppendLoose(url), url.size(), Hash(url)});
}

void TnlUrlStore::InsertStaged(bool* added) {
  Reserve(staged_.size());
  if (wide_) {
    InsertStagedIn<uint64_t>(added);
  } else {
    InsertStagedIn<uint32_t>(added);
  }
  items_.DropLoose();
  staged_.clear();
}

template <typename Slot>
void TnlUrlStore::InsertStagedIn(bool* added) {
  // While one URL is inserted, the memory is asked for the slot of the URL kAhead places on, so
  // that a few slots are always on their way. A new URL is kept where it was staged (moved down
  // only past staged duplicates), a duplicate dropped with the rest of the loose bytes.
  constexpr size_t kAhead = 32;
  const size_t n = staged_.size();
  Slot* slots = SlotsOf<Slot>();
  for (size_t j = 0; j < n && j < kAhead; ++j) Prefetch<Slot>(staged_[j].hash);
  for (size_t j = 0; j < n; ++j) {
    if (j + kAhead < n) Prefetch<Slot>(staged_[j + kAhead].hash);
    const Staged& s = staged_[j];
    bool found;
    // The arena no longer moves: every staged URL is in.
    const size_t i = Probe<Slot>(std::string_view(items_.LooseAt(s.offset), s.size), s.hash, found);
    added[j] = !found;
    if (!found) {
      slots[i] = MakeSlot<Slot>(s.hash, items_.Keep(s.offset, s.size));
      ++live_;
    }
    cursor_ = PositionOf(slots[i]);
  }
}

void TnlUrlStore::InsertBatch(const std::string_view* urls, size_t n, bool* added) {
  constexpr size_t kChunk = 256;
  for (size_t done = 0; done < n;) {
    const size_t count = n - done < kChunk ? n - done : kChunk;
    for (size_t j = 0; j < count; ++j) Stage(urls[done + j]);
    InsertStaged(added + done);
    done += count;
  }
}

bool TnlUrlStore::AddOne(std::string_view url) {
  if (!Insert(url)) return false;
  lastAdded_.push_back(items_.Count() - 1);
  return true;
}

void TnlUrlStore::Add(const TnlStringArray& list) {
  BeginAdd();
  for (size_t i = 0; i < list.Count(); ++i) {
    if (const std::string* url = list.GetAt(i)) AddOne(*url);
  }
}

void TnlUrlStore::Add(const TnlStringArray& list, const std::vector<size_t>& order) {
  BeginAdd();
  for (size_t i : order) {
    if (const std::string* url = list.GetAt(i)) AddOne(*url);
  }
}

bool TnlUrlStore::Remove(std::string_view url) {
  const size_t hole = Find(url, Hash(url));
  if (hole == kNotFound) return false;
  if (wide_) {
    RemoveAt<uint64_t>(hole);
  } else {
    RemoveAt<uint32_t>(hole);
  }
  --live_;
  return true;
}

template <typename Slot>
void TnlUrlStore::RemoveAt(size_t hole) {
  Slot* slots = SlotsOf<Slot>();
  items_.MarkRemoved(PositionOf(slots[hole]));
  slots[hole] = 0;
  // Backward-shift deletion: move up every later entry of the run whose home lies at or before
  // the hole, so that no lookup stops early at the hole.
  for (size_t j = hole + 1 == size_ ? 0 : hole + 1; slots[j]; j = j + 1 == size_ ? 0 : j + 1) {
    const size_t home = Home(Hash(items_.At(PositionOf(slots[j]))));
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    slots[hole] = slots[j];
    slots[j] = 0;
    hole = j;
  }
}

void TnlUrlStore::Clear() {
  items_.Clear();
  staged_.clear();
  std::vector<size_t>().swap(lastAdded_);
  slots_.Release();
  size_ = 0;
  room_ = 0;
  posBits_ = 0;
  wide_ = false;
  live_ = 0;
  cursor_ = kNotFound;
}

void TnlUrlStore::Reserve(size_t n) {
  // Positions take the item count as it will be; removed items keep theirs.
  if (live_ + n > room_ || items_.Count() + n >= (uint64_t{1} << posBits_)) Grow(n);
}

void TnlUrlStore::Grow(size_t n) {
  // A little over n: a store sized for exactly its URLs still takes its last staged batch
  // (counted whole, duplicates and all) without being rebuilt.
  const size_t need = live_ + n + n / 16 + 256;
  size_t size = size_;
  if (need > room_) {
    // At most half full, so that runs of linear probing stay short.
    size = 2 * need + 16;
    if (size < size_ * 2) size = size_ * 2;
  }
  // Positions get room to double before the slots must widen again.
  int posBits = 4;
  while ((uint64_t{1} << posBits) <= 2 * (items_.Count() + n) + 1) ++posBits;
  Rebuild(size, posBits);
}

void TnlUrlStore::Rebuild(size_t size, int posBits) {
  // The old table goes first, so both never take memory at the same time.
  wide_ = posBits > narrowPositionBits_;
  slots_.Release();
  slots_ = MemoryBlock::Zeroed(size * (wide_ ? sizeof(uint64_t) : sizeof(uint32_t)));
  size_ = size;
  room_ = size / 2;
  posBits_ = posBits;
  if (wide_) {
    Fill<uint64_t>();
  } else {
    Fill<uint32_t>();
  }
}

template <typename Slot>
void TnlUrlStore::Fill() {
  Slot* slots = SlotsOf<Slot>();
  for (size_t position = 0; position < items_.Count(); ++position) {
    if (items_.IsRemoved(position)) continue;
    const uint64_t hash = Hash(items_.At(position));
    size_t i = Home(hash);
    while (slots[i]) i = i + 1 == size_ ? 0 : i + 1;
    slots[i] = MakeSlot<Slot>(hash, position);
  }
}

}  // namespace tnl
