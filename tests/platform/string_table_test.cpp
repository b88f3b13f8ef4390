/*
 * Checks LoadString: known ids give their texts, while 0 and the largest 32-bit id give an empty
 * string; two longer entries keep all their colon-separated pieces.
 */
#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tnl {
namespace {

TEST(StringTable, LooksUpByNumber) {
  EXPECT_STREQ(LoadString(57406), "フィルタリングしない");
  EXPECT_STREQ(LoadString(57407), "%sを除外する");
  EXPECT_STREQ(LoadString(0), "");
  EXPECT_STREQ(LoadString(4294967295u), "");
}

TEST(StringTable, ReadingLinesKeepTheirPieces) {
  std::string alphabet = LoadString(57464);
  std::string digits = LoadString(57465);
  EXPECT_EQ(alphabet.rfind("a, えー, エー:b, びー", 0), 0u);
  // 25 colons mean 26 pieces.
  EXPECT_EQ(std::count(alphabet.begin(), alphabet.end(), ':'), 25);
  EXPECT_EQ(digits.rfind("0, ぜろ, ゼロ, れい:1 ,いち:2, に:", 0), 0u);
  EXPECT_EQ(std::count(digits.begin(), digits.end(), ':'), 10);
}

}  // namespace
}  // namespace tnl
