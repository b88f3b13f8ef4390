/*
 * Decodes UTF-8 one character at a time and maps full-width and typographic characters to ASCII,
 * so text can be compared or measured by characters whatever their width. CharAt feeds ToHalfWidth
 * through Folded, which CompareWidthInsensitive applies to both texts in step, each side advancing
 * by its own byte length; BytesOfChars counts characters with the same decoder.
 */
#include "engine/half_width.h"

namespace tnl {

Utf8Char CharAt(std::string_view text, size_t pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) return {b0, 1, true};
  size_t len;
  char32_t code;
  // These are the bounds for the first continuation byte; lead bytes E0, ED, F0 and F4 narrow them
  // to reject overlong forms, surrogates and code points above U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    code = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    code = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    code = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {b0, 1, false};
  }
  // A sequence cut off by the end of the text counts as one invalid byte, so callers still advance
  // by one.
  if (pos + len > text.size()) return {b0, 1, false};
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[pos + k]);
    if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return {b0, 1, false};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, len, true};
}

char ToHalfWidth(char32_t code) {
  // Full-width letters and digits lie in contiguous blocks, so the offset maps straight across:
  // U+FF23 gives 'A' + 2 = 'C'.
  if (code >= 0xFF21 && code <= 0xFF3A) return static_cast<char>('A' + (code - 0xFF21));
  if (code >= 0xFF10 && code <= 0xFF19) return static_cast<char>('0' + (code - 0xFF10));
  if (code >= 0xFF41 && code <= 0xFF5A) return static_cast<char>('a' + (code - 0xFF41));
  switch (code) {
    case 0x3000:
      return ' ';
    case 0xFF1A:
      return ':';
    case 0xFF1B:
      return ';';
    case 0xFF1F:
      return '?';
    case 0xFF01:
      return '!';
    case 0x201C:
    case 0x201D:
    case 0x2033:
      return '"';
    case 0x2018:
    case 0x2019:
    case 0x2032:
      return '\'';
    case 0xFF03:
      return '#';
    case 0xFF05:
      return '%';
    case 0xFF06:
      return '&';
    case 0xFF08:
      return '(';
    case 0xFF09:
      return ')';
    case 0xFF0A:
      return '*';
    case 0xFF0B:
      return '+';
    case 0xFF0C:
      return ',';
    case 0xFF0D:
    case 0x2212:
      return '-';
    case 0xFF0E:
      return '.';
    case 0xFF0F:
      return '/';
    case 0xFF1C:
      return '<';
    case 0xFF1D:
    case 0x3013:
      return '=';
    case 0xFF1E:
      return '>';
    case 0xFF20:
      return '@';
    case 0xFF3B:
      return '[';
    case 0xFFE5:
      return '\\';
    case 0xFF3D:
      return ']';
    case 0xFF3E:
      return '^';
    case 0xFF5C:
      return '|';
    case 0xFF5E:
    case 0x301C:
      return '~';
    case 0xFF3F:
      return '_';
    default:
      return 0;
  }
}

namespace {
int Folded(std::string_view text, size_t pos, size_t& length, bool ignoreCase) {
  Utf8Char c = CharAt(text, pos);
  length = c.length;
  int value;
  if (c.code < 0x80 && c.valid) {
    value = static_cast<int>(c.code);
  } else {
    char half = c.valid ? ToHalfWidth(c.code) : 0;
    // An invalid byte or a character with no ASCII form becomes 255, above every ASCII value, so
    // two different unmapped characters compare equal.
    value = half ? static_cast<unsigned char>(half) : 255;
  }
  if (ignoreCase && value >= 'A' && value <= 'Z') value += 'a' - 'A';
  return value;
}
}  // namespace

int CompareWidthInsensitive(std::string_view a, std::string_view b, size_t n, bool ignoreCase) {
  size_t i = 0, j = 0;
  for (size_t k = 0; k < n; ++k) {
    // Once either side runs out, its raw next byte (or 0 at its end) decides, so a shorter text
    // sorts first and two texts ending together compare equal.
    if (i >= a.size() || j >= b.size()) {
      int ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
      int cb = j < b.size() ? static_cast<unsigned char>(b[j]) : 0;
      return ca - cb;
    }
    size_t la, lb;
    int ca = Folded(a, i, la, ignoreCase);
    int cb = Folded(b, j, lb, ignoreCase);
    if (ca != cb) return ca - cb;
    i += la;
    j += lb;
  }
  return 0;
}

size_t BytesOfChars(std::string_view text, size_t n) {
  size_t pos = 0;
  // Each step advances at least one byte, because an invalid byte has length 1.
  for (size_t k = 0; k < n && pos < text.size(); ++k) pos += CharLength(text, pos);
  return pos;
}

}  // namespace tnl
