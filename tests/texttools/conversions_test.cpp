/*
 * Checks each text conversion with literal inputs and expected outputs: half-width folding, ASCII
 * case, readings and aliases looked up in a TnlAliasTable, kana-row keys, escaping of range
 * symbols, and hex encoding and decoding. One test feeds escaped templates to TnlAnalyzer with
 * forced expansion to show each stays a single address, and the last runs one text through each
 * Conversion and checks that names map back to their values.
 */
#include "texttools/conversions.h"

#include <gtest/gtest.h>

#include "engine/analyzer.h"
#include "engine/tokenizer.h"

namespace tnl {
namespace {

// The built-in reading lines as the settings provide them: lines separated by ':'.
constexpr char kAlphabetReadings[] =
    "a, えー, エー:b, びー, ビー:c, しー, シー:d, でぃー, でー, ディー, デー:e, いー, イー:f, "
    "えふ, "
    "エフ:g, じー, ジー:h, えっち, えいち, エッチ, エイチ:i, あい, アイ:j, じぇー, じぇい, ジェー, "
    "ジェイ:k, けー, ケー:l, える, エル:m, えむ, エム:n, えぬ, エヌ:o, おー, オー:p, ぴー, ピー:q, "
    "きゅー, キュー:r, あーる, アール:s, えす, エス:t, てぃー, てー, ティー, テー:u, ゆー, ユー:v, "
    "ぶい, ブイ:w, だぶりゅ, だぶりゅー, ダブリュ, ダブリュー:x, えっくす, エックス:y, わい, "
    "ワイ:z, "
    "ぜっと, ゼット";
// In both lists each ':'-separated line gives the output first and its readings after it, as
// "いちにさん" becoming "123" shows.
constexpr char kDigitReadings[] =
    "0, ぜろ, ゼロ, れい:1 ,いち:2, に:3, さん:4, し, よん:5, ご:6, ろく:7, なな, しち:8, はち:9, "
    "きゅう, きゅー, く:10, じゅう, じゅー";

// One tokenizer with quoting off splits both lists in turn, so the alphabet lines come before the
// digit lines in the table.
TnlAliasTable BuiltInReadings() {
  TnlStringArray lines;
  TnlTokenizer split(":", /*noQuotes=*/true);
  for (const char* list : {kAlphabetReadings, kDigitReadings}) {
    split.Split(list);
    lines.AppendAll(split.Tokens());
  }
  TnlAliasTable table;
  table.BuildFromLines(lines);
  return table;
}

struct Case {
  const char* in;
  // A std::string keeps expected values with an embedded NUL at full length, as in the "%00x"
  // case, while in, a plain pointer, ends at its first NUL.
  std::string out;
};

void ExpectAll(const char* what, std::string (*convert)(std::string_view),
               std::initializer_list<Case> cases) {
  // EXPECT_EQ goes on after a failure, and the message names the conversion and the input, so each
  // failing case shows up on its own.
  for (const auto& c : cases) EXPECT_EQ(convert(c.in), c.out) << what << ": " << c.in;
}

TEST(Conversions, ToHalfWidthFoldsTheSharedTableOnly) {
  // Only characters in the shared fold table change: the full-width space becomes ' ', while ＄, ＼
  // and the kana stay, and invalid UTF-8 bytes pass through.
  ExpectAll("half", ToHalfWidth,
            {
                {"ＡＢＣ　１２３", "ABC 123"},
                {"ａ＄ｂ", "a＄b"},  // not every full-width symbol has a fold
                {"ｈｔｔｐ：／／ｈ／［０１－０９］．ｊｐｇ", "http://h/[01-09].jpg"},
                {"“”″‘’′＝〓～〜－−￥", "\"\"\"'''==~~--\\"},
                {"＼｀｛｝アｱ漢", "＼｀｛｝アｱ漢"},
                {"a\xff\xe3\x81", "a\xff\xe3\x81"},  // broken bytes are copied
                {"", ""},
            });
}

TEST(Conversions, ConvertCaseTouchesAsciiLettersOnly) {
  EXPECT_EQ(ConvertCase("aＢcあ", CaseDirection::kUpper), "AＢCあ");
  EXPECT_EQ(ConvertCase("AbZ@[ ｱＡ", CaseDirection::kLower), "abz@[ ｱＡ");
  // '@', '[', '`' and '{' sit just outside the ASCII letter ranges and must stay as they are.
  EXPECT_EQ(ConvertCase("az{`", CaseDirection::kUpper), "AZ{`");
}

TEST(Conversions, ConvertReadingsWithTheBuiltInLists) {
  const TnlAliasTable readings = BuiltInReadings();
  // The longest reading wins: "しー" gives c, not 4 followed by ー, and "じゅうに" gives "10" then "2";
  // text with no reading stays.
  const Case cases[] = {
      {"えーびーしー", "abc"}, {"エイチティーティーピー", "http"},
      {"いちにさん", "123"},   {"しー", "c"},  // the longer key wins over "し"
      {"しご", "45"},          {"え", "え"},   // the reading "えー" reaches past the selection
      {"じゅうに", "102"},     {"abc 漢字", "abc 漢字"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertReadings(c.in, readings), c.out) << c.in;
}

TEST(Conversions, ConvertAliasesNeedsTheSlashInsideTheText) {
  TnlAliasTable aliases;
  TnlStringArray lines;
  lines.Add("http://example/dir/,ex");
  lines.Add("http://p/,p");
  aliases.BuildFromLines(lines);
  const Case cases[] = {
      {"ex/a.jpg", "http://example/dir/a.jpg"},
      {"ex.jpg", "ex.jpg"},
      {"see ex", "see ex"},       // the '/' would lie outside the selection
      {"map/x", "mahttp://p/x"},  // inside a word, as the analyzer reads it
      {"ex/p/", "http://example/dir/http://p/"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertAliases(c.in, &aliases), c.out) << c.in;
  // A null table leaves the text unchanged.
  EXPECT_EQ(ConvertAliases("ex/a", nullptr), "ex/a");
}

TEST(Conversions, ConvertKanaKeysMapsTheKanaRow) {
  // Each kana maps to the ASCII character on the same key; half-width kana and kanji have no
  // mapping and stay.
  ExpectAll("kana", ConvertKanaKeys,
            {
                {"ちこそし", "abcd"},
                {"！フあほチちー「ヘ", "!\"3-Aa\\{~"},
                {"ぬふあうえおやゆよわ", "1234567890"},
                {"ｱ", "ｱ"},  // half-width kana is not on the row
                {"漢x", "漢x"},
            });
}

TEST(Conversions, EscapeRangeSymbols) {
  // Each escaped character becomes its UTF-8 bytes as %XX, three for full-width forms, as "［"
  // gives %EF%BC%BB. Blanks, tabs, '~' and '%' are escaped; '_' and plain kana are not.
  ExpectAll("escape", EscapeRangeSymbols,
            {
                {"img[1-3].jpg, x", "img%5B1%2D3%5D.jpg%2C%20x"},
                {"a&b", "a%26b"},
                {"［あ］～", "%EF%BC%BBあ%EF%BC%BD%EF%BD%9E"},
                {"1－2＆3から4〜5−6", "1%EF%BC%8D2%EF%BC%863%E3%81%8B%E3%82%894%E3%80%9C5%E2%88%926"},
                {"~_%\t　", "%7E_%25%09%E3%80%80"},
                {"かか", "かか"},  // only the pair "から" is a separator
            });
}

// An escaped template reads as one plain address, and hex-decode gives the template back.
TEST(Conversions, EscapedTemplatesNoLongerExpand) {
  const char* templates[] = {
      "http://h/[1-3].jpg",         "http://h/1.jpg ～ 3.jpg", "http://h/［1－3］.jpg",
      "http://h/1.jpg から 3.jpg",  "http://h/1.jpg - 3.jpg",  "http://h/[1&3]_[1&3].jpg",
      "http://h/a/1.jpg,2.jpg",     "http://h/1.jpg~3.jpg",    "http://h/1.jpg 〜 3.jpg",
  };
  TnlAnalyzeOption option;
  // forceExpand makes the analyzer expand whenever it can, so a single address shows the escaping
  // removed every range.
  option.forceExpand = 1;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  for (const char* text : templates) {
    const std::string escaped = EscapeRangeSymbols(text);
    analyzer.Analyze(escaped);
    // ASSERT stops this test here, since GetAt(0) needs at least one address.
    ASSERT_EQ(analyzer.Count(), 1u) << text << " -> " << escaped;
    EXPECT_EQ(*analyzer.GetAt(0), escaped) << text;
    // Decoding the escaped text gives the template back, so escaping loses nothing.
    EXPECT_EQ(HexDecode(escaped), text);
  }
}

TEST(Conversions, HexEncodeAndDecode) {
  ExpectAll("encode", HexEncode,
            {
                {"a b", "%61%20%62"},
                {"\r\n", "%0D%0A"},
                {"\x01\x10", "%01%10"},
                {"あ", "%E3%81%82"},
                {"", ""},
            });
  ExpectAll("decode", HexDecode,
            {
                {"%61%20%62", "a b"},
                {"% D% A", "\r\n"},
                {"%e3%81%82", "あ"},
                {"100%", "100%"},
                {"1%4", "1%4"},
                {"%zz!", "%zz!"},  // no digit: the three characters stay
                {"%%41", "%%41"},
                {"% \n", "% \n"},
                {"%4zq", "\x04q"},  // digits end at the first non-digit; both bytes are used
                {"%+A%-1", "\n\xff"},
                {"%00x", std::string("\0x", 2)},  // the text goes on after it
            });
  for (const char* text : {"a b\r\n", "[1-3]&あ", "\xff\x80%"}) {
    // The round trips include a byte 0xff and a literal '%'.
    EXPECT_EQ(HexDecode(HexEncode(text)), text);
  }
}

TEST(Conversions, DispatchByMenuOrderAndName) {
  const TnlAliasTable readings = BuiltInReadings();
  // Readings are set and aliases null, so kAliases leaves the text as it is while kReadings turns
  // "えー" into "a".
  const ConversionTables tables{&readings, nullptr};
  const std::pair<Conversion, std::string> cases[] = {
      {Conversion::kHalfWidth, "ab[1-2] えー x/"},
      {Conversion::kLower, "ａb[1-2] えー x/"},
      {Conversion::kUpper, "ａB[1-2] えー X/"},
      {Conversion::kReadings, "ａb[1-2] a x/"},
      {Conversion::kAliases, "ａb[1-2] えー x/"},
      {Conversion::kKanaKeys, "ａb[1-2] 5\\ x/"},
      {Conversion::kEscape, "ａb%5B1%2D2%5D%20えー%20x/"},
  };
  for (const auto& [conversion, expected] : cases) {
    // Each conversion touches only its part of the shared input: only kHalfWidth folds "ａ", and
    // kEscape escapes the brackets, '-' and blanks but leaves "x/".
    EXPECT_EQ(Convert(conversion, "ａb[1-2] えー x/", tables), expected)
        << ConversionName(conversion);
    EXPECT_EQ(ConversionFromName(ConversionName(conversion)), conversion);
  }
  // With no tables the readings conversion has nothing to look up and returns its input.
  EXPECT_EQ(Convert(Conversion::kReadings, "えー", {}), "えー");
  EXPECT_EQ(Convert(Conversion::kHexDecode, Convert(Conversion::kHexEncode, "x", {}), {}), "x");
  EXPECT_EQ(ConversionFromName("hex-decode"), Conversion::kHexDecode);
  EXPECT_EQ(ConversionFromName("Half"), std::nullopt);
}

}  // namespace
}  // namespace tnl
