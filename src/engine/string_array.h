// TnlStringArray: a growable array of owned strings, where an entry may be null.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/output_sink.h"

namespace tnl {

class TnlStringArray : public TnlOutputSink {
 public:
  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  // Stores a copy of text at i, growing the array (new slots are null) when i >= Count().
  // Refused (false) while the array is locked.
  bool SetAt(size_t i, std::string_view text);
  bool SetNullAt(size_t i);
  bool Add(std::string_view text) { return SetAt(items_.size(), text); }
  bool AddNull() { return SetNullAt(items_.size()); }

  // Null when i >= Count() or the entry is null.
  const std::string* GetAt(size_t i) const;
  // The entry as text; empty for a null or missing entry.
  std::string_view TextAt(size_t i) const;

  void AppendAll(const TnlStringArray& other);
  void RemoveAll() { items_.clear(); }
  // Removes entry i, moving the later ones down.
  void RemoveAt(size_t i);

  void SetLocked(bool locked) { locked_ = locked; }
  bool Locked() const { return locked_; }
  void Reserve(size_t n) { items_.reserve(n); }

  // The array as a plain list; a null entry becomes an empty text.
  std::vector<std::string> ToVector() const;

  bool Put(std::string_view text) override {
    Add(text);
    return true;
  }
  bool PutNull() override {
    AddNull();
    return true;
  }

 private:
  std::vector<std::optional<std::string>> items_;
  bool locked_ = false;
};

}  // namespace tnl
