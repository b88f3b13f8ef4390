#include "engine/range_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tnl {
namespace {

std::vector<std::string> Values(const TnlRangeValues& v) {
  std::vector<std::string> out;
  for (uint64_t i = 0; i < v.Count(); ++i) out.push_back(v.ValueAt(i));
  return out;
}

std::vector<std::string> Expand(std::string_view first, std::string_view last) {
  TnlRangeValues v;
  EXPECT_EQ(ExpandRange(v, first, last), 0);
  return Values(v);
}

TEST(ExpandRange, FormatsOfABracket) {
  using V = std::vector<std::string>;
  struct Case {
    const char* first;
    const char* last;
    V values;
  } cases[] = {
      // Letters: same length below four, case from the first end.
      {"a", "e", {"a", "b", "c", "d", "e"}},
      {"AA", "AC", {"AA", "AB", "AC"}},
      {"a", "C", {"a", "b", "c"}},
      {"az", "bb", {"az", "ba", "bb"}},
      {"e", "a", {"e", "a"}},  // descending: both ends
      {"q", "q", {"q"}},
      {"", "", {""}},
      {"aaaa", "aaac", {"aaaa", "aaac"}},  // four letters: unrecognised
      {"aB", "aD", {"aB", "aD"}},          // mixed case has no letter value: unrecognised
      // Letter plus digits: the letter advances each time the number wraps.
      {"a8", "b1", {"a8", "a9", "b0", "b1"}},
      {"a1", "a10", {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10"}},
      {"x01", "x03", {"x01", "x02", "x03"}},
      {"b1", "a9", {}},  // the letter goes backwards: no value at all
      {"a1", "a1", {"a1"}},
      {"Z1", "a1", {"Z1", "a1"}},  // letters of two cases would step through "[\]^_`"
      {"a1", "b100000000000000000000", {"a1", "b100000000000000000000"}},  // power beyond 64 bits
      // Digits: padded to the first end when it is at least as long.
      {"001", "003", {"001", "002", "003"}},
      {"8", "10", {"8", "9", "10"}},
      {"01", "3", {"01", "02", "03"}},
      {"5", "5", {"5"}},
      {"05", "5", {"05"}},
      {"10", "1", {"10", "1"}},
      {"", "3", {"0", "1", "2", "3"}},
      {"2147483646", "2147483647", {"2147483646", "2147483647"}},
      {"2147483647", "2147483648", {"2147483647", "2147483648"}},  // beyond 32 bits: both ends
      {"99999999999999999999999", "1", {"99999999999999999999999", "1"}},
      // Anything else: both ends.
      {"x1y", "x3y", {"x1y", "x3y"}},
      {"", "c", {"", "c"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Expand(c.first, c.last), c.values) << c.first << "-" << c.last;
}

TEST(ExpandRange, LargeRangesAreCountedNotMade) {
  struct Case {
    const char* first;
    const char* last;
    uint64_t count;
    const char* valueAtEnd;
  } cases[] = {
      {"0", "2147483647", 2147483648u, "2147483647"},
      {"a1", "z9", 259, "z9"},
      {"a0", "b999999999999999999", 2000000000000000000u, "b999999999999999999"},
      {"zzz", "aaa", 2, "aaa"},
      {"aaa", "zzz", 17576, "zzz"},
  };
  for (const auto& c : cases) {
    TnlRangeValues v;
    ExpandRange(v, c.first, c.last);
    EXPECT_EQ(v.Count(), c.count) << c.first;
    EXPECT_EQ(v.ValueAt(v.Count() - 1), c.valueAtEnd) << c.first;
  }
}

TEST(ExpandRange, AlphaToNumberIsBaseTwentySix) {
  EXPECT_EQ(AlphaToNumber("a"), 0);
  EXPECT_EQ(AlphaToNumber("C"), 2);
  EXPECT_EQ(AlphaToNumber("ba"), 26);
  EXPECT_EQ(AlphaToNumber("zzz"), 17575);
  EXPECT_EQ(AlphaToNumber("ZZZZ"), 456975);
  EXPECT_EQ(AlphaToNumber(""), 0);
}

// The counts used to size an expansion before it runs agree with the values themselves.
TEST(ExpandRange, SuffixCountsMatchTheValues) {
  const std::pair<const char*, const char*> ranges[] = {
      {"0", "120"}, {"00", "120"}, {"7", "31"},   {"a", "zz"},   {"aa", "zz"},
      {"r", "s"},   {"a0", "c15"}, {"r00", "s9"}, {"r8", "s12"}, {"x1y", ""},
      {"", "3"},    {"0", "0"},    {"r0", "r9"},  {"b1", "a9"},
  };
  const char* probes[] = {"", "0", "1", "r", "r0", "00", "10", "s1", "a", "z", "y", "x1y", "09"};
  for (const auto& [first, last] : ranges) {
    TnlRangeValues v;
    ExpandRange(v, first, last);
    const std::vector<std::string> all = Values(v);
    for (const char* probe : probes) {
      uint64_t endsWith = 0, equal = 0;
      for (const auto& value : all) {
        endsWith += value.ends_with(probe) ? 1 : 0;
        equal += value == probe ? 1 : 0;
      }
      EXPECT_EQ(v.CountEndingWith(probe), endsWith) << first << "-" << last << " ends " << probe;
      EXPECT_EQ(v.CountEqualTo(probe), equal) << first << "-" << last << " is " << probe;
    }
  }
}

TEST(AppendNumber, PadsToAnyWidth) {
  std::string s;
  AppendNumber(s, 42, 0);
  AppendNumber(s, 7, 3);
  AppendNumber(s, 18446744073709551615u, 22);
  EXPECT_EQ(s,
            "42007"
            "0018446744073709551615");
}

}  // namespace
}  // namespace tnl
