/*
 * Drives "tarnel-cli convert --to KIND" with text on standard input, checking converted standard
 * output, exit status and an empty standard error. The alias and readings conversions read
 * Alias.txt or Tarnel.ini from the folder named by --config-dir. Each such test builds and removes
 * its own folder under the test temp dir. Bad usage exits with 2 and prints nothing on standard
 * output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_cli.h"

namespace tnl::test {
namespace {

TEST(CliConvert, ConvertsStandardInput) {
  struct Case {
    const char* to;
    std::string in;
    std::string out;
  } cases[] = {
      {"half", "ｈｔｔｐ：／／ｈ／［１－３］　", "http://h/[1-3] "},
      {"half", "\x82\x60\x82\x61", "AB"},  // CP932 input is read as text
      {"lower", "ABC ＡＢＣ", "abc ＡＢＣ"},
      {"upper", "abc ａｂｃ", "ABC ａｂｃ"},
      {"kana", "ちこそし", "abcd"},
      {"escape", "img[1-3].jpg, x", "img%5B1%2D3%5D.jpg%2C%20x"},
      {"hex-encode", "a b\r\n", "%61%20%62%0D%0A"},
      {"hex-encode", "\x82\x60", "%82%60"},  // bytes as they are
      {"hex-decode", "%61%zz100%", "a%zz100%"},
      {"hex-decode", "%82%60", "\x82\x60"},
      {"half", "", ""},
  };
  // In the hex-decode case %61 becomes a, while %zz and the trailing lone % lack two hex digits
  // and pass through as they are. Empty input gives empty output, not an error.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.to) + " " + c.in);
    CliResult r = RunCli({"convert", "--to", c.to}, c.in);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliConvert, AliasesComeFromTheApplicationFolder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "convert-aliases";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // --config-dir is accepted before the command. The missing file reported is Alias.txt inside
  // that folder, and its absence exits with 2.
  CliResult missing = RunCli({"--config-dir", dir.string(), "convert", "--to=aliases"}, "ex/a");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read alias file " + (dir / "Alias.txt").string() +
                            ": No such file or directory"),
            std::string::npos)
      << missing.err;
  EXPECT_EQ(missing.out, "");

  std::ofstream(dir / "Alias.txt") << "# test\nhttp://example/dir/,ex\n";
  // --config-dir is also accepted after the command's own options.
  CliResult r =
      RunCli({"convert", "--to", "aliases", "--config-dir", dir.string()}, "ex/a.jpg ex.jpg\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "http://example/dir/a.jpg ex.jpg\n");
  fs::remove_all(dir);
}

TEST(CliConvert, ReadingsComeFromTheSettings) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "convert-readings";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Without Tarnel.ini the built-in alphabet and digit readings serve.
  CliResult builtIn = RunCli({"--config-dir", dir.string(), "convert", "--to", "readings"},
                             "えーびーしー エイチティーティーピー いちにさん");
  EXPECT_EQ(builtIn.status, 0) << builtIn.err;
  EXPECT_EQ(builtIn.out, "abc http 123");

  // Each Char_N pairs a replacement with its reading. Once Tarnel.ini defines its own list, a
  // reading that converted with the built-ins stays unconverted, so the list replaces the
  // built-ins rather than adding to them.
  std::ofstream(dir / "Tarnel.ini")
      << "[General]\nVersion=1\n[Alphabet]\nLists=2\nChar_0=x, えっくす\nChar_1=jpg, じぇいぺぐ\n";
  CliResult own = RunCli({"--config-dir", dir.string(), "convert", "--to", "readings"},
                         "えっくす.じぇいぺぐ えー");
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(own.out, "x.jpg えー");

  // A settings file that cannot be read is an error, not a silent fall-back to the built-ins.
  fs::remove(dir / "Tarnel.ini");
  // A directory in the file's place exists but cannot be read as a file.
  fs::create_directory(dir / "Tarnel.ini");
  CliResult unreadable =
      RunCli({"--config-dir", dir.string(), "convert", "--to", "readings"}, "えー");
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_NE(unreadable.err.find("Tarnel.ini"), std::string::npos) << unreadable.err;
  EXPECT_EQ(unreadable.out, "");
  fs::remove_all(dir);
}

TEST(CliConvert, BadUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"convert"}, "--to is required"},
      {{"convert", "--to"}, "--to needs a value"},
      {{"convert", "--to", "rot13"}, "unknown conversion 'rot13'"},
      {{"convert", "--to", "half", "extra"}, "unexpected argument 'extra'"},
  };
  for (const auto& c : cases) {
    // Every case has input on standard input, so each error comes from the arguments alone.
    CliResult r = RunCli(c.args, "text");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace tnl::test
