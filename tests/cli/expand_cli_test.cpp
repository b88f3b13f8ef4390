/*
 * Runs "tarnel-cli expand" and "tarnel-cli split" end to end. expand finds addresses in its
 * arguments, standard input or a -i file, expands ranges and sample pairs, and prints one address
 * per line. split prints an address's prefix, first number, last number and suffix separated by
 * tabs. The fixture gives each test a mkdtemp folder, points XDG_CONFIG_HOME inside it, and
 * removes it in TearDown. Bad usage exits with 2 and writes one line to standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/run_cli.h"

namespace tnl::test {
namespace {

namespace fs = std::filesystem;

class ExpandCli : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tarnel-expand-cli.XXXXXX";
    // mkdtemp fills in the X's of the buffer itself, and dir_ takes a copy before the buffer goes
    // away at the end of SetUp.
    dir_ = mkdtemp(name);
    // The default application folder lies under XDG_CONFIG_HOME: keep it inside the test.
    setenv("XDG_CONFIG_HOME", (dir_ / "xdg").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    // Binary mode keeps the bytes, such as a byte-order mark or CRLF, exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path dir_;
};

// --force turns a 1.jpg-3.jpg span into a range. --extra puts each ';'-separated name in the
// range's place after the numbered ones, so [1-2] with x;y gives 1, 2, x, y. A "--" argument makes
// the later "--force" plain text with no address in it.
TEST_F(ExpandCli, PrintsEveryAddressOnItsOwnLine) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string out;
  } cases[] = {
      {{"expand", "http://h/[1-3].jpg"}, "", "http://h/1.jpg\nhttp://h/2.jpg\nhttp://h/3.jpg\n"},
      // Arguments are joined by line breaks: a pair of samples may span them.
      {{"expand", "http://h/1.jpg -", "http://h/3.jpg"},
       "",
       "http://h/1.jpg\nhttp://h/2.jpg\nhttp://h/3.jpg\n"},
      {{"expand", "http://h/a.jpg", "http://h/b.jpg"}, "", "http://h/a.jpg\nhttp://h/b.jpg\n"},
      {{"expand"}, "see http://h/a.jpg for details\n", "http://h/a.jpg\n"},
      {{"expand"}, "ｈｔｔｐ：／／h/x\r\n", "http://h/x\n"},
      {{"expand", "no address here"}, "", ""},
      // Automatic .rar addition is on unless switched off.
      {{"expand", "http://h/f.r[00-01]"}, "", "http://h/f.r00\nhttp://h/f.r01\nhttp://h/f.rar\n"},
      {{"expand", "--no-auto-rar", "http://h/f.r[00-01]"}, "", "http://h/f.r00\nhttp://h/f.r01\n"},
      {{"expand", "--force", "http://h/1.jpg-3.jpg"},
       "",
       "http://h/1.jpg\nhttp://h/2.jpg\nhttp://h/3.jpg\n"},
      {{"expand", "--extra", "x;y", "http://h/[1-2].jpg"},
       "",
       "http://h/1.jpg\nhttp://h/2.jpg\nhttp://h/x.jpg\nhttp://h/y.jpg\n"},
      {{"expand", "--", "--force"}, "", ""},
  };
  // Even when nothing is found the status must be 0 and standard error empty.
  for (const auto& c : cases) {
    CliResult r = RunCli(c.args, c.input);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(ExpandCli, ReadsUtf8AndCp932Files) {
  // The UTF-8 file starts with a byte-order mark. Both files must give the same two addresses, so
  // the encoding is recognised and the full-width digits in the range become plain ones.
  const std::string utf8 = Write("utf8.txt", "\xEF\xBB\xBFhttp://h/img[１-２].jpg\n");
  // The same text in CP932: full-width one and two are 0x8250 and 0x8251.
  const std::string cp932 = Write("cp932.txt", "http://h/img[\x82\x50-\x82\x51].jpg\n");
  for (const std::string& file : {utf8, cp932}) {
    CliResult r = RunCli({"expand", "-i", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "http://h/img1.jpg\nhttp://h/img2.jpg\n") << file;
  }
}

TEST_F(ExpandCli, StreamsLargeExpansions) {
  // Only the count of line ends and the last two lines are checked; the last lines keep the
  // range's six-digit width.
  CliResult r = RunCli({"expand", "http://h/[000001-300000].jpg"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 300000);
  EXPECT_TRUE(r.out.ends_with("\nhttp://h/299999.jpg\nhttp://h/300000.jpg\n"));
}

TEST_F(ExpandCli, ExplainNamesDroppedAndCutAddresses) {
  CliResult r =
      RunCli({"expand", "--explain"}, "ok http://h/a.jpg\n  http://h/a]b\nhttp://h/[1,2]");
  EXPECT_EQ(r.status, 0);
  // The cut address is still printed up to the bracket, while the third line prints nothing. The
  // notes go to standard error, with line and column, and the status stays 0.
  EXPECT_EQ(r.out, "http://h/a.jpg\nhttp://h/a\n");
  EXPECT_EQ(r.err,
            "tarnel-cli: line 2, column 3: A close-bracket that opens no range ends the address: "
            "http://h/a\n"
            "tarnel-cli: line 3, column 1: An illegal comma before close-bracket: http://h/[1,\n");
}

TEST_F(ExpandCli, AliasesFromTheApplicationFolderOrAFile) {
  // The config folder and the default folder under XDG_CONFIG_HOME/tarnel map pc to different
  // servers, so each output shows which alias file was read.
  const std::string config = (dir_ / "config").string();
  fs::create_directories(config);
  Write("config/Alias.txt", "http://h/pics/,pc\n");
  fs::create_directories(dir_ / "xdg/tarnel");
  Write("xdg/tarnel/Alias.txt", "http://x/,pc\n");
  // With --alias-file, pub expands from the UTF-8 file while pc still comes from config, so both
  // sources apply. The CP932 file expands a non-ASCII alias into a non-ASCII path.
  const std::string utf8 = TARNEL_TEST_DATA "/engine/analyzer_aliases.txt";
  const std::string cp932 = TARNEL_TEST_DATA "/engine/alias_cp932.txt";
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--config-dir", config, "expand", "pc/a.jpg"}, "http://h/pics/a.jpg\n"},
      {{"expand", "pc/a.jpg"}, "http://x/a.jpg\n"},  // the default folder
      {{"--config-dir", config, "expand", "--no-alias", "pc/a.jpg"}, ""},
      {{"--config-dir", config, "expand", "--alias-file", utf8, "pub/f.zip pc/a.jpg"},
       "ftp://f/pub/f.zip\nhttp://h/pics/a.jpg\n"},
      {{"expand", "--alias-file", cp932, "写真/a.jpg"}, "http://host/画像/a.jpg\n"},
      {{"--config-dir", (dir_ / "empty").string(), "expand", "pc/a.jpg http://h/b"},
       "http://h/b\n"},
  };
  for (const auto& c : cases) {
    CliResult r = RunCli(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

TEST_F(ExpandCli, BadUsageExitsWithTwo) {
  // The file exists, so giving both -i and text fails with "not both" rather than with a read
  // error.
  const std::string file = Write("f.txt", "http://h/a");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"expand", "--bogus"}, "unknown option '--bogus'"},
      {{"expand", "-i"}, "-i needs a value"},
      {{"expand", "-i", (dir_ / "missing.txt").string()},
       "cannot read " + (dir_ / "missing.txt").string() + ": No such file or directory"},
      {{"expand", "-i", dir_.string()}, "cannot read " + dir_.string() + ": Is a directory"},
      {{"expand", "--alias-file", (dir_ / "missing.txt").string(), "pc/a"},
       "cannot read " + (dir_ / "missing.txt").string() + ": No such file or directory"},
      {{"expand", "-i", file, "http://h/b"}, "not both"},
      {{"expand", "--first-number", "-1"}, "takes 0 or 1, not '-1'"},
      {{"expand", "--first-number", "2", "http://h/a"}, "takes 0 or 1, not '2'"},
      {{"expand", "--filter", "*.;.", "http://h/a"}, "no extension in '*.;.'"},
      {{"split"}, "TEXT is missing"},
      {{"split", "http://h/a", "http://h/b"}, "give one TEXT"},
      {{"split", "--first-number", "x", "http://h/a"}, "takes 0 or 1, not 'x'"},
  };
  for (const auto& c : cases) {
    CliResult r = RunCli(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // The value after --first-number is taken even when it looks like an option, as "-1" shows,
    // and anything but 0 or 1 is refused. Each error is exactly one line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(ExpandCli, SplitPrintsTheFourParts) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"split", "http://h/img[001-100].jpg"}, "http://h/img\t001\t100\t.jpg\n"},
      {{"split", "http://h/img001.jpg - http://h/img100.jpg"}, "http://h/img\t001\t100\t.jpg\n"},
      {{"split", "http://h/dir/photo5b.jpg"}, "http://h/dir/photo\t1\t5\tb.jpg\n"},
      {{"split", "--first-number", "0", "http://h/a7.jpg"}, "http://h/a\t0\t7\t.jpg\n"},
      {{"split", "http://h/"}, "http://h/\t\t\t\n"},
      {{"split", "no address"}, "\t\t\t\n"},
  };
  // Without a range, the last number of the name, 5 in photo5b.jpg, becomes the end and the first
  // number defaults to 1. An address with no number gives empty number fields, and text with no
  // address gives four empty fields.
  for (const auto& c : cases) {
    CliResult r = RunCli(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

TEST_F(ExpandCli, HelpListsTheCommands) {
  CliResult r = RunCli({"--help"});
  EXPECT_NE(r.out.find("tarnel-cli expand [options] [TEXT...]"), std::string::npos);
  EXPECT_NE(r.out.find("tarnel-cli split [--first-number N] TEXT"), std::string::npos);
}

}  // namespace
}  // namespace tnl::test
