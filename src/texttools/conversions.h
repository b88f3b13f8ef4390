// Conversions of a selected text: each takes the selected UTF-8 text and returns its replacement.
// They never fail; what a conversion does not recognise is copied unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/alias_table.h"

namespace tnl {

// Full-width letters, digits and the symbols of the shared folding table become ASCII; every
// other character is copied.
std::string ToHalfWidth(std::string_view text);

enum class CaseDirection { kLower, kUpper };
// ASCII letters only; full-width letters and every other character stay as they are.
std::string ConvertCase(std::string_view text, CaseDirection direction);

// Replaces each longest reading key (e.g. "えー") by its value ("a"), at any character.
std::string ConvertReadings(std::string_view text, const TnlAliasTable& readings);

// Writes out every alias followed by '/' (the '/' is consumed), as the analyzer reads it. A null
// table changes nothing.
std::string ConvertAliases(std::string_view text, const TnlAliasTable* aliases);

// Undoes typing with the keyboard in kana mode: each character of the kana row becomes the ASCII
// character ('!' to '~') of its key.
std::string ConvertKanaKeys(std::string_view text);

// "[" "]" "-" "&" "," and space become "%5B" "%5D" "%2D" "%26" "%2C" "%20".
std::string EscapeRangeSymbols(std::string_view text);

// Every byte becomes '%' and two upper-case hexadecimal digits, space-padded: "\r" -> "% D".
std::string HexEncode(std::string_view text);

// '%' and the two bytes after it, read as a hexadecimal number (leading white space and a sign
// allowed, so "% D" decodes), become the number's low byte. A '%' near the end, or one whose two
// bytes hold no hexadecimal digit, is copied unchanged.
std::string HexDecode(std::string_view text);

// The nine conversions, in the order of the conversions menu.
enum class Conversion {
  kHalfWidth,
  kLower,
  kUpper,
  kReadings,
  kAliases,
  kKanaKeys,
  kEscape,
  kHexEncode,
  kHexDecode,
};

// The tables some conversions need; a missing table leaves its conversion without effect.
struct ConversionTables {
  const TnlAliasTable* readings = nullptr;
  const TnlAliasTable* aliases = nullptr;
};

std::string Convert(Conversion conversion, std::string_view text, const ConversionTables& tables);

// The name used on the command line ("half", "lower", ..., "hex-decode") and back.
std::string_view ConversionName(Conversion conversion);
std::optional<Conversion> ConversionFromName(std::string_view name);

}  // namespace tnl
