/*
 * Tests "tarnel-cli export", which finds and expands addresses from standard input or a -i file
 * and writes them in a download manager's list format to standard output or a -o file. A dlset.ini
 * profile and Tarnel.ini's proxy entries fill in folder, referer, user agent and proxy.
 * --save-method and --folder override the profile's values. Each test uses its own TempDir.
 * Refusals exit with 2, or 1 when the output cannot be written, and leave the folder unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tnl::test {
namespace {

// A configuration with one HTTP proxy and the profile "Pics" that applies everything.
void WriteConfig(const TempDir& dir) {
  // ID_0 links this proxy to the profile's HttpProxyID=4. The SaveFolder holds non-ASCII text, so
  // the aria2 and iria cases show it in different byte forms.
  dir.Write("Tarnel.ini",
            "[General]\nVersion=1\n[Http Proxy]\nLists=1\nID_0=4\nServer_0=http://hp:8080\n"
            "User_0=hu\nPass_0=hw\n");
  dir.Write("dlset.ini",
            "[Pics]\nBasicDefault=0\nAutoStart=1\nAutoDelete=1\nPriorIndex=10\nSaveFolder=/dl/"
            "画像\nSaveMethod=4\nReferDefault=0\nReferIndex=1\nAgentDefault=0\nUserAgent=UA/1\n"
            "UseHttpProxy=1\nHttpProxyID=4\n");
}

TEST(ExportCli, WritesEachFormatWithTheNamedProfile) {
  TempDir dir;
  WriteConfig(dir);
  const std::string input = "http://s/[1-2].jpg and http://s/1.jpg again\n";
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--format", "list"}, "http://s/1.jpg\nhttp://s/2.jpg\n"},
      // aria2c's input file, UTF-8: "do not download" adds the items paused.
      {{"--format", "aria2", "--profile", "Pics", "--save-method", "1"},
       "http://s/1.jpg\n  dir=/dl/画像\n  out=1.jpg\n  referer=http://s/index.html\n"
       "  user-agent=UA/1\n  all-proxy=http://hp:8080\n  all-proxy-user=hu\n"
       "  all-proxy-passwd=hw\n  pause=true\n"
       "http://s/2.jpg\n  dir=/dl/画像\n  out=2.jpg\n  referer=http://s/index.html\n"
       "  user-agent=UA/1\n  all-proxy=http://hp:8080\n  all-proxy-user=hu\n"
       "  all-proxy-passwd=hw\n  pause=true\n"},
      {{"--format", "iria", "--profile", "Pics", "--save-method", "1"},
       "Url=http://s/1.jpg\r\nFolder=/dl/\x89\xE6\x91\x9C/\r\nID=1\r\nPriority=0\r\n"
       "AutoDown=1\r\nDeleteQue=1\r\nHTTPReferrerType=5\r\nHTTPReferrerStr=http://s/index.html"
       "\r\nRandomUserAgent=0\r\nHTTPAgentType=4\r\nHTTPAgentStr=UA/1\r\nUseHttpProxy=1\r\n"
       "HttpProxy=hp:8080\r\nHttpProxyUser=hu\r\nHttpProxyPassword=hw\r\n\r\n"
       "Url=http://s/2.jpg\r\nFolder=/dl/\x89\xE6\x91\x9C/\r\nID=1\r\nPriority=0\r\n"
       "AutoDown=1\r\nDeleteQue=1\r\nHTTPReferrerType=5\r\nHTTPReferrerStr=http://s/index.html"
       "\r\nRandomUserAgent=0\r\nHTTPAgentType=4\r\nHTTPAgentStr=UA/1\r\nUseHttpProxy=1\r\n"
       "HttpProxy=hp:8080\r\nHttpProxyUser=hu\r\nHttpProxyPassword=hw\r\n\r\n"},
      {{"--format", "getright", "--profile", "Pics", "--folder", "/x"},
       "URL: http://s/1.jpg\r\nFile: /x/s/1.jpg\r\n\r\nURL: http://s/2.jpg\r\nFile: /x/s/2.jpg"
       "\r\n\r\n"},
      {{"--format", "flashget"}, "http://s/1.jpg\r\nhttp://s/2.jpg\r\n"},
  };
  // Each case gets the --config-dir prefix and the export command, and reads the same input.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--config-dir", dir.Path(), "export"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = RunCli(args, input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
}

TEST(ExportCli, AliasesOfTheApplicationFolder) {
  TempDir dir;
  dir.Write("Alias.txt", "http://server1/pics/,pics\n");
  CliResult r =
      RunCli({"--config-dir", dir.Path(), "export", "--format", "list"}, "see pics/a.jpg\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "http://server1/pics/a.jpg\n");
}

TEST(ExportCli, ReadsAFileAndWritesAFileWhole) {
  TempDir dir;
  // The file holds CP932 text. The two-byte character in the address's name comes out as the plain
  // a of the expected record.
  dir.Write("in.txt", "\x89\xE6\x91\x9C http://s/\x82\x81.jpg\r\n");  // CP932
  CliResult r = RunCli({"--config-dir", dir.Path(), "export", "--format=reget", "-i",
                        dir / "in.txt", "-o", dir / "out.wrg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The reget list begins with a header naming the program version, before its one record.
  EXPECT_EQ(dir.Read("out.wrg"),
            "; Created by Tarnel version 1.2.3\r\nInfo=\r\nAdvanced=0\r\nUseHttpProxy=0\r\n"
            "UseFtpProxy=0\r\nUrl=http://s/a.jpg\r\n\r\n");
  // A new list gets the usual mode; one that holds a password is for its owner only.
  struct stat st;
  ASSERT_EQ(stat((dir / "out.wrg").c_str(), &st), 0);
  // umask cannot be read without being set: setting 0 returns the old mask, which is put straight
  // back.
  const mode_t mask = umask(0);
  umask(mask);
  // With no password in the output, the new file gets 0666 less the umask, like any new file.
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
  WriteConfig(dir);  // its profile Pics uses a proxy with a password
  r = RunCli({"--config-dir", dir.Path(), "export", "--format=iria", "--profile", "Pics", "-i",
              dir / "in.txt", "-o", dir / "out.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(stat((dir / "out.txt").c_str(), &st), 0);
  // With the proxy password in it, the file is 0600 whatever the umask.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Long lists are written a batch at a time: the format's start still comes once, every address
// once, in order.
TEST(ExportCli, LongListsKeepTheirFormat) {
  TempDir dir;
  const struct {
    const char* format;
    const char* start;
    const char* record;
  } cases[] = {
      {"reget", "; Created by Tarnel version 1.2.3\r\n", "Url="},
      {"list", "", "http://"},
  };
  for (const auto& c : cases) {
    // The same range twice gives 20000 addresses before duplicates go. The output must hold 10000
    // records numbered 1 to 10000 in order.
    const CliResult r = RunCli({"--config-dir", dir.Path(), "export", "--format", c.format},
                               "http://h/[1-10000].jpg http://h/[1-10000].jpg\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind(start, 0) returns 0 only when the output begins with start; an empty start always
    // matches, so the list format checks records only.
    EXPECT_EQ(r.out.rfind(c.start, 0), 0u) << c.format;
    size_t starts = 0, records = 0, last = 0;
    for (size_t p = r.out.find(c.record); p != std::string::npos; p = r.out.find(c.record, p + 1)) {
      ++records;
      const size_t number = std::stoul(r.out.substr(r.out.find("http://h/", p) + 9));
      EXPECT_EQ(number, last + 1) << c.format;
      last = number;
    }
    // Starts are counted only for a non-empty start text, since an empty one would match at every
    // position.
    if (*c.start) {
      for (size_t p = r.out.find(c.start); p != std::string::npos; p = r.out.find(c.start, p + 1)) {
        ++starts;
      }
      EXPECT_EQ(starts, 1u) << c.format;
    }
    EXPECT_EQ(records, 10000u) << c.format;
  }
}

TEST(ExportCli, ClearErrorsAndNothingWritten) {
  TempDir dir;
  WriteConfig(dir);
  dir.Write("keep.txt", "old");
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string error;
    int status = 2;
  } cases[] = {
      {{}, "http://s/a", "--format is required"},
      {{"--format", "wget"}, "http://s/a", "unknown format 'wget'"},
      {{"--format", "list", "--save-method", "10"}, "http://s/a", "from 0 to 9, not '10'"},
      {{"--format", "list", "--save-method"}, "http://s/a", "--save-method needs a value"},
      {{"--format", "list", "--profile", "Music"}, "http://s/a", "no download setting 'Music'"},
      {{"--format", "list"}, "no address", "no address found"},
      {{"--format", "list", "-i", dir / "missing"},
       "",
       "cannot read " + dir / "missing" + ": No such file or directory"},
      {{"--format", "list", "-o", dir / "no/such/dir/x"},
       "http://s/a",
       "cannot write " + dir / "no/such/dir/x" + ": No such file or directory",
       1},
      {{"--format", "list", "extra"}, "http://s/a", "unexpected argument 'extra'"},
  };
  // status defaults to 2, and only the write failure expects 1.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--config-dir", dir.Path(), "export"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = RunCli(args, c.input);
    EXPECT_EQ(r.status, c.status) << c.error;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // After every refusal the folder holds just the three files written first, and keep.txt still
  // reads "old", so no case created or overwrote a file.
  EXPECT_EQ(dir.Read("keep.txt"), "old");
  EXPECT_EQ(dir.Listing(), "Tarnel.ini dlset.ini keep.txt");
}

}  // namespace
}  // namespace tnl::test
