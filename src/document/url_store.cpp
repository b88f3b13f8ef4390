#include "document/url_store.h"

#include <cstring>

namespace tnl {
namespace {

constexpr uint64_t Mix(uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

}  // namespace

uint64_t TnlUrlStore::Hash(std::string_view text) {
  // Eight bytes at a time: URLs are short, and their bytes differ mostly near the end.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  if (n) {
    uint64_t v = 0;
    std::memcpy(&v, p, n);
    h = (h ^ v) * 0x94D049BB133111EBull;
    h ^= h >> 31;
  }
  return Mix(h);
}

size_t TnlUrlStore::Find(std::string_view url, uint64_t hash) const {
  if (slots_.empty()) return kNotFound;
  const size_t mask = slots_.size() - 1;
  const uint64_t tag = Tag(hash);
  for (size_t i = Home(hash);; i = (i + 1) & mask) {
    uint64_t slot = slots_[i];
    if (!slot) return kNotFound;
    if (Tag(slot) == tag && items_.At(PositionOf(slot)) == url) return i;
  }
}

bool TnlUrlStore::Contains(std::string_view url) const { return Find(url, Hash(url)) != kNotFound; }

bool TnlUrlStore::InsertHashed(std::string_view url, uint64_t hash) {
  Reserve(1);
  const size_t mask = slots_.size() - 1;
  const uint64_t tag = Tag(hash);
  size_t i = Home(hash);
  for (; slots_[i]; i = (i + 1) & mask) {
    uint64_t slot = slots_[i];
    if (Tag(slot) == tag && items_.At(PositionOf(slot)) == url) return false;
  }
  // Positions stay far below 2^36: the texts would need a terabyte first.
  size_t position = items_.Append(url);
  slots_[i] = (tag << kPositionBits) | (position + 1);
  ++live_;
  return true;
}

bool TnlUrlStore::Insert(std::string_view url) { return InsertHashed(url, Hash(url)); }

void TnlUrlStore::InsertBatch(const std::string_view* urls, size_t n, bool* added) {
  constexpr size_t kAhead = 32;
  uint64_t hashes[kAhead];
  for (size_t done = 0; done < n;) {
    size_t count = n - done < kAhead ? n - done : kAhead;
    Reserve(count);
    for (size_t j = 0; j < count; ++j) {
      hashes[j] = Hash(urls[done + j]);
      __builtin_prefetch(&slots_[Home(hashes[j])]);
    }
    for (size_t j = 0; j < count; ++j) added[done + j] = InsertHashed(urls[done + j], hashes[j]);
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
  std::vector<size_t>().swap(lastAdded_);
  std::vector<uint64_t>().swap(slots_);
  sizeBits_ = 0;
  live_ = 0;
}

void TnlUrlStore::Reserve(size_t n) {
  int bits = sizeBits_ ? sizeBits_ : 4;
  while ((live_ + n) * 2 > (size_t{1} << bits)) ++bits;
  if (bits != sizeBits_) Rebuild(bits);
}

void TnlUrlStore::Rebuild(int sizeBits) {
  std::vector<uint64_t> old;
  old.swap(slots_);
  sizeBits_ = sizeBits;
  slots_.assign(size_t{1} << sizeBits, 0);
  const size_t mask = slots_.size() - 1;
  auto place = [&](uint64_t slot, size_t home) {
    while (slots_[home]) home = (home + 1) & mask;
    slots_[home] = slot;
  };
  if (sizeBits <= slotRebuildBits_ && !old.empty()) {
    // The tag holds enough of the hash to find the new home, and the old slots come in the
    // order of their homes, so the new table fills almost front to back.
    for (uint64_t slot : old) {
      if (slot) place(slot, static_cast<size_t>(Tag(slot) >> (kHashBits - sizeBits)));
    }
    return;
  }
  // Larger tables hash the URLs again; the old table goes first, so both never take memory at
  // the same time.
  std::vector<uint64_t>().swap(old);
  for (size_t position = 0; position < items_.Count(); ++position) {
    if (items_.IsRemoved(position)) continue;
    uint64_t hash = Hash(items_.At(position));
    place((Tag(hash) << kPositionBits) | (position + 1), Home(hash));
  }
}

}  // namespace tnl
