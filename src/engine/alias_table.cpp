/*
 * Builds an alias table from text lines: each line not starting with '#' or ';' is split at
 * commas, its first field is the expansion and every later field an alias of it. The pairs are
 * sorted longest alias first and indexed by alias text, and the distinct alias lengths and first
 * bytes are kept so that Lookup can match the longest alias at the start of a text.
 */
#include "engine/alias_table.h"

#include <algorithm>

#include "engine/text_codec.h"
#include "engine/tokenizer.h"

namespace tnl {
namespace {

bool IsDefinitionLine(std::string_view line) {
  return !line.empty() && line[0] != '#' && line[0] != ';';
}

// Skips leading blanks and quotes; the field ends at the next blank or quote.
std::string_view TrimField(std::string_view field) {
  // For " 'abc d'" the field starts at a and stops at the blank after abc, leaving "abc".
  const size_t start = field.find_first_not_of(" \t\"'");
  if (start == std::string_view::npos) return {};
  field.remove_prefix(start);
  return field.substr(0, field.find_first_of(" \t\"'"));
}

}  // namespace

size_t TnlAliasTable::Hash(std::string_view key) const {
  // Buckets by the first character only: digits give 1 to 10, capitals 11 to 36, lower case 37 to
  // 62 (so "b" gives 38), and any other character or an empty key gives 0.
  if (key.empty()) return 0;
  const char ch = key[0];
  if (ch >= '0' && ch <= '9') return ch - '0' + 1;
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 11;
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 37;
  return 0;
}

bool TnlAliasTable::LoadAliases(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, text, error) || text.empty()) return false;
  TnlTokenizer lines("\r\n", /*noQuotes=*/true);
  lines.Split(text);
  return BuildFromLines(lines.Tokens());
}

bool TnlAliasTable::BuildFromLines(const TnlStringArray& lines) {
  entries_.clear();
  pairs_.clear();
  entries_.reserve(lines.Count());
  TnlTokenizer fields(",");
  for (size_t i = 0; i < lines.Count(); ++i) {
    const std::string_view line = lines.TextAt(i);
    if (!IsDefinitionLine(line)) continue;
    fields.Split(line);
    TnlStringArray& entry = entries_.emplace_back();
    for (size_t f = 0; f < fields.Count(); ++f) entry.Add(TrimField(fields.At(f)));
  }
  CreateAliasTable();
  SortPairs();
  Clear();
  Create(kBucketCount);
  index_.clear();
  index_.reserve(pairs_.size());
  lengths_.clear();
  firstBytes_.reset();
  for (size_t i = 0; i < pairs_.size(); ++i) {
    const Pair& pair = pairs_[i];
    // A repeated alias keeps its first (sorted) definition.
    if (pair.alias.empty() || !index_.try_emplace(pair.alias, i).second) continue;
    InsertNew(pair.alias, pair.expansion);
    firstBytes_.set(static_cast<unsigned char>(pair.alias[0]));
    // The sort puts equal lengths next to each other, so comparing with the last one keeps
    // lengths_ free of repeats, longest first.
    if (lengths_.empty() || lengths_.back() != pair.alias.size()) {
      lengths_.push_back(pair.alias.size());  // pairs come longest first
    }
  }
  return true;
}

bool TnlAliasTable::CreateAliasTable() {
  pairs_.clear();
  if (entries_.empty()) return false;
  size_t count = 0;
  for (const TnlStringArray& entry : entries_) count += entry.Count() > 0 ? entry.Count() - 1 : 0;
  pairs_.reserve(count);
  for (const TnlStringArray& entry : entries_) {
    for (size_t j = 1; j < entry.Count(); ++j) {
      pairs_.push_back({std::string(entry.TextAt(j)), std::string(entry.TextAt(0))});
    }
  }
  return true;
}

bool TnlAliasTable::SortPairs() {
  if (pairs_.empty()) return false;
  // Stable, so aliases of equal length keep their file order and the first definition in the file
  // wins the duplicate check below.
  std::stable_sort(pairs_.begin(), pairs_.end(),
                   [](const Pair& a, const Pair& b) { return a.alias.size() > b.alias.size(); });
  return true;
}

const std::string* TnlAliasTable::Lookup(std::string_view text, size_t& matchedLength,
                                         bool requireSlash) const {
  matchedLength = 0;
  if (text.empty() || !firstBytes_.test(static_cast<unsigned char>(text[0]))) return nullptr;
  for (const size_t length : lengths_) {
    if (text.size() < length + (requireSlash ? 1 : 0)) continue;
    // With requireSlash the alias must be followed by '/': for aliases "ab" and "a" on "ab/c",
    // length 2 is tried first, "ab" is found and matchedLength is 3, slash included.
    if (requireSlash && text[length] != '/') continue;
    const auto it = index_.find(text.substr(0, length));
    if (it == index_.end()) continue;
    matchedLength = length + (requireSlash ? 1 : 0);
    return &pairs_[it->second].expansion;
  }
  return nullptr;
}

}  // namespace tnl
