/*
 * Checks CIniProfile, an INI reader and writer that keeps a current section and key. Reads parse
 * integers like atoi and clamp them, and section and key names match without case. Writes stay in
 * memory until Flush puts them on disk, and a profile with no file name or with an unreadable file
 * refuses to write. Each test builds its file in its own TempDir, so tests share no state.
 */
#include "settings/ini_profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/temp_dir.h"

namespace tnl {
namespace {

using test::TempDir;

// Parsing stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0. Leading blanks are
// skipped, but a blank after the sign gives 0 for "- 3". Values past the int range clamp, so
// 99999999999 reads as INT_MAX. Only a missing key falls back to the default 7; an empty value
// reads as 0.
TEST(IniProfile, ReadIntAsAtoi) {
  TempDir dir;
  dir.Write("t.ini",
            "[General]\nA=12abc\nB=abc\nC=-5\nD= \t42\nE=\nF=99999999999\nG=-99999999999\n"
            "H=+7\nI=2147483647\nJ=-2147483648\nK=- 3\n");
  CIniProfile ini(dir / "t.ini");
  struct {
    const char* key;
    int expected;
  } cases[] = {{"A", 12},      {"B", 0}, {"C", -5},      {"D", 42},      {"E", 0}, {"F", INT_MAX},
               {"G", INT_MIN}, {"H", 7}, {"I", INT_MAX}, {"J", INT_MIN}, {"K", 0}, {"Missing", 7}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInt(c.key, 7), c.expected) << c.key;
  int out = 99;
  // GetInt on a selected key that is absent writes 0 into out rather than leaving the 99 there.
  ini.Key("Missing").GetInt(out);
  EXPECT_EQ(out, 0);
  ini.Key("A").GetInt(out);
  EXPECT_EQ(out, 12);
}

TEST(IniProfile, GetIntWithoutKeyIsZero) {
  TempDir dir;
  dir.Write("t.ini", "[General]\nA=5\n");
  CIniProfile ini(dir / "t.ini");
  int out = 99;
  // With no key ever selected, GetInt still writes 0.
  ini.GetInt(out);
  EXPECT_EQ(out, 0);
}

TEST(IniProfile, FreshProfileUsesGeneral) {
  TempDir dir;
  CIniProfile ini(dir / "t.ini");
  // No SetSection came first, so the write lands in "General"; nothing reaches the disk until
  // Flush.
  ini.WriteString("Name", "value");
  EXPECT_EQ(ini.Section(), "General");
  EXPECT_EQ(ini.ReadString("General", "Name", ""), "value");
  ASSERT_TRUE(ini.Flush());
  EXPECT_EQ(dir.Read("t.ini"), "[General]\nName=value\n");
}

TEST(IniProfile, PutIntWithoutNewKeyWritesTheSameKey) {
  TempDir dir;
  CIniProfile ini(dir / "t.ini");
  ini.SetSection("S");
  // Key selects the key and each Put returns the profile, so chained writes hit the same key and
  // the last value wins.
  ini.Key("A").PutInt(1).PutInt(2);
  ini.Key("B").PutString("x").PutString("y");
  ini.SetSection("T");
  // SetSection changes the section but keeps the selected key.
  ini.PutInt(3);  // still B, now in T
  ASSERT_TRUE(ini.Flush());
  EXPECT_EQ(dir.Read("t.ini"), "[S]\nA=2\nB=y\n[T]\nB=3\n");
}

TEST(IniProfile, PutStringWithoutKeyWritesTheSection) {
  TempDir dir;
  dir.Write("t.ini", "[S]\nold=1\n");
  CIniProfile ini(dir / "t.ini");
  ini.SetSection("s");
  // The length 7 keeps the embedded NUL, which separates entries. With no key selected, the string
  // replaces the whole section, so old=1 is dropped and "s" reuses the existing "[S]" spelling.
  ini.PutString(std::string("a=1\0b=2", 7));
  ASSERT_TRUE(ini.Flush());
  EXPECT_EQ(dir.Read("t.ini"), "[S]\na=1\nb=2\n");
}

TEST(IniProfile, SectionAndKeyNamesIgnoreCase) {
  TempDir dir;
  dir.Write("t.ini", "[General]\nShuffleList=0\n[Http Proxy]\nLists=2\n");
  CIniProfile ini(dir / "t.ini");
  EXPECT_EQ(ini.ReadInt("GENERAL", "shufflelist", 1), 0);
  ini.SetSection("HTTP PROXY");
  EXPECT_EQ(ini.ReadInt("lists", 0), 2);
  ini.SetSection("http proxy");  // equal without case: the first spelling stays
  EXPECT_EQ(ini.Section(), "HTTP PROXY");
}

TEST(IniProfile, SectionNames) {
  TempDir dir;
  dir.Write("t.ini", "[General]\nA=1\n[Filter]\n");
  CIniProfile ini;
  EXPECT_EQ(ini.GetSectionNames(dir / "t.ini"), "General|Filter|");
  EXPECT_EQ(ini.GetSectionNames(dir / "missing.ini"), "");
}

TEST(IniProfile, NoFileNameDoesNothing) {
  CIniProfile ini;
  EXPECT_FALSE(ini.WriteString("k", "v"));
  EXPECT_FALSE(ini.WriteInt("k", 1));
  EXPECT_FALSE(ini.WriteSection("k=v"));
  // Without a file name, reads give "" and 0 instead of the fallbacks passed in.
  EXPECT_EQ(ini.ReadString("k", "fallback"), "");
  EXPECT_EQ(ini.ReadInt("k", 7), 0);
  EXPECT_EQ(ini.GetSectionNames(), "");
  EXPECT_FALSE(ini.Flush());
}

TEST(IniProfile, UnreadableFileIsNotOverwritten) {
  TempDir dir;
  // A directory at the file's path makes loading fail.
  std::filesystem::create_directory(dir / "t.ini");
  CIniProfile ini(dir / "t.ini");
  EXPECT_FALSE(ini.Load());
  ini.WriteString("k", "v");
  // Flush refuses to replace content it could not read, and its error says so; the directory must
  // still be there afterwards.
  FileResult r = ini.Flush();
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("could not be read"), std::string::npos) << r.error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "t.ini"));
}

TEST(IniProfile, ClearStartsAfresh) {
  TempDir dir;
  dir.Write("t.ini", "[General]\nUnknown=1\nVersion=0\n");
  CIniProfile ini(dir / "t.ini");
  EXPECT_EQ(ini.ReadInt("Version", 5), 0);
  // Clear drops what was loaded, so the unknown key read from disk is not written back.
  ini.Clear();
  ini.Key("Version").PutInt(1);
  ASSERT_TRUE(ini.Flush());
  EXPECT_EQ(dir.Read("t.ini"), "[General]\nVersion=1\n");
}

}  // namespace
}  // namespace tnl
