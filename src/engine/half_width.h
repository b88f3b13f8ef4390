// Characters of UTF-8 text and their half-width (ASCII) equivalents.
#pragma once

#include <cstddef>
#include <string_view>

namespace tnl {

// One character of UTF-8 text. A byte that does not start a valid sequence is a character of
// its own (length 1, valid false).
struct Utf8Char {
  char32_t code = 0;
  size_t length = 1;
  bool valid = false;
};

// The character starting at text[pos]; pos must be inside text.
Utf8Char CharAt(std::string_view text, size_t pos);

// Byte length of the character starting at text[pos] (1 for ASCII and for a broken byte).
inline size_t CharLength(std::string_view text, size_t pos) { return CharAt(text, pos).length; }

// The ASCII equivalent of a full-width character (U+FF21 'Ａ' -> 'A', U+3000 -> ' ', U+FF5E and
// U+301C -> '~', U+FF0D and U+2212 -> '-', ...), or 0 when it has none. ASCII itself is not folded.
char ToHalfWidth(char32_t code);

// Width-insensitive compare of at most n characters: a multi-byte character is folded with
// ToHalfWidth (no equivalent counts as 255), an ASCII byte is taken as it is; with ignoreCase both
// sides are lower-cased. Stops at the end of either text (which then compares as 0), the first
// differing pair, or after n characters. 0 means equal.
int CompareWidthInsensitive(std::string_view a, std::string_view b, size_t n, bool ignoreCase);

// How many bytes of text the first n characters take (fewer when text is shorter).
size_t BytesOfChars(std::string_view text, size_t n);

}  // namespace tnl
