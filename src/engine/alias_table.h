// TnlAliasTable: short names that stand for longer texts, read from alias-file lines
// ("expansion,alias,alias..."). Lookup finds the longest alias at a text position.
#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/hash_table.h"
#include "engine/string_array.h"

namespace tnl {

class TnlAliasTable : public TnlHashTable {
 public:
  struct Pair {
    std::string alias;
    std::string expansion;
  };

  static constexpr size_t kBucketCount = 123;

  // Reads the alias file (UTF-8, CP932 or UTF-16 with a byte-order mark) and builds the table.
  // False when the file cannot be read (error, when given, then says why) or is empty; the table
  // then keeps its previous content.
  bool LoadAliases(const std::string& path, std::string* error = nullptr);
  // Builds the table from definition lines; comments ('#', ';') and empty lines are skipped.
  bool BuildFromLines(const TnlStringArray& lines);
  // Makes one pair per alias field of every entry; false when there are no entries.
  bool CreateAliasTable();
  // Longest alias first; among equal lengths the earlier definition stays first.
  bool SortPairs();

  // The expansion of the longest alias that text starts with, or null. With requireSlash the
  // alias counts only when '/' follows it, and matchedLength includes that '/'. matchedLength is
  // 0 when nothing matches. The result stays valid until the table is rebuilt.
  const std::string* Lookup(std::string_view text, size_t& matchedLength, bool requireSlash) const;

  size_t EntryCount() const { return entries_.size(); }
  const TnlStringArray& Entry(size_t i) const { return entries_[i]; }
  size_t PairCount() const { return pairs_.size(); }
  const Pair& PairAt(size_t i) const { return pairs_[i]; }

 protected:
  // Only the first character decides: '0'-'9' -> 1-10, 'A'-'Z' -> 11-36, 'a'-'z' -> 37-62,
  // anything else -> 0.
  size_t Hash(std::string_view key) const override;

 private:
  std::vector<TnlStringArray> entries_;
  std::vector<Pair> pairs_;
  // Every alias once (its first definition) -> its pair, and the lengths of the aliases, longest
  // first: a lookup tries one key per length, whatever the number of aliases.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
  std::vector<size_t> lengths_;
  std::bitset<256> firstBytes_;  // the first bytes of the aliases, to pass over the rest at once
};

}  // namespace tnl
