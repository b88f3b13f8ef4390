// TnlStringList: an ordered list of (text, value) nodes with removal from the front.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tnl {

class TnlStringList {
 public:
  struct Node {
    std::string text;
    std::string value;
  };

  size_t Count() const { return nodes_.size(); }
  void Append(std::string_view text, std::string_view value = {}) {
    nodes_.push_back({std::string(text), std::string(value)});
  }
  // Removes the head node and hands over its text; nullopt when the list is empty.
  std::optional<std::string> PopFront() {
    if (nodes_.empty()) return std::nullopt;
    std::string text = std::move(nodes_.front().text);
    nodes_.pop_front();
    return text;
  }
  // Null when i is out of range.
  const std::string* TextAt(size_t i) const {
    return i < nodes_.size() ? &nodes_[i].text : nullptr;
  }
  const std::string* ValueAt(size_t i) const {
    return i < nodes_.size() ? &nodes_[i].value : nullptr;
  }
  // Exact, case-sensitive; -1 when absent.
  long IndexOf(std::string_view text) const {
    auto it =
        std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.text == text; });
    return it == nodes_.end() ? -1 : static_cast<long>(it - nodes_.begin());
  }
  // Removes the first node with this text; false when there is none.
  bool Remove(std::string_view text) {
    long i = IndexOf(text);
    if (i < 0) return false;
    nodes_.erase(nodes_.begin() + i);
    return true;
  }
  void Clear() { nodes_.clear(); }

 private:
  std::deque<Node> nodes_;
};

}  // namespace tnl
