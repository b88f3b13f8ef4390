// CDatList: the ordered record list behind the user agents, the proxy lists, the extension
// folders and the filters. Records are read by position; every change copies the record in.
#pragma once

#include <cstddef>
#include <vector>

namespace tnl {

template <typename T>
class CDatList {
 public:
  virtual ~CDatList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  // Appends a copy at the end. Answers 1.
  int Add(const T& record) {
    items_.push_back(record);
    return 1;
  }
  // Replaces the record at index; an index outside the list appends instead. Answers 1.
  int SetAt(int index, const T& record) {
    if (!InRange(index)) return Add(record);
    items_[static_cast<size_t>(index)] = record;
    return 1;
  }
  // Inserts before index; an index outside the list appends instead. Answers 1.
  int InsertAt(int index, const T& record) {
    if (!InRange(index)) return Add(record);
    items_.insert(items_.begin() + index, record);
    return 1;
  }
  // Removes the record at index: 1 when removed, 0 (and no change) for an index outside the list.
  int RemoveAt(int index) {
    if (!InRange(index)) return 0;
    items_.erase(items_.begin() + index);
    return 1;
  }
  void RemoveAll() { items_.clear(); }

  // The record at index, which must be inside the list; GetAt answers null outside it.
  const T& operator[](int index) const { return items_[static_cast<size_t>(index)]; }
  T& operator[](int index) { return items_[static_cast<size_t>(index)]; }
  const T* GetAt(int index) const {
    return InRange(index) ? &items_[static_cast<size_t>(index)] : nullptr;
  }

  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }

  bool operator==(const CDatList& other) const { return items_ == other.items_; }

 private:
  bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < items_.size(); }
  std::vector<T> items_;
};

}  // namespace tnl
