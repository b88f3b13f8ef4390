/*
 * Tests IniFile parsing and serialization, case-insensitive names, how line breaks in stored texts
 * are neutralised, and ReplaceSection. It also covers Load and Save with BOM and CP932 decoding,
 * and WriteFileAtomically, which replaces a file with a private copy, follows links and leaves the
 * old file untouched on failure.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/full_disk.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using test::TempDir;

TEST(IniFile, ParseAndWriteBack) {
  struct Case {
    const char* what;
    // For example, " j = v " comes out as "j= v ": the key is trimmed but the value keeps its
    // spaces, while lines before a section, comments and lines without '=' are dropped.
    std::string in, out;
  } cases[] = {
      {"plain", "[A]\nk=v\n", "[A]\nk=v\n"},
      {"CR LF and lone CR", "[A]\r\nk=v\r\nj=w\rx=y", "[A]\nk=v\nj=w\nx=y\n"},
      {"lines before a section, comments, no '='", "k=v\n[A]\n;c=d\nnoequals\n j = v \n",
       "[A]\nj= v \n"},
      {"repeated section continues the first", "[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n",
       "[A]\nk=1\nj=3\n[B]\n"},
      {"value keeps '=' and brackets", "[A]\nk=a=b [c]\n", "[A]\nk=a=b [c]\n"},
      {"section name runs to the last ']'", "  [x] [General]  \nk=v\n", "[x] [General]\nk=v\n"},
      {"unclosed bracket is no section", "[A]\n[k=v\n", "[A]\n[k=v\n"},
      {"empty key ignored", "[A]\n=v\n", "[A]\n"},
      {"empty text", "", ""},
  };
  for (const auto& c : cases) {
    IniFile file = IniFile::Parse(c.in);
    EXPECT_EQ(file.Serialize(), c.out) << c.what;
    // Serializing must be a fixed point: reparsing the output gives the same text again.
    EXPECT_EQ(IniFile::Parse(file.Serialize()).Serialize(), c.out) << c.what;
  }
}

TEST(IniFile, NamesIgnoreCase) {
  IniFile file = IniFile::Parse("[General]\nShuffleList=0\n");
  ASSERT_NE(file.Find("GENERAL", "shufflelist"), nullptr);
  EXPECT_EQ(*file.Find("general", "SHUFFLELIST"), "0");
  // Set matches names whatever their case and keeps the stored spelling of section and key.
  file.Set("gEnErAl", "shuffleLIST", "1");
  EXPECT_EQ(file.Serialize(), "[General]\nShuffleList=1\n");
}

TEST(IniFile, LineBreaksInTextsCannotInjectKeysOrSections) {
  IniFile file;
  // CR LF and LF become spaces: the section serializes as "Pics] [General" and the key as "Key
  // Version=9". On reparse the section name runs to the last ']', and the key line splits at its
  // first '=', so no General section appears.
  file.Set("Pics]\n[General", "Key\r\nVersion=9", "a\r\n[General]\nVersion=9");
  std::string text = file.Serialize();
  EXPECT_EQ(text, "[Pics] [General]\nKey  Version=9=a  [General] Version=9\n");
  IniFile back = IniFile::Parse(text);
  EXPECT_EQ(back.Sections().size(), 1u);
  EXPECT_EQ(back.Find("General", "Version"), nullptr);
}

TEST(IniFile, ReplaceSectionTakesKeyLines) {
  IniFile file = IniFile::Parse("[A]\nold=1\n[B]\nb=2\n");
  // The separators are NUL, LF and CR LF, and the line without '=' is dropped. Of the two x lines
  // only the first, x=1, survives.
  const char kLines[] = "x=1\0y=2\nnoequals\r\nx=3";
  // sizeof - 1 keeps the inner NUL but drops the terminator; "a" matches "A", whose keys are
  // replaced in place ahead of B.
  file.ReplaceSection("a", std::string_view(kLines, sizeof kLines - 1));
  // A section not yet present is appended at the end, and "z=" keeps an empty value.
  file.ReplaceSection("C", "z=");
  EXPECT_EQ(file.Serialize(), "[A]\nx=1\ny=2\n[B]\nb=2\n[C]\nz=\n");
}

TEST(IniFile, LongValuesSurviveSaveAndLoad) {
  TempDir dir;
  std::string longValue;
  // Builds at least 100000 bytes of multibyte text.
  for (int i = 0; longValue.size() < 100000; ++i) longValue += "ユーザー" + std::to_string(i) + ' ';
  IniFile file;
  file.Set("S", "Long", longValue);
  ASSERT_TRUE(file.Save(dir / "t.ini"));
  IniFile back;
  bool found = false;
  ASSERT_TRUE(IniFile::Load(dir / "t.ini", back, found));
  EXPECT_TRUE(found);
  ASSERT_NE(back.Find("S", "Long"), nullptr);
  EXPECT_EQ(*back.Find("S", "Long"), longValue);
}

TEST(IniFile, LoadTellsMissingFromUnreadable) {
  TempDir dir;
  IniFile file = IniFile::Parse("[A]\nk=v\n");
  bool found = true;
  // A missing file is a success with found false, and it empties the IniFile passed in.
  EXPECT_TRUE(IniFile::Load(dir / "missing.ini", file, found));
  EXPECT_FALSE(found);
  EXPECT_TRUE(file.Empty());
  std::filesystem::create_directory(dir / "folder.ini");
  // A folder in place of the file fails with found true and an error naming the path.
  FileResult r = IniFile::Load(dir / "folder.ini", file, found);
  EXPECT_FALSE(r);
  EXPECT_TRUE(found);
  EXPECT_NE(r.error.find("folder.ini"), std::string::npos) << r.error;
}

TEST(IniFile, DecodesBomAndCp932) {
  TempDir dir;
  // The byte order mark is stripped before parsing.
  dir.Write("bom.ini", "\xEF\xBB\xBF[General]\nLastSaveFolder=/dl\n");
  dir.Write("sjis.ini", "[General]\nLastSaveFolder=C:\\\x83\x5f\x83\x45\x83\x93\n");  // ダウン
  struct {
    const char* name;
    const char* value;
  } cases[] = {{"bom.ini", "/dl"}, {"sjis.ini", "C:\\ダウン"}};
  for (const auto& c : cases) {
    IniFile file;
    bool found = false;
    ASSERT_TRUE(IniFile::Load(dir / c.name, file, found));
    ASSERT_NE(file.Find("General", "LastSaveFolder"), nullptr) << c.name;
    EXPECT_EQ(*file.Find("General", "LastSaveFolder"), c.value) << c.name;
  }
}

TEST(AtomicSave, NewFileIsPrivateAndNothingIsLeftOver) {
  TempDir dir;
  dir.Write("t.ini", "old");
  // The old file is 0644, but the new one comes out 0600 whatever the old mode was.
  chmod((dir / "t.ini").c_str(), 0644);
  ASSERT_TRUE(WriteFileAtomically(dir / "t.ini", "new"));
  EXPECT_EQ(dir.Read("t.ini"), "new");
  struct stat st;
  ASSERT_EQ(stat((dir / "t.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Only t.ini remains, so no temporary file is left behind.
  EXPECT_EQ(dir.Listing(), "t.ini");
}

TEST(AtomicSave, ReplacesTheTargetOfALink) {
  TempDir dir;
  dir.Write("real.ini", "old");
  // The link stays a link, and the file it points to gets the new content.
  std::filesystem::create_symlink(dir / "real.ini", dir / "t.ini");
  ASSERT_TRUE(WriteFileAtomically(dir / "t.ini", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "t.ini"));
  EXPECT_EQ(dir.Read("real.ini"), "new");
}

TEST(AtomicSave, UnwritableFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  dir.Write("t.ini", "old");
  // Read and execute only, so no file can be created there; the mode is restored before the checks
  // so the folder can still be removed.
  chmod(dir.Path().c_str(), 0500);
  FileResult r = WriteFileAtomically(dir / "t.ini", "new");
  chmod(dir.Path().c_str(), 0700);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("t.ini"), std::string::npos) << r.error;
  EXPECT_EQ(dir.Read("t.ini"), "old");
  EXPECT_EQ(dir.Listing(), "t.ini");
}

TEST(AtomicSave, FullDiskKeepsTheOldFile) {
  TempDir dir;
  dir.Write("t.ini", "old");
  // The lambda runs while the disk is full and must see a failure whose error says "cannot write".
  EXPECT_TRUE(test::WithFullDisk([&] {
    FileResult r = WriteFileAtomically(dir / "t.ini", std::string(100000, 'x'));
    return !r.ok && r.error.find("cannot write") != std::string::npos;
  })) << "failure not reported";
  // The old contents survive, and no temporary file is left.
  EXPECT_EQ(dir.Read("t.ini"), "old");
  EXPECT_EQ(dir.Listing(), "t.ini");
}

}  // namespace
}  // namespace tnl
