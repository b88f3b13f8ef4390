// TnlHashTable: keys with values in a fixed number of buckets, each bucket kept in insertion order.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/string_list.h"

namespace tnl {

class TnlHashTable {
 public:
  // A replacement for the default hash; its result is taken modulo the bucket count.
  using HashFunction = size_t (*)(std::string_view key);

  TnlHashTable() = default;
  virtual ~TnlHashTable() = default;
  TnlHashTable(const TnlHashTable&) = default;
  TnlHashTable& operator=(const TnlHashTable&) = default;

  // Installs a plain hash function instead of Hash(); only before Create().
  void SetHashFunction(HashFunction function) { function_ = function; }

  // Discards every bucket and creates n empty ones.
  void Create(size_t n) { buckets_.assign(n, TnlStringList{}); }
  void Clear() { buckets_.clear(); }
  size_t BucketCount() const { return buckets_.size(); }

  // Appends key with value at the tail of its bucket. False without buckets or when the key is
  // already there (exact, case-sensitive).
  bool Insert(std::string_view key, std::string_view value);
  bool Contains(std::string_view key) const;
  // The key's bucket; null without buckets.
  const TnlStringList* Bucket(std::string_view key) const;

 protected:
  // Insert for a key the caller knows is not there yet: no search of the bucket.
  void InsertNew(std::string_view key, std::string_view value);
  // Default: the sum of the key's bytes as signed values, kept to 16 bits.
  virtual size_t Hash(std::string_view key) const;

 private:
  size_t IndexOf(std::string_view key) const;

  std::vector<TnlStringList> buckets_;
  HashFunction function_ = nullptr;
};

}  // namespace tnl
