/*
 * Checks how addresses are split into a common start, first and last varying values, and a common
 * end. SplitString compares two samples, the second written without its first characters or as an
 * ending only. SplitStringLaDList matches the tail of one sample against the start of the other.
 * SplitURL guesses the varying part from a single address.
 */
#include "engine/split.h"

#include <gtest/gtest.h>

#include <vector>

namespace tnl {
namespace {

// Orders the parts as prefix, first value, last value and suffix, to match the expected vectors.
std::vector<std::string> Parts(const TnlSplitParts& p) {
  return {p.common1, p.first, p.last, p.common2};
}

// When no split is found, for identical samples, a second sample that runs out while all of it
// matched, or differing characters of unlike classes, all four parts come back empty. A letter
// directly before differing digits is kept in the varying value ("a09" and "b10").
TEST(SplitString, CommonAndVaryingPartsOfTwoSamples) {
  using V = std::vector<std::string>;
  struct Case {
    const char* s1;
    const char* s2;
    V parts;
  } cases[] = {
      {"http://h/img001.jpg", "tp://h/img100.jpg", {"http://h/img", "001", "100", ".jpg"}},
      {"http://h/img001.jpg", "100.jpg", {"http://h/img", "001", "100", ".jpg"}},
      {"http://h/p9.html", "tp://h/p10.html", {"http://h/p", "9", "10", ".html"}},
      {"http://h/a09.jpg", "tp://h/b10.jpg", {"http://h/", "a09", "b10", ".jpg"}},
      {"http://h/a.gif", "tp://h/e.gif", {"http://h/", "a", "e", ".gif"}},
      {"http://h/aa.gif", "tp://h/az.gif", {"http://h/", "aa", "az", ".gif"}},
      {"http://h/AA.gif", "tp://h/AZ.gif", {"http://h/", "AA", "AZ", ".gif"}},
      {"http://h/ba.gif", "tp://h/bz.gif", {"http://h/b", "a", "z", ".gif"}},
      {"http://h/a1.jpg", "tp://h/b1.jpg", {"http://h/", "a1", "b1", ".jpg"}},
      {"http://h/x1234567.jpg", "tp://h/x7654321.jpg", {"http://h/x12", "34567", "54321", ".jpg"}},
      {"http://h/x0001.jpg", "tp://h/x0010.jpg", {"http://h/x", "0001", "0010", ".jpg"}},
      // No common ending: the tail of the first sample against the start of the second.
      {"http://h/file.r00", "r05", {"http://h/file.", "r00", "r05", ""}},
      {"http://h/img001", "100", {"http://h/img", "001", "100", ""}},
      {"http://h/a.jpg", "", {"http://h/a.jpg", "", "", ""}},
      // Two full samples without a common ending: the runs at their ends vary.
      {"http://h/img001", "tp://h/img100", {"http://h/img", "001", "100", ""}},
      {"http://h/a.htm", "tp://h/a.html", {"http://h/a.htm", "", "l", ""}},
      // No split: identical samples (one used up while all matched), unlike classes.
      {"http://h/a.jpg", "tp://h/a.jpg", {"", "", "", ""}},
      {"http://h/img001.jpg", "1.jpg", {"", "", "", ""}},
      {"http://h/a-.jpg", "tp://h/a1.jpg", {"", "", "", ""}},
      {"http://h/a.htm", "tp://h/a.ht_", {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    TnlSplitParts p;
    // Only common1 is preset, so the expected results also show that SplitString overwrites a part
    // it leaves empty.
    p.common1 = "stale";
    SplitString(c.s1, c.s2, p);
    EXPECT_EQ(Parts(p), c.parts) << c.s1 << " | " << c.s2;
  }
}

TEST(SplitStringLaDList, MatchesTheTailAgainstTheStart) {
  TnlSplitParts p;
  SplitStringLaDList("http://h/file.r00", "r05", p);
  EXPECT_EQ(Parts(p), (std::vector<std::string>{"http://h/file.", "r00", "r05", ""}));
  SplitStringLaDList("http://h/page", "12x", p);
  // "page" and "12x" share no start, so the first value is empty, the leading digits of the second
  // sample are the last value, and its rest is the common end.
  EXPECT_EQ(Parts(p), (std::vector<std::string>{"http://h/page", "", "12", "x"}));
}

// The entries are prefix, first value, last value and suffix, and firstNumber supplies the first
// value when the varying part is a number. Digits are preferred ("photo5b" varies "5"). A name
// without digits varies its last three letters from "a". A name with nothing to vary leaves the
// later entries unset, though an extension-like ending still sets an empty suffix.
TEST(SplitURL, GuessesTheVaryingEndOfTheFileName) {
  using E = std::vector<const char*>;  // null: entry not reached
  struct Case {
    const char* address;
    uint32_t firstNumber;
    E entries;
  } cases[] = {
      {"http://h/dir/img0123.jpg", 1, {"http://h/dir/img0", "1", "123", ".jpg"}},
      {"http://h/dir/photo5b.jpg", 1, {"http://h/dir/photo", "1", "5", "b.jpg"}},
      {"http://h/dir/index.html", 1, {"http://h/dir/in", "a", "dex", ".html"}},
      {"http://h/a7.jpg", 0, {"http://h/a", "0", "7", ".jpg"}},
      {"http://h/", 1, {"http://h/", nullptr, nullptr, nullptr}},
      {"http://h", 1, {"http://h", nullptr, nullptr, nullptr}},
      {"http://h/dir/readme", 1, {"http://h/dir/readme", nullptr, nullptr, nullptr}},
      {"http://h/a_.jpg", 1, {"http://h/a_.jpg", nullptr, nullptr, ""}},
      {"http://h/.jpg", 1, {"http://h/.jpg", nullptr, nullptr, ""}},
  };
  for (const auto& c : cases) {
    TnlSplitEntries entries;
    EXPECT_TRUE(SplitURL(c.address, c.firstNumber, entries));
    for (size_t i = 0; i < 4; ++i) {
      if (c.entries[i]) {
        // ASSERT stops this case before the empty optional would be dereferenced.
        ASSERT_TRUE(entries[i].has_value()) << c.address << " entry " << i;
        EXPECT_EQ(*entries[i], c.entries[i]) << c.address << " entry " << i;
      } else {
        EXPECT_FALSE(entries[i].has_value()) << c.address << " entry " << i;
      }
    }
  }
  TnlSplitEntries entries;
  // Without any slash SplitURL answers false and sets no entry.
  EXPECT_FALSE(SplitURL("no-slash", 1, entries));
  EXPECT_FALSE(entries[0].has_value());
}

}  // namespace
}  // namespace tnl
