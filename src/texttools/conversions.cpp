/*
 * The selection conversions, each a pure function from UTF-8 text to its replacement. They walk
 * the text a whole character at a time, so table keys, kana codes and full-width forms are only
 * recognised at character starts. Convert dispatches on the Conversion enum and passes on the
 * optional tables. kNames links each conversion to its command-line name in both directions. The
 * kana row is decoded once into code points on first use.
 */
#include "texttools/conversions.h"

#include <array>
#include <cstdio>

#include "engine/half_width.h"

namespace tnl {
namespace {

// The keys of a Japanese keyboard in kana mode, in the order of the ASCII characters '!' to '~'
// that the same keys give in ASCII mode.
constexpr std::string_view kKanaRow =
    "！フぁぅぇぉゃゅょ＊＋ねほるめわぬふあうえおやゆよけれ、ホ。・゛チコソシイハキクニマノリモミ"
    "ラセタストカナヒテサンツ゜ーむへろ‘ちこそしいはきくにまのりもみらせたすとかなひてさんつ「｜」"
    "ヘ";
// 94 entries: index n stands for the ASCII character '!' + n.
constexpr size_t kKanaRowLength = '~' - '!' + 1;

// Decodes the kana row once, on first call, into one code point per key. A function-local static
// makes that first build happen only once.
const std::array<char32_t, kKanaRowLength>& KanaRow() {
  static const std::array<char32_t, kKanaRowLength> row = [] {
    std::array<char32_t, kKanaRowLength> codes{};
    size_t pos = 0;
    for (char32_t& code : codes) {
      const Utf8Char ch = CharAt(kKanaRow, pos);
      code = ch.code;
      pos += ch.length;
    }
    return codes;
  }();
  return row;
}

// Copies the text, replacing each table key found at a character start by its value.
std::string ReplaceKeys(std::string_view text, const TnlAliasTable& table, bool requireSlash) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    size_t matched = 0;
    // Lookup is given the rest of the text and reports the length it consumed in matched.
    // requireSlash is passed through to the table unchanged.
    if (const std::string* value = table.Lookup(text.substr(pos), matched, requireSlash)) {
      out += *value;
      pos += matched;
      continue;
    }
    // No key here: copies the whole character, so that the next lookup again starts at a character
    // boundary.
    const size_t length = CharLength(text, pos);
    out.append(text, pos, length);
    pos += length;
  }
  return out;
}

bool IsHexDigit(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// Expects a digit already accepted by IsHexDigit. Letters are folded to lower case by OR 0x20, so
// 'C' gives 'c' - 'a' + 10 = 12.
int HexValue(char ch) {
  if (ch <= '9') return ch - '0';
  return (ch | 0x20) - 'a' + 10;
}

// Reads two bytes the way strtoul(..., 16) reads a two-character string: white space, then an
// optional sign, then digits. Empty when no digit is read.
std::optional<unsigned char> ParseHexPair(char a, char b) {
  const char pair[2] = {a, b};
  size_t i = 0;
  auto isSpace = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
  while (i < 2 && isSpace(pair[i])) ++i;
  bool negative = false;
  // The sign is consumed, and then at least one digit must follow.
  if (i < 2 && (pair[i] == '+' || pair[i] == '-')) negative = pair[i++] == '-';
  if (i == 2 || !IsHexDigit(pair[i])) return std::nullopt;
  unsigned value = 0;
  for (; i < 2 && IsHexDigit(pair[i]); ++i) value = value * 16 + HexValue(pair[i]);
  // A negative value wraps before masking: "-1" reads 1, 0u - 1 masked to 0xFF gives 255. " D"
  // gives 13, and "1z" stops at 'z' and gives 1.
  if (negative) value = 0u - value;
  return static_cast<unsigned char>(value & 0xFF);
}

}  // namespace

std::string ToHalfWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = CharAt(text, pos);
    // Only valid multi-byte characters are looked up. A result of 0 means there is no ASCII form,
    // and the original bytes are copied.
    const char ascii = ch.valid && ch.length > 1 ? ToHalfWidth(ch.code) : 0;
    if (ascii) {
      out += ascii;
    } else {
      out.append(text, pos, ch.length);
    }
    pos += ch.length;
  }
  return out;
}

std::string ConvertCase(std::string_view text, CaseDirection direction) {
  // Bytes of a multi-byte UTF-8 character are never ASCII, so a byte-wise pass touches only
  // ASCII letters.
  const char from = direction == CaseDirection::kLower ? 'A' : 'a';
  std::string out(text);
  for (char& ch : out) {
    // The range from..from+25 is exactly one case of letters. XOR 0x20 flips it, so 'Q' becomes
    // 'q' for kLower.
    if (ch >= from && ch <= from + 25) ch ^= 0x20;
  }
  return out;
}

std::string ConvertReadings(std::string_view text, const TnlAliasTable& readings) {
  return ReplaceKeys(text, readings, /*requireSlash=*/false);
}

