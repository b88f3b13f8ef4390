/*
 * Checks the helpers that turn addresses into range templates. TemplateParts splits an address
 * into prefix, first value, last value and suffix. GuessFirstValue proposes a start for a last
 * value, and AlignRangeBounds pads or trims leading padding so the two bounds match. AutoFillText
 * rewrites each line's number as a bracketed range. The ASCII helpers these rely on are checked
 * last.
 */
#include "engine/range_template.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "engine/ascii.h"

namespace tnl {
namespace {

using Parts = std::array<std::string, 4>;

// A bracket written in the address is used first. Without one, the address is split again under
// forced expansion, and failing that, the last number of the file name is guessed from. For
// img0123 the leading zero stays in the prefix and the guessed first value is "1". An address with
// none of these gives four empty parts.
TEST(TemplateParts, SplitsAsWrittenThenForcedThenGuesses) {
  const std::pair<const char*, Parts> kCases[] = {
      {"http://h/img[001-100].jpg", {"http://h/img", "001", "100", ".jpg"}},
      {"http://h/dir/img0123.jpg", {"http://h/dir/img0", "1", "123", ".jpg"}},
      // Nothing splits without forced expansion: split again with it.
      {"http://h/img001-100", {"http://h/img", "001", "100", ""}},
      {"no address", {"", "", "", ""}},
  };
  for (const auto& [address, parts] : kCases) EXPECT_EQ(TemplateParts(address), parts) << address;
}

// In these cases, a lowercase letter with digits, and the lone "s", start at "r00". Other
// all-lowercase values start at "a" and digits start at "1". Uppercase, mixed or empty values get
// no guess.
TEST(GuessFirstValue, ByTheKindOfTheLastValue) {
  const std::pair<const char*, const char*> kCases[] = {
      {"r15", "r00"}, {"s", "r00"}, {"z9", "r00"}, {"ab", "a"}, {"xyz", "a"}, {"q", "a"},
      {"15", "1"},    {"x1y", ""},  {"R15", ""},   {"1a", ""},  {"", ""},
  };
  for (const auto& [last, first] : kCases) EXPECT_EQ(GuessFirstValue(last), first) << last;
}

// With fillZero, the first bound is padded with '0', 'a' or 'A' up to the last bound's length ("1"
// with "015" gives "001"). Its extra leading zeros are cut down to that length ("0001" with "15"
// gives "01"). Without fillZero, digit padding is removed ("001" gives "1", "000" gives "0") but
// letters are still padded.
TEST(AlignRangeBounds, PadsOrCutsOnlyPadding) {
  const struct {
    bool fillZero;
    const char *first, *last, *wantFirst, *wantLast;
  } kCases[] = {
      {true, "1", "015", "001", "015"},    {true, "a", "zz", "aa", "zz"},
      {true, "0001", "15", "01", "15"},    {true, "1", "100", "001", "100"},
      {true, "A", "ZZ", "AA", "ZZ"},
      {true, "r00", "r15", "r00", "r15"},  // last not all digits/letters
      {true, "5", "", "5", ""},
      // Only leading padding is cut, never a significant character.
      {true, "123", "15", "123", "15"},    {false, "001", "015", "1", "015"},
      {false, "1", "100", "1", "100"},     {false, "10", "100", "10", "100"},
      {false, "000", "100", "0", "100"},   {false, "a", "zz", "aa", "zz"},
  };
  for (const auto& c : kCases) {
    std::string first = c.first, last = c.last;
    AlignRangeBounds(first, last, c.fillZero);
    EXPECT_EQ(first, c.wantFirst) << c.first << "-" << c.last << " FillZero " << c.fillZero;
    EXPECT_EQ(last, c.wantLast) << c.first << "-" << c.last << " FillZero " << c.fillZero;
  }
}

TEST(AutoFillText, RebuildsLinesWithBothValues) {
  // Blank lines and lines without a number are dropped, and every output line ends in a bare "\n".
  // The found number becomes the last value, and the guessed first value is aligned to it: "01"
  // with padding, "1" without.
  EXPECT_EQ(AutoFillText("http://h/a/img10.jpg\r\n\r\nno number here\nhttp://h/b/015.png\n", true),
            "http://h/a/img[01-10].jpg\nhttp://h/b/[001-015].png\n");
  EXPECT_EQ(AutoFillText("http://h/a/img10.jpg", false), "http://h/a/img[1-10].jpg\n");
}

// The one digit and letter test of the code base: empty is neither.
TEST(Ascii, AllDigitsAndLettersAreNonEmpty) {
  const struct {
    const char* text;
    bool digits, letters;
  } kCases[] = {{"", false, false}, {"0123", true, false}, {"abZ", false, true},
                {"a1", false, false}, {"１", false, false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(AllDigits(c.text), c.digits) << c.text;
    EXPECT_EQ(AllLetters(c.text), c.letters) << c.text;
  }
  // Only ASCII letters are lowered; the full-width letters are left as they are.
  EXPECT_EQ(AsciiLower("Tarnel.INI ＡＢ"), "tarnel.ini ＡＢ");
  EXPECT_TRUE(EqualNoCase("Settings", "sETTINGS"));
  // Texts of different length never compare equal.
  EXPECT_FALSE(EqualNoCase("Settings", "Setting"));
}

}  // namespace
}  // namespace tnl
