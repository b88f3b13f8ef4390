/*
 * Checks the width-folding helpers. ToHalfWidth maps a full-width or look-alike character to one
 * ASCII byte, or to 0 when it has none. CompareWidthInsensitive compares a count of characters
 * under that folding, with optional case folding. BytesOfChars and CharAt measure and decode UTF-8
 * characters by byte offset.
 */
#include "engine/half_width.h"

#include <gtest/gtest.h>

namespace tnl {
namespace {

// Beyond the full-width block, the ideographic space, wave dash, minus sign, curly quotes and geta
// mark fold too. Hiragana, plain ASCII and half-width katakana answer 0.
TEST(HalfWidth, FoldsFullWidthForms) {
  struct Case {
    char32_t code;
    char half;
  } cases[] = {
      {U'Ａ', 'A'},     {U'Ｚ', 'Z'},     {U'ａ', 'a'}, {U'ｚ', 'z'},     {U'０', '0'},
      {U'９', '9'},     {U'\u3000', ' '}, {U'：', ':'}, {U'／', '/'},     {U'［', '['},
      {U'］', ']'},     {U'＆', '&'},     {U'～', '~'}, {U'\u301C', '~'}, {U'－', '-'},
      {U'\u2212', '-'}, {U'￥', '\\'},    {U'“', '"'},  {U'’', '\''},     {U'〓', '='},
      {U'あ', 0},       {U'a', 0},        {U'ｦ', 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ToHalfWidth(c.code), c.half) << static_cast<int>(c.code);
}

// n counts characters, not bytes. A text that ends before n characters, or holds a character with
// no half-width form, compares unequal.
TEST(HalfWidth, CompareFoldsWidthAndCase) {
  struct Case {
    const char* a;
    const char* b;
    size_t n;
    bool ignoreCase;
    bool equal;
  } cases[] = {
      {"ｈｔｔｐ：／／host", "http://", 7, true, true},
      {"ＨＴＴＰ://", "http://", 7, true, true},
      {"ＨＴＴＰ://", "http://", 7, false, false},
      {"www.", "www.", 4, false, true},
      {"WWW.", "www.", 4, false, false},
      {"ht", "http://", 7, true, false},  // the shorter text ends first
      {"あttp", "http", 4, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareWidthInsensitive(c.a, c.b, c.n, c.ignoreCase) == 0, c.equal) << c.a;
  }
  // Each of the seven full-width characters takes three bytes, so 21. When the text is shorter
  // than n characters, all of its bytes are counted.
  EXPECT_EQ(BytesOfChars("ｈｔｔｐ：／／host", 7), 21u);
  EXPECT_EQ(BytesOfChars("ab", 7), 2u);
}

TEST(HalfWidth, CharAtTreatsBrokenBytesAsSingleCharacters) {
  // The bytes are 'a', a three-byte あ at offset 1, a stray 0xFF at offset 4, and a lead byte at
  // offset 5 missing its last byte.
  std::string_view text = "a\xE3\x81\x82\xFF\xE3\x81";
  EXPECT_EQ(CharAt(text, 0).length, 1u);
  EXPECT_EQ(CharAt(text, 1).code, U'あ');
  EXPECT_EQ(CharAt(text, 1).length, 3u);
  EXPECT_FALSE(CharAt(text, 4).valid);
  EXPECT_EQ(CharAt(text, 5).length, 1u);  // cut short at the end
  EXPECT_FALSE(CharAt(text, 5).valid);
}

}  // namespace
}  // namespace tnl
