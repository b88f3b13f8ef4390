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

bool TnlUrlStore::Holds(uint64_t slot, std::string_view url) const {
  const std::string_view held = items_.At(PositionOf(slot));
  return held.size() == url.size() && SameBytes(held.data(), url.data(), url.size());
}

size_t TnlUrlStore::Probe(std::string_view url, uint64_t hash, bool& found) const {
  const size_t mask = slots_.size() - 1;
  const uint64_t tag = Tag(hash);
  size_t i = Home(hash);
  for (; slots_[i]; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (Tag(slot) == tag && Holds(slot, url)) {
      found = true;
      return i;
    }
  }
  found = false;
  return i;
}

size_t TnlUrlStore::Find(std::string_view url, uint64_t hash) const {
  if (slots_.empty()) return kNotFound;
  bool found;
  const size_t i = Probe(url, hash, found);
  return found ? i : kNotFound;
}

bool TnlUrlStore::Contains(std::string_view url) const { return Find(url, Hash(url)) != kNotFound; }

void TnlUrlStore::Place(size_t i, uint64_t hash, size_t position) {
  // Positions stay far below 2^36: the texts would need a terabyte first.
  slots_[i] = (Tag(hash) << kPositionBits) | (position + 1);
  ++live_;
}

bool TnlUrlStore::InsertHashed(std::string_view url, uint64_t hash) {
  Reserve(1);
  bool found;
  const size_t i = Probe(url, hash, found);
  if (found) return false;
  Place(i, hash, items_.Append(url));
  return true;
}

void TnlUrlStore::Prefetch(uint64_t hash) const {
  // A search reads a few slots from the home on; near the end of a cache line they run into
  // the next one, which would otherwise be a miss of its own.
  const size_t home = Home(hash);
  __builtin_prefetch(&slots_[home]);
  __builtin_prefetch(&slots_[(home + 3) & (slots_.size() - 1)]);
}

bool TnlUrlStore::Insert(std::string_view url) { return InsertHashed(url, Hash(url)); }

void TnlUrlStore::Stage(std::string_view url) {
  // Hashed now, while the text is at hand in the cache.
  staged_.push_back({items_.AppendLoose(url), url.size(), Hash(url)});
}

void TnlUrlStore::InsertStaged(bool* added) {
  // While one URL is inserted, the memory is asked for the slot of the URL kAhead places on, so
  // that a few slots are always on their way. A new URL is kept where it was staged (moved down
  // only past staged duplicates), a duplicate dropped with the rest of the loose bytes.
  constexpr size_t kAhead = 32;
  const size_t n = staged_.size();
  Reserve(n);
  for (size_t j = 0; j < n && j < kAhead; ++j) Prefetch(staged_[j].hash);
  for (size_t j = 0; j < n; ++j) {
    if (j + kAhead < n) Prefetch(staged_[j + kAhead].hash);
    const Staged& s = staged_[j];
    bool found;
    // The arena no longer moves: every staged URL is in.
    const size_t i = Probe(std::string_view(items_.LooseAt(s.offset), s.size), s.hash, found);
    added[j] = !found;
    if (!found) Place(i, s.hash, items_.Keep(s.offset, s.size));
  }
  items_.DropLoose();
  staged_.clear();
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
  size_t hole = Find(url, Hash(url));
  if (hole == kNotFound) return false;
  items_.MarkRemoved(PositionOf(slots_[hole]));
  slots_[hole] = 0;
  --live_;
  // Backward-shift deletion: move up every later entry of the run whose home lies at or before
  // the hole, so that no lookup stops early at the hole.
  const size_t mask = slots_.size() - 1;
  for (size_t j = (hole + 1) & mask; slots_[j]; j = (j + 1) & mask) {
    size_t home = Home(Hash(items_.At(PositionOf(slots_[j]))));
    bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    slots_[hole] = slots_[j];
    slots_[j] = 0;
    hole = j;
  }
  return true;
}

void TnlUrlStore::Clear() {
  items_.Clear();
  staged_.clear();
  std::vector<size_t>().swap(lastAdded_);
  SlotArray().swap(slots_);
  sizeBits_ = 0;
  live_ = 0;
}

void TnlUrlStore::Reserve(size_t n) {
  // The table doubles while it would be more than half full.
  int bits = sizeBits_ ? sizeBits_ : 4;
  while ((live_ + n) * 2 > (size_t{1} << bits)) ++bits;
  if (bits != sizeBits_) Rebuild(bits);
}

void TnlUrlStore::Rebuild(int sizeBits) {
  if (sizeBits <= slotRebuildBits_ && !slots_.empty()) {
    SpreadInPlace(sizeBits);
    return;
  }
  // Larger tables hash the URLs again; the old table goes first, so both never take memory at
  // the same time.
  SlotArray().swap(slots_);
  sizeBits_ = sizeBits;
  slots_ = SlotArray(size_t{1} << sizeBits);
  const size_t mask = slots_.size() - 1;
  for (size_t position = 0; position < items_.Count(); ++position) {
    if (items_.IsRemoved(position)) continue;
    uint64_t hash = Hash(items_.At(position));
    size_t i = Home(hash);
    while (slots_[i]) i = (i + 1) & mask;
    slots_[i] = (Tag(hash) << kPositionBits) | (position + 1);
  }
}

void TnlUrlStore::SpreadInPlace(int sizeBits) {
  // The table grows within its own block, so only the final table is ever touched; a fresh
  // table per doubling would cost the zeroing and the writing of every smaller one as well.
  //
  // The tag holds enough of the hash to find the new home, and a new home is never before the
  // old one. So the old slots are taken from the back: the part of the block from the slot
  // being taken onwards holds only the new table. Each entry goes to the run of its new home,
  // before the first entry with a later home (the rest of the run moves on by one), which keeps
  // every entry reachable from its home. Entries that would land before the slot being taken
  // (far from their home, or around the end of the table) wait and are placed at the end.
  const size_t oldSize = slots_.size();
  slots_.Resize(size_t{1} << sizeBits);
  sizeBits_ = sizeBits;
  const size_t size = slots_.size();
  const int shift = kHashBits - sizeBits;
  auto home = [shift](uint64_t slot) { return static_cast<size_t>(Tag(slot) >> shift); };
  std::vector<uint64_t> waiting;
  // Eight slots at a time (tables have at least sixteen): a mask of the filled ones saves a
  // mispredicted branch for about every other slot.
  for (size_t base = oldSize; base > 0;) {
    base -= 8;
    unsigned filled = 0;
    for (unsigned k = 0; k < 8; ++k) filled |= unsigned{slots_[base + k] != 0} << k;
    while (filled) {
      const unsigned k = 31 - static_cast<unsigned>(__builtin_clz(filled));
      filled &= ~(1u << k);
      const size_t i = base + k;
      uint64_t slot = slots_[i];
      slots_[i] = 0;
      const size_t h = home(slot);
      if (h < i) {
        waiting.push_back(slot);
        continue;
      }
      size_t t = h;
      while (t < size && slots_[t] && home(slots_[t]) <= h) ++t;
      for (; t < size && slots_[t]; ++t) std::swap(slot, slots_[t]);
      if (t < size) {
        slots_[t] = slot;
      } else {
        waiting.push_back(slot);
      }
    }
  }
  const size_t mask = size - 1;
  for (uint64_t slot : waiting) {
    size_t t = home(slot);
    while (slots_[t]) t = (t + 1) & mask;
    slots_[t] = slot;
  }
}

}  // namespace tnl
