// TnlTokenizer: splits a text into tokens at delimiter characters, with optional quote grouping.
#pragma once

#include <string>
#include <string_view>

#include "engine/string_array.h"

namespace tnl {

class TnlTokenizer {
 public:
  // Default delimiters: space, tab, CR, LF. Quotes group unless noQuotes is set.
  TnlTokenizer() = default;
  explicit TnlTokenizer(std::string_view delimiters, bool noQuotes = false)
      : delimiters_(delimiters), noQuotes_(noQuotes) {}

  void SetDelimiters(std::string_view delimiters) { delimiters_ = delimiters; }
  void SetNoQuotes(bool noQuotes) { noQuotes_ = noQuotes; }

  // Replaces the tokens with those of text. A delimiter ends a token; while quotes group, a '"'
  // or '\'' ends the current token and, when the same quote closes it before the next CR or LF,
  // the quoted run with both quotes is one token (an unclosed quote is an ordinary character).
  // Empty tokens are never stored.
  void Split(std::string_view text);
  void Reset() { tokens_.RemoveAll(); }

  size_t Count() const { return tokens_.Count(); }
  std::string_view At(size_t i) const { return tokens_.TextAt(i); }
  const TnlStringArray& Tokens() const { return tokens_; }

 private:
  std::string delimiters_ = " \t\r\n";
  bool noQuotes_ = false;
  TnlStringArray tokens_;
};

}  // namespace tnl
