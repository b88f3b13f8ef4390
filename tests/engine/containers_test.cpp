/*
 * Checks three engine containers. TnlStringArray grows with null gaps and refuses additions while
 * locked. TnlStringList keeps text and value pairs in order, with lookup by text and popping from
 * the front. TnlTokenizer splits text at any of its delimiter characters and keeps quoted runs
 * whole.
 */
#include <gtest/gtest.h>

#include "engine/string_array.h"
#include "engine/string_list.h"
#include "engine/tokenizer.h"

namespace tnl {
namespace {

TEST(TnlStringArray, GrowsWithNullGapsAndRefusesWhenLocked) {
  TnlStringArray a;
  // Setting index 2 on an empty array fills indices 0 and 1 with null entries, so Count becomes 3.
  // Reading past the end also answers null.
  EXPECT_TRUE(a.SetAt(2, "c"));
  EXPECT_EQ(a.Count(), 3u);
  EXPECT_EQ(a.GetAt(0), nullptr);
  EXPECT_EQ(*a.GetAt(2), "c");
  EXPECT_EQ(a.GetAt(3), nullptr);
  a.SetLocked(true);
  // While locked, Add answers false and the count stays at 3.
  EXPECT_FALSE(a.Add("d"));
  EXPECT_EQ(a.Count(), 3u);
  a.SetLocked(false);
  TnlStringArray b;
  b.Add("x");
  a.AppendAll(b);
  // ToVector gives an empty string for each null entry, and AppendAll adds b's entries after a's.
  EXPECT_EQ(a.ToVector(), (std::vector<std::string>{"", "", "c", "x"}));
}

TEST(TnlStringList, PopFrontIndexOfRemove) {
  TnlStringList l;
  l.Append("a", "1");
  l.Append("b", "2");
  l.Append("a", "3");
  EXPECT_EQ(l.IndexOf("a"), 0);
  EXPECT_EQ(l.IndexOf("z"), -1);
  // Remove drops only the first "a", so index 1 then holds the later "a" with value "3".
  EXPECT_TRUE(l.Remove("a"));
  EXPECT_EQ(*l.ValueAt(1), "3");
  EXPECT_EQ(l.PopFront(), "b");
  EXPECT_EQ(l.PopFront(), "a");
  // PopFront answers nullopt on an empty list, and TextAt answers null out of range.
  EXPECT_EQ(l.PopFront(), std::nullopt);
  EXPECT_EQ(l.TextAt(0), nullptr);
}

// A single or double quote groups the text up to its matching quote on the same line, keeping both
// quotes in the token. A quote with no match is an ordinary character, and noQuotes turns grouping
// off. Runs of delimiters give no empty tokens.
TEST(TnlTokenizer, SplitsAtDelimitersAndGroupsQuotes) {
  struct Case {
    const char* delimiters;
    bool noQuotes;
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {" \t\r\n", false, "  a b\t\tc\r\n", {"a", "b", "c"}},
      {",", false, "x,\"a,b\",y", {"x", "\"a,b\"", "y"}},
      {",", false, "ab'cd'ef", {"ab", "'cd'", "ef"}},
      {",", false, "a\"b,c", {"a\"b", "c"}},            // no closing quote: ordinary character
      {",", false, "a\"b\nc\",d", {"a\"b\nc\"", "d"}},  // a line end stops the search
      {"\r\n", true, "a 'b\r\n\r\nc", {"a 'b", "c"}},
      {";,/ \t\r\n", false, "x;y/z", {"x", "y", "z"}},
      {",", false, "", {}},
  };
  for (const auto& c : cases) {
    TnlTokenizer t(c.delimiters, c.noQuotes);
    t.Split(c.text);
    EXPECT_EQ(t.Tokens().ToVector(), c.tokens) << c.text;
  }
}

}  // namespace
}  // namespace tnl
