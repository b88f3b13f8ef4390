/*
 * Checks TnlUrlBuffer, which builds an address from a scheme and following text. It records the
 * byte position of each slash after the scheme and of the last hyphen, and Merge uses the recorded
 * slashes to replace trailing segments with an item's. TnlPositionStack and TnlTextBuffer are
 * checked at the end.
 */
#include "engine/url_buffer.h"

#include <gtest/gtest.h>

namespace tnl {
namespace {

// The scheme is appended first so that only the slashes in rest are recorded.
TnlUrlBuffer Address(std::string_view scheme, std::string_view rest) {
  TnlUrlBuffer b;
  b.AppendScheme(scheme);
  b.AppendString(rest);
  return b;
}

TEST(TnlUrlBuffer, RecordsSlashesAfterTheSchemeOnly) {
  TnlUrlBuffer b = Address("http://", "h/a/b.jpg");
  EXPECT_EQ(b.Text(), "http://h/a/b.jpg");
  // Positions are byte offsets in the whole text: the slashes after "h" and "a" sit at 8 and 10.
  // The scheme's own two slashes are not recorded.
  ASSERT_EQ(b.SlashCount(), 2u);
  EXPECT_EQ(b.SlashPosition(0), 8u);
  EXPECT_EQ(b.SlashPosition(1), 10u);
  // An index past the recorded slashes answers 0.
  EXPECT_EQ(b.SlashPosition(5), 0u);
}

TEST(TnlUrlBuffer, AppendSchemeIsWidthAndCaseInsensitive) {
  struct Case {
    const char* source;
    const char* canonical;
    size_t consumed;
  } cases[] = {
      {"HTTP://x", "http://", 7},
      {"ｈｔｔｐ：／／x", "http://", 21},  // seven full-width characters
      {"Ftp://x", "ftp://", 6},
      {"rtsp://x", "rtsp://", 7},
      {"mms://x", "mms://", 6},
      {"ed2k://x", "ed2k://", 7},
      {"h/pics/", "", 0},  // an alias expansion without a scheme
      {"http:/", "", 0},
  };
  // AppendScheme replaces any earlier text with the lower-case scheme and answers how many source
  // bytes it used. When no full scheme is found it leaves the buffer empty and answers 0.
  for (const auto& c : cases) {
    TnlUrlBuffer b;
    b.Assign("old");
    EXPECT_EQ(b.AppendScheme(c.source), c.consumed) << c.source;
    EXPECT_EQ(b.Text(), c.canonical) << c.source;
    EXPECT_EQ(b.SlashCount(), 0u);
  }
}

// An item with k slashes replaces the last k+1 segments of the base, so "b/3.jpg" replaces
// "a/1.jpg". An item with as many slashes as the base has recorded, here two, leaves the base
// unchanged.
TEST(TnlUrlBuffer, MergeReplacesAsManyTrailingSegmentsAsTheItemHas) {
  struct Case {
    const char* base;
    const char* item;
    const char* merged;
  } cases[] = {
      {"h/a/1.jpg", "2.jpg", "http://h/a/2.jpg"},
      {"h/a/1.jpg", "b/3.jpg", "http://h/b/3.jpg"},
      {"h/a/1.jpg", "", "http://h/a/"},
      {"h/a/1.jpg", "x/y/z.jpg", "http://h/a/1.jpg"},  // too many segments: unchanged
  };
  for (const auto& c : cases) {
    TnlUrlBuffer base = Address("http://", c.base);
    TnlUrlBuffer item;
    item.AppendString(c.item);
    base.Merge(item);
    EXPECT_EQ(base.Text(), c.merged) << c.item;
  }
  // The merged address records its new slashes, so the next item merges correctly too.
  TnlUrlBuffer base = Address("http://", "h/a/1.jpg");
  TnlUrlBuffer item;
  item.AppendString("b/3.jpg");
  base.Merge(item);
  TnlUrlBuffer next;
  next.AppendString("4.jpg");
  // This merge relies on the first one having recorded the slash after "b" at offset 10.
  base.Merge(next);
  EXPECT_EQ(base.Text(), "http://h/b/4.jpg");
}

TEST(TnlUrlBuffer, SchemeTextIsAppendedWholeAndHyphenRemembered) {
  TnlUrlBuffer b;
  b.AppendString("hxxp://h/");
  EXPECT_EQ(b.Text(), "hxxp://h/");
  EXPECT_EQ(b.SlashCount(), 1u);  // only where the scheme text started
  b.AppendChar('x');
  EXPECT_EQ(b.SlashCount(), 2u);  // the first character after it records its position
  EXPECT_EQ(b.SlashPosition(1), 9u);
  b.AppendString("a-b");
  EXPECT_EQ(b.LastHyphen(), 11u);
  b.Clear();
  EXPECT_EQ(b.SlashCount(), 0u);
  // Clear also resets the hyphen to kNoHyphen, the value meaning none was seen.
  EXPECT_EQ(b.LastHyphen(), TnlUrlBuffer::kNoHyphen);
}

// Pop removes the most recently pushed value. Both Pop on an empty stack and ValueAt past the end
// answer 0.
TEST(TnlPositionStack, PopsTheTailAndAnswersZeroWhenOutOfRange) {
  TnlPositionStack s;
  EXPECT_EQ(s.Pop(), 0u);
  s.Push(3);
  s.Push(7);
  EXPECT_EQ(s.ValueAt(0), 3u);
  EXPECT_EQ(s.ValueAt(2), 0u);
  EXPECT_EQ(s.Pop(), 7u);
  EXPECT_EQ(s.Count(), 1u);
}

TEST(TnlTextBuffer, TruncateAndAppendKeepsThePrefix) {
  TnlTextBuffer t;
  t.Assign("abcdef");
  // TruncateAndAppend keeps the first n bytes and then appends; an n beyond the length keeps all
  // of the text.
  t.TruncateAndAppend(3, "XY");
  EXPECT_EQ(t.Text(), "abcXY");
  t.TruncateAndAppend(0, "Z");
  EXPECT_EQ(t.Text(), "Z");
  t.TruncateAndAppend(10, "!");
  EXPECT_EQ(t.Text(), "Z!");
}

}  // namespace
}  // namespace tnl
