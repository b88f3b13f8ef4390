/*
 * Tests the hash table and the alias table built on it. The hash table places keys by a byte sum
 * unless another function is installed, and it refuses inserts until Create has made its buckets.
 * The alias table turns text lines into entries, each an expansion followed by its aliases, and
 * into alias/expansion pairs sorted longest alias first. A lookup returns the expansion of the
 * longest alias at the start of a text and how many bytes it matched. Loading from a file reads
 * several line endings and encodings, and a failed load keeps the table already held.
 */
#include "engine/alias_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>

#include "engine/hash_table.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

TnlStringArray Lines(std::initializer_list<const char*> lines) {
  TnlStringArray a;
  for (const char* line : lines) a.Add(line);
  return a;
}

// matched starts at 99, so a miss that left it untouched would fail the check that Lookup writes 0
// when it finds nothing.
std::optional<std::string> Find(const TnlAliasTable& table, std::string_view text,
                                bool requireSlash, size_t* length = nullptr) {
  size_t matched = 99;
  const std::string* expansion = table.Lookup(text, matched, requireSlash);
  if (length) *length = matched;
  if (!expansion) {
    EXPECT_EQ(matched, 0u) << text;
    return std::nullopt;
  }
  return *expansion;
}

// In a folder of this run's own, so that runs side by side never share a file.
std::string WriteTemp(const std::string& name, std::string_view bytes) {
  // The static folder is made on the first call and shared by every later call in the run, so each
  // name must differ between tests.
  static const test::TempDir dir;
  const std::string path = dir.Path() + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// With 100 buckets a key goes to its 16-bit sum modulo 100. For example "\xff" sums to 65535,
// which gives bucket 35, the same as 35 bytes of 0x01.
TEST(TnlHashTable, InsertRefusesDuplicatesAndWorksOnlyWithBuckets) {
  TnlHashTable t;
  EXPECT_FALSE(t.Insert("a", "1"));
  EXPECT_EQ(t.Bucket("a"), nullptr);
  t.Create(100);
  EXPECT_TRUE(t.Insert("ab", "1"));
  EXPECT_TRUE(t.Insert("ba", "2"));  // same byte sum: same bucket, appended at its tail
  EXPECT_FALSE(t.Insert("ab", "3"));
  EXPECT_TRUE(t.Insert("AB", "4"));
  EXPECT_TRUE(t.Contains("AB"));
  EXPECT_FALSE(t.Contains("abc"));
  const TnlStringList* bucket = t.Bucket("ab");
  ASSERT_NE(bucket, nullptr);
  EXPECT_EQ(bucket, t.Bucket("ba"));
  ASSERT_EQ(bucket->Count(), 2u);
  EXPECT_EQ(*bucket->ValueAt(1), "2");
  // Bytes count as signed: "\xff" sums to -1, which 16 bits keep as 65535.
  EXPECT_EQ(t.Bucket("\xff"), t.Bucket(std::string(65535 % 100, '\x01')));
}

TEST(TnlHashTable, InstalledFunctionReplacesTheDefault) {
  TnlHashTable t;
  t.SetHashFunction([](std::string_view key) -> size_t { return key.size(); });
  t.Create(4);
  EXPECT_EQ(t.Bucket("a"), t.Bucket("zzzzz"));  // 1 and 5 modulo 4
  EXPECT_NE(t.Bucket("a"), t.Bucket("ab"));
}

// With requireSlash the length counts the '/', so "pc/x" gives 3 and not 2. Without it only the
// alias counts, so "pc.jpg" gives 2. "写真/a" gives 7: two three-byte UTF-8 characters plus the
// slash. "pc" beats "p" because it is the longer alias.
TEST(TnlAliasTable, LookupFindsTheLongestAliasFollowedBySlash) {
  TnlAliasTable table;
  ASSERT_TRUE(table.BuildFromLines(Lines({
      "# comment line",
      "; another, with,commas",
      "",
      "http://p/,p",
      "http://pc/,pc,PCX",
      "http://dup1/,dup",
      "http://dup2/,dup",
      "\"http://q/a,b/\" , 'qc' ,, \"qd",
      "http://t/ trailing,tr ailing",
      "http://jp/,写真",
      "http://lonely/",
      "#x/,hash",
  })));
  struct Case {
    const char* text;
    bool requireSlash;
    std::optional<std::string> expansion;
    size_t length;
  } cases[] = {
      {"pc/x", true, "http://pc/", 3},
      {"p/x", true, "http://p/", 2},
      {"pc.jpg", true, std::nullopt, 0},   // no '/' right after the alias
      {"pc", true, std::nullopt, 0},       // the text ends with the alias
      {"pc.jpg", false, "http://pc/", 2},  // the reading form needs no '/'
      {"p/x", false, "http://p/", 1},
      {"PC/x", true, std::nullopt, 0},  // case matters
      {"PCX/", true, "http://pc/", 4},
      {"dup/", true, "http://dup1/", 4},  // the first definition wins
      {"qc/", true, "http://q/a,b/", 3},
      {"qd/", true, "http://q/a,b/", 3},  // unclosed quote: skipped by the trimming
      {"tr/", true, "http://t/", 3},      // a field ends at its first blank
      {"ailing/", true, std::nullopt, 0},
      {"写真/a", true, "http://jp/", 7},
      {"hash/", true, std::nullopt, 0},  // the whole line is a comment
      {"/x", true, std::nullopt, 0},
      {"", true, std::nullopt, 0},
      {"", false, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    size_t length = 0;
    EXPECT_EQ(Find(table, c.text, c.requireSlash, &length), c.expansion) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
  // Inside a word: the caller tries each position, and "map/x" matches at its 'p'.
  EXPECT_EQ(Find(table, "map/x", true), std::nullopt);
  EXPECT_EQ(Find(table, std::string_view("map/x").substr(2), true), "http://p/");
}

// The quotes around "" are stripped, so the third entry holds two empty fields. Its empty last
// field still becomes a pair, and sorting by length puts it last: 5, 3, 2, 1, 0.
TEST(TnlAliasTable, EntriesKeepFieldsAndPairsGoLongestFirst) {
  TnlAliasTable table;
  ASSERT_TRUE(table.BuildFromLines(Lines({"E1,a,abc", "E2,ab", "\"\",empty,\"\""})));
  ASSERT_EQ(table.EntryCount(), 3u);
  EXPECT_EQ(table.Entry(2).ToVector(), (std::vector<std::string>{"", "empty", ""}));
  std::vector<std::string> order;
  for (size_t i = 0; i < table.PairCount(); ++i) order.push_back(table.PairAt(i).alias);
  EXPECT_EQ(order, (std::vector<std::string>{"empty", "abc", "ab", "a", ""}));
  EXPECT_EQ(Find(table, "empty/", true), "");  // an empty expansion is still a match
  EXPECT_FALSE(table.Contains(""));            // an empty alias is never indexed
  EXPECT_EQ(table.BucketCount(), TnlAliasTable::kBucketCount);
}

// On an empty table, building the index and sorting the pairs both report failure. Lines that are
// all comments still build, giving zero entries.
TEST(TnlAliasTable, NoEntriesGiveAnEmptyTable) {
  TnlAliasTable table;
  EXPECT_FALSE(table.CreateAliasTable());
  EXPECT_FALSE(table.SortPairs());
  EXPECT_TRUE(table.BuildFromLines(Lines({"# only", "; comments"})));
  EXPECT_EQ(table.EntryCount(), 0u);
  EXPECT_EQ(Find(table, "p/", true), std::nullopt);
}

// Each digit and letter gets a bucket apart from its neighbours, while '-' shares one with '写' and
// the empty text shares one with '~'.
TEST(TnlAliasTable, FirstCharacterBuckets) {
  TnlAliasTable table;
  table.Create(TnlAliasTable::kBucketCount);
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"0x", "0y", true}, {"0", "9", false}, {"9", "A", false}, {"Z", "a", false},
      {"z", "{", false},  {"-", "写", true}, {"", "~", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.Bucket(c.a) == table.Bucket(c.b), c.same) << c.a << " " << c.b;
  }
}

// A lone "\r", "\r\n" and "\n" each end a line, and the blank line adds nothing.
TEST(TnlAliasTable, LoadReadsLineEndsAndKeepsTheOldTableOnFailure) {
  TnlAliasTable table;
  ASSERT_TRUE(
      table.LoadAliases(WriteTemp("alias_ok.txt", "http://a/,a\rhttp://b/,b\r\n\nhttp://c/,c\n")));
  EXPECT_EQ(Find(table, "a/", true), "http://a/");
  EXPECT_EQ(Find(table, "b/", true), "http://b/");
  EXPECT_EQ(Find(table, "c/", true), "http://c/");

  // The missing file, the empty file and the folder each return false and leave the a/b/c table as
  // it was. A file holding only comments succeeds and replaces the table with an empty one.
  const std::filesystem::path missing = ::testing::TempDir() + "/no_such_alias.txt";
  std::filesystem::remove(missing);
  EXPECT_FALSE(table.LoadAliases(missing));
  EXPECT_FALSE(table.LoadAliases(WriteTemp("alias_empty.txt", "")));
  EXPECT_FALSE(table.LoadAliases(::testing::TempDir()));  // a folder is not a file
  EXPECT_EQ(Find(table, "a/", true), "http://a/");

  EXPECT_TRUE(table.LoadAliases(WriteTemp("alias_comments.txt", "# nothing\n\n")));
  EXPECT_EQ(Find(table, "a/", true), std::nullopt);
}

TEST(TnlAliasTable, LoadsCp932AndUtf8Files) {
  TnlAliasTable table;
  ASSERT_TRUE(table.LoadAliases(TARNEL_TEST_DATA "/engine/alias_cp932.txt"));
  EXPECT_EQ(Find(table, "gz/1.jpg", true), "http://host/画像/");
  EXPECT_EQ(Find(table, "写真/1.jpg", true), "http://host/画像/");
  ASSERT_TRUE(table.LoadAliases(WriteTemp("alias_bom.txt", "\xEF\xBB\xBFhttp://u/,u\n")));
  EXPECT_EQ(Find(table, "u/", true), "http://u/");
}

}  // namespace
}  // namespace tnl
