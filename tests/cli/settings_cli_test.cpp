/*
 * Runs the settings command end to end against a temporary --config-dir. A plain run writes
 * Tarnel.ini and dlset.ini, and --show prints every key it would save without writing anything. An
 * older single-file layout is split into the two files on import. Failures exit with status 2 and
 * leave what they found in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tnl::test {
namespace {

// Substring test, so each check can match a block of lines anywhere in a file or in the output.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SettingsCli, FirstRunWritesBothFiles) {
  TempDir dir;
  CliResult r = RunCli({"--config-dir", dir.Path(), "settings"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Listing joins names with spaces, so this proves exactly these two files exist after a first
  // run, and dlset.ini is written empty.
  EXPECT_EQ(dir.Listing(), "Tarnel.ini dlset.ini");
  std::string tarnel = dir.Read("Tarnel.ini");
  // rfind(x, 0) == 0 means the text starts with x.
  EXPECT_EQ(tarnel.rfind("[General]\nVersion=1\n", 0), 0u);
  EXPECT_TRUE(Has(tarnel, "[Filter]\nLists=8\nFilterFlag_0=1\n"));
  EXPECT_TRUE(Has(tarnel, "[Alphabet]\nLists=37\nChar_0=a, えー, エー\n"));
  EXPECT_EQ(dir.Read("dlset.ini"), "");
}

TEST(SettingsCli, ShowPrintsWhatWouldBeSavedAndSavesNothing) {
  TempDir dir;
  dir.Write("dlset.ini", "[Pics]\nSaveFolder=/dl/pics\n");
  // The option is also read in its --opt=value form, and after the command name.
  CliResult r = RunCli({"settings", "--show", "--config-dir=" + dir.Path()});
  ASSERT_EQ(r.status, 0) << r.err;
  // --show prints Section.Key=value in save order, with dlset.ini keys prefixed "dlset:", so the
  // last line is dlset's last key.
  EXPECT_EQ(r.out.rfind("General.Version=1\nGeneral.FirstWndPos=0\n", 0), 0u) << r.out;
  EXPECT_TRUE(Has(r.out, "\nFilter.FilterList_7=htm;html\nAlphabet.Lists=37\n"));
  EXPECT_TRUE(Has(r.out, "\nAlphabet.Char_36=10, じゅう, じゅー\ndlset:Pics.BasicDefault=0\n"));
  EXPECT_TRUE(Has(r.out, "\ndlset:Pics.SaveFolder=/dl/pics\n"));
  const std::string last = "\ndlset:Pics.FtpProxyID=-1\n";
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last);
  // Nothing new on disk: --show wrote neither file.
  EXPECT_EQ(dir.Listing(), "dlset.ini");
}

TEST(SettingsCli, ImportsAWindowsMadeOlderLayout) {
  TempDir dir;
  std::filesystem::copy_file(std::string(TARNEL_TEST_DATA) + "/settings/windows-tarnel.ini",
                             dir / "Tarnel.ini");
  CliResult r = RunCli({"--config-dir", dir.Path(), "settings"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Import keeps backslashes and non-ASCII text as they are; the 画像用 section moves out of
  // Tarnel.ini into dlset.ini.
  EXPECT_TRUE(Has(dir.Read("Tarnel.ini"), "LastSaveFolder=D:\\ダウンロード\\画像\n"));
  EXPECT_FALSE(Has(dir.Read("Tarnel.ini"), "画像用"));
  EXPECT_EQ(dir.Read("dlset.ini").rfind("[画像用]\nBasicDefault=0\n", 0), 0u);
  r = RunCli({"--config-dir", dir.Path(), "settings", "--show"});
  EXPECT_TRUE(Has(r.out, "\ndlset:画像用.HttpProxyID=0\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "\nHttp Proxy.User_0=ユーザー\n")) << r.out;
}

TEST(SettingsCli, Errors) {
  TempDir dir;
  // A folder where the file should be makes the write fail: status 2, the file named in the error,
  // the folder untouched.
  std::filesystem::create_directory(dir / "Tarnel.ini");
  CliResult r = RunCli({"--config-dir", dir.Path(), "settings"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Has(r.err, "Tarnel.ini")) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Tarnel.ini"));
  r = RunCli({"--config-dir", dir.Path(), "settings", "--frobnicate"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Has(r.err, "unexpected argument '--frobnicate'")) << r.err;
}

}  // namespace
}  // namespace tnl::test
