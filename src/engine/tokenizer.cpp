/*
 * Characters build up in current and are stored as a token at each delimiter, before a quoted run
 * and at the end; earlier tokens are cleared first.
 */
#include "engine/tokenizer.h"

namespace tnl {

void TnlTokenizer::Split(std::string_view text) {
  tokens_.RemoveAll();
  std::string current;
  auto flush = [&] {
    if (!current.empty()) tokens_.Add(current);
    current.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (delimiters_.find(ch) != std::string::npos) {
      flush();
      continue;
    }
    if (!noQuotes_ && (ch == '"' || ch == '\'')) {
      // Also searching for CR and LF stops at the line's end: for "'ab\ncd'" the LF comes first,
      // so the quote stays an ordinary character.
      size_t close = text.find_first_of(std::string{ch, '\r', '\n'}, i + 1);
      if (close != std::string_view::npos && text[close] == ch) {
        flush();
        tokens_.Add(text.substr(i, close - i + 1));
        i = close;
        continue;
      }
    }
    current += ch;
  }
  flush();
}

}  // namespace tnl
