/*
 * Builds an address while a stack records where each slash lands, so that Merge can cut the
 * address back after a chosen slash and append a comma-list item there.
 */
#include "engine/url_buffer.h"

#include "engine/half_width.h"

namespace tnl {

bool StartsWithScheme(std::string_view text) {
  for (std::string_view scheme : kSchemePrefixes) {
    if (text.starts_with(scheme)) return true;
  }
  return false;
}

size_t TnlPositionStack::Pop() {
  if (values_.empty()) return 0;
  size_t value = values_.back();
  values_.pop_back();
  return value;
}

void TnlTextBuffer::TruncateAndAppend(size_t offset, std::string_view text) {
  if (offset < text_.size()) text_.resize(offset);
  AppendString(text);
}

void TnlUrlBuffer::AppendChar(char ch) {
  if (schemeJustAppended_) {
    // The character right after a scheme appended whole has its position pushed as if it were a
    // slash, whatever that character is.
    slashes_.Push(text_.size());
    schemeJustAppended_ = false;
  } else if (ch == '/') {
    slashes_.Push(text_.size());
  } else if (ch == '-' || ch == '~') {
    lastHyphen_ = text_.size();
  }
  text_.push_back(ch);
}

void TnlUrlBuffer::AppendString(std::string_view text) {
  if (StartsWithScheme(text)) {
    slashes_.Push(text_.size());
    schemeJustAppended_ = true;
    text_.append(text);
    return;
  }
  for (char ch : text) AppendChar(ch);
}

void TnlUrlBuffer::Clear() {
  TnlTextBuffer::Clear();
  slashes_.Clear();
  schemeJustAppended_ = false;
  lastHyphen_ = kNoHyphen;
}

size_t TnlUrlBuffer::AppendScheme(std::string_view source) {
  static constexpr std::string_view kCanonical[] = {"http://", "ftp://", "rtsp://", "mms://",
                                                    "ed2k://"};
  for (std::string_view scheme : kCanonical) {
    if (CompareWidthInsensitive(source, scheme, scheme.size(), true) == 0) {
      Assign(scheme);
      return BytesOfChars(source, scheme.size());
    }
  }
  Assign({});
  return 0;
}

void TnlUrlBuffer::Merge(const TnlUrlBuffer& item) {
  const size_t k = item.SlashCount();
  if (slashes_.Count() < k + 1) return;
  // Example: with slashes at positions [0, 7, 12, 20] and an item holding one slash, j is 2. One
  // pop leaves [0, 7, 12], and the text is cut to its first 13 bytes before the item is appended.
  const size_t j = slashes_.Count() - k - 1;
  for (size_t i = 0; i < k; ++i) slashes_.Pop();
  TruncateAndAppend(slashes_.ValueAt(j) + 1, item.Text());
}

}  // namespace tnl
