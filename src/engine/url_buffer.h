// Buffers that hold an address while the link parser builds it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tnl {

// The scheme prefixes the engine recognises, in the order they are tested.
inline constexpr std::string_view kSchemePrefixes[] = {"http://", "ftp://", "ttp://", "hxxp://",
                                                       "rtsp://", "mms://", "ed2k://"};

// True when text starts (case-sensitively, byte for byte) with one of kSchemePrefixes.
bool StartsWithScheme(std::string_view text);

// A stack of positions: Push at the tail, Pop from the tail, read from the head.
class TnlPositionStack {
 public:
  void Push(size_t value) { values_.push_back(value); }
  // The tail value, removed; 0 when empty.
  size_t Pop();
  // The i-th value from the head; 0 when out of range.
  size_t ValueAt(size_t i) const { return i < values_.size() ? values_[i] : 0; }
  size_t Count() const { return values_.size(); }
  void Clear() { values_.clear(); }

 private:
  std::vector<size_t> values_;
};

// A growable text buffer.
class TnlTextBuffer {
 public:
  virtual ~TnlTextBuffer() = default;

  const std::string& Text() const { return text_; }
  size_t Length() const { return text_.size(); }
  bool Empty() const { return text_.empty(); }

  void Assign(std::string_view text) { text_.assign(text); }
  virtual void Clear() { text_.clear(); }
  void Append(std::string_view text) { text_.append(text); }
  // Keeps the first offset bytes and appends text through AppendString.
  void TruncateAndAppend(size_t offset, std::string_view text);

  virtual void AppendChar(char ch) { text_.push_back(ch); }
  virtual void AppendString(std::string_view text) { text_.append(text); }

 protected:
  std::string text_;
};

// An address under construction. It records where its slashes are, so that a comma-list item can
// replace the right number of trailing path segments (Merge).
class TnlUrlBuffer : public TnlTextBuffer {
 public:
  static constexpr size_t kNoHyphen = static_cast<size_t>(-1);

  // A '/' records its position; '-' and '~' are remembered as the last hyphen. After a scheme
  // appended by AppendString, the next character records the position where it lands.
  void AppendChar(char ch) override;
  // A text that starts with a scheme is appended whole and records only its start; any other
  // text goes character by character through AppendChar.
  void AppendString(std::string_view text) override;
  void Clear() override;

  // Assigns the canonical lower-case scheme that source starts with (width- and
  // case-insensitive: "http://", "ftp://", "rtsp://", "mms://", "ed2k://") and returns the byte
  // offset in source just after it. For any other start the buffer becomes empty and 0 is
  // returned. No slash positions are recorded for the scheme.
  size_t AppendScheme(std::string_view source);

  size_t SlashCount() const { return slashes_.Count(); }
  size_t SlashPosition(size_t i) const { return slashes_.ValueAt(i); }
  size_t LastHyphen() const { return lastHyphen_; }

  // The comma-list replacement: an item with k slashes replaces the last k path segments (and
  // the file name) of this address. Unchanged when this address has too few slashes.
  void Merge(const TnlUrlBuffer& item);

 private:
  TnlPositionStack slashes_;
  bool schemeJustAppended_ = false;
  size_t lastHyphen_ = kNoHyphen;
};

}  // namespace tnl
