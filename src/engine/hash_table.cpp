/*
 * Stores keys with values in buckets chosen by hashing the key modulo the bucket count; an
 * installed hash function takes precedence over Hash.
 */
#include "engine/hash_table.h"

#include <cstdint>

namespace tnl {

size_t TnlHashTable::Hash(std::string_view key) const {
  // Unsigned arithmetic wraps like the 16-bit sum it stands for, whatever the key's length.
  uint16_t sum = 0;
  // Each byte is sign-extended first, so bytes above 0x7F subtract: a key made of the single byte
  // 0xFF sums to 65535.
  for (char ch : key) sum += static_cast<uint16_t>(static_cast<signed char>(ch));
  return sum;
}

size_t TnlHashTable::IndexOf(std::string_view key) const {
  // Callers must check that buckets exist first, since an empty bucket vector makes this modulo
  // divide by zero.
  return (function_ ? function_(key) : Hash(key)) % buckets_.size();
}

bool TnlHashTable::Insert(std::string_view key, std::string_view value) {
  if (buckets_.empty()) return false;
  TnlStringList& bucket = buckets_[IndexOf(key)];
  if (bucket.IndexOf(key) >= 0) return false;
  bucket.Append(key, value);
  return true;
}

void TnlHashTable::InsertNew(std::string_view key, std::string_view value) {
  if (!buckets_.empty()) buckets_[IndexOf(key)].Append(key, value);
}

bool TnlHashTable::Contains(std::string_view key) const {
  const TnlStringList* bucket = Bucket(key);
  return bucket && bucket->IndexOf(key) >= 0;
}

const TnlStringList* TnlHashTable::Bucket(std::string_view key) const {
  if (buckets_.empty()) return nullptr;
  return &buckets_[IndexOf(key)];
}

}  // namespace tnl