std::string ConvertAliases(std::string_view text, const TnlAliasTable* aliases) {
  if (!aliases) return std::string(text);
  return ReplaceKeys(text, *aliases, /*requireSlash=*/true);
}

std::string ConvertKanaKeys(std::string_view text) {
  const auto& row = KanaRow();
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = CharAt(text, pos);
    size_t n = kKanaRowLength;
    if (ch.valid && ch.length > 1) {
      // A linear search of all 94 entries; n stays at kKanaRowLength when the character is not in
      // the row.
      for (n = 0; n < kKanaRowLength && row[n] != ch.code; ++n) {
      }
    }
    if (n < kKanaRowLength) {
      // For example, the first entry '！' becomes '!'.
      out += static_cast<char>('!' + n);
    } else {
      out.append(text, pos, ch.length);
    }
    pos += ch.length;
  }
  return out;
}

std::string EscapeRangeSymbols(std::string_view text) {
  // Every character the notation reads as a symbol, wide forms included, so that an escaped
  // template passes through the engine as plain text; '%' too, so that hex-decode restores it.
  static constexpr std::string_view kSymbols[] = {
      "[", "]", "-", "~", "&", ",", " ", "\t", "%",
      "［", "］", "－", "～", "〜", "−", "＆", "　", "から",
  };
  std::string out;
  out.reserve(text.size());
  char cell[4];
  for (size_t pos = 0; pos < text.size();) {
    size_t matched = 0;
    // The first symbol in array order that matches wins, and every byte it covers is escaped.
    for (std::string_view symbol : kSymbols) {
      if (text.substr(pos).starts_with(symbol)) {
        matched = symbol.size();
        break;
      }
    }
    if (matched == 0) {
      out += text[pos++];
      continue;
    }
    for (size_t i = 0; i < matched; ++i, ++pos) {
      // A multi-byte symbol becomes one %XX cell per byte, so "［" turns into three cells. The cell
      // buffer holds '%', two digits and the terminator.
      std::snprintf(cell, sizeof cell, "%%%02X", static_cast<unsigned char>(text[pos]));
      out += cell;
    }
  }
  return out;
}

std::string HexEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  char cell[4];
  for (char ch : text) {
    // Zero-padded upper-case hex: '\r' becomes "%0D".
    std::snprintf(cell, sizeof cell, "%%%02X", static_cast<unsigned char>(ch));
    out += cell;
  }
  return out;
}

std::string HexDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '%' && pos + 2 < text.size()) {
      // On success the two bytes after '%' are consumed along with it.
      if (const auto byte = ParseHexPair(text[pos + 1], text[pos + 2])) {
        out += static_cast<char>(*byte);
        pos += 2;
        continue;
      }
      // No digit at all: keep "%zz" as it stands rather than inventing a zero byte.
      out.append(text, pos, 3);
      pos += 2;
      continue;
    }
    out += text[pos];
  }
  return out;
}

std::string Convert(Conversion conversion, std::string_view text, const ConversionTables& tables) {
  switch (conversion) {
    case Conversion::kHalfWidth:
      return ToHalfWidth(text);
    case Conversion::kLower:
      return ConvertCase(text, CaseDirection::kLower);
    case Conversion::kUpper:
      return ConvertCase(text, CaseDirection::kUpper);
    case Conversion::kReadings:
      // Without a readings table the text comes back unchanged.
      return tables.readings ? ConvertReadings(text, *tables.readings) : std::string(text);
    case Conversion::kAliases:
      return ConvertAliases(text, tables.aliases);
    case Conversion::kKanaKeys:
      return ConvertKanaKeys(text);
    case Conversion::kEscape:
      return EscapeRangeSymbols(text);
    case Conversion::kHexEncode:
      return HexEncode(text);
    case Conversion::kHexDecode:
      return HexDecode(text);
  }
  // Reached only for a value outside the enumerators; the text is copied.
  return std::string(text);
}

namespace {
// One row per conversion, in menu order; both lookups below search it linearly.
constexpr std::pair<Conversion, std::string_view> kNames[] = {
    {Conversion::kHalfWidth, "half"},       {Conversion::kLower, "lower"},
    {Conversion::kUpper, "upper"},          {Conversion::kReadings, "readings"},
    {Conversion::kAliases, "aliases"},      {Conversion::kKanaKeys, "kana"},
    {Conversion::kEscape, "escape"},        {Conversion::kHexEncode, "hex-encode"},
    {Conversion::kHexDecode, "hex-decode"},
};
}  // namespace

std::string_view ConversionName(Conversion conversion) {
  for (const auto& [c, name] : kNames) {
    if (c == conversion) return name;
  }
  // An unknown value gives an empty view.
  return {};
}

std::optional<Conversion> ConversionFromName(std::string_view name) {
  for (const auto& [c, name2] : kNames) {
    // An exact, case-sensitive comparison; an unknown name gives nullopt.
    if (name2 == name) return c;
  }
  return std::nullopt;
}

}  // namespace tnl
