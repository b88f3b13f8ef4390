// TnlAliasTable: short names that stand for longer texts, read from alias-file lines
// ("expansion,alias,alias..."). Lookup finds the longest alias at a text position.
#pragma once

#include <string>
#include <string_view>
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

  // Reads the alias file (UTF-8 or CP932) and builds the table. False when the file cannot be
  // read or is empty; the table then keeps its previous content.
  bool LoadAliases(const std::string& path);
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
};

}  // namespace tnl
