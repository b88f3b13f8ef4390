/*
 * Entries are optional strings in a vector. The setters grow it with null slots and are refused
 * while locked. The readers turn a missing or null entry into a null pointer or empty text.
 * Removal does not consult the lock.
 */
#include "engine/string_array.h"

namespace tnl {

bool TnlStringArray::SetAt(size_t i, std::string_view text) {
  if (locked_) return false;
  // Growing to i + 1 leaves the gap null: SetAt(3, "x") on an empty array gives null, null, null,
  // "x".
  if (i >= items_.size()) items_.resize(i + 1);
  items_[i].emplace(text);
  return true;
}

bool TnlStringArray::SetNullAt(size_t i) {
  if (locked_) return false;
  if (i >= items_.size()) items_.resize(i + 1);
  items_[i].reset();
  return true;
}

const std::string* TnlStringArray::GetAt(size_t i) const {
  if (i >= items_.size() || !items_[i]) return nullptr;
  return &*items_[i];
}

std::string_view TnlStringArray::TextAt(size_t i) const {
  const std::string* s = GetAt(i);
  return s ? std::string_view(*s) : std::string_view();
}

void TnlStringArray::AppendAll(const TnlStringArray& other) {
  if (locked_) return;
  // Copies other's entries after the current ones, nulls included; does nothing while locked.
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

void TnlStringArray::RemoveAt(size_t i) {
  if (i < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::vector<std::string> TnlStringArray::ToVector() const {
  std::vector<std::string> out;
  out.reserve(items_.size());
  for (const auto& item : items_) out.push_back(item.value_or(std::string()));
  return out;
}

}  // namespace tnl
