/*
 * Runs "tarnel-cli expand" with the list options --unique, --filter, --exclude and --shuffle and
 * checks the printed addresses. Lines splits standard output into its lines for counting and
 * comparing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_cli.h"

namespace tnl::test {
namespace {

std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  // getline drops each '\n', and a final newline adds no empty element.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ExpandListCli, UniqueFilterAndExclude) {
  // The two ranges overlap at a2 and a3, and a1 comes again at the end, so --unique has duplicates
  // to drop while keeping first-seen order.
  const std::string text =
      "http://h/a[1-3].jpg\n"
      "http://h/a[2-4].jpg http://h/x.gif http://h/dir/ http://h/old.d/file http://h/a1.jpg\n";
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--unique"},
       "http://h/a1.jpg\nhttp://h/a2.jpg\nhttp://h/a3.jpg\nhttp://h/a4.jpg\nhttp://h/x.gif\n"
       "http://h/dir/\nhttp://h/old.d/file\n"},
      {{"--filter", ".gif;png"}, "http://h/x.gif\n"},
      // Addresses without an extension pass neither kind of filter.
      {{"--exclude=jpg"}, "http://h/x.gif\n"},
      {{"--unique", "--filter", "jpg"},
       "http://h/a1.jpg\nhttp://h/a2.jpg\nhttp://h/a3.jpg\nhttp://h/a4.jpg\n"},
  };
  // A filter keeps listed extensions with or without a leading dot, and --exclude drops them. The
  // dot in old.d is in a folder name, so that address counts as having no extension.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"expand"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = RunCli(args, text);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0];
  }
}

TEST(ExpandListCli, ShuffleKeepsEveryAddressOnce) {
  // [1-500] and [250-750] overlap on 250 to 500, so --unique leaves 750 distinct addresses.
  CliResult r = RunCli({"expand", "--shuffle", "--unique", "http://h/[1-500] http://h/[250-750]"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  std::vector<std::string> sorted = lines;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(lines.size(), 750u);
  // A shuffled order: the plain one comes back once in 750! runs.
  std::vector<std::string> plain;
  for (int i = 1; i <= 750; ++i) plain.push_back("http://h/" + std::to_string(i));
  EXPECT_NE(lines, plain);

  // Without --unique, shuffling keeps duplicates: two copies of five give ten lines.
  CliResult all = RunCli({"expand", "--shuffle", "http://h/[1-5] http://h/[1-5]"});
  EXPECT_EQ(Lines(all.out).size(), 10u);
}

TEST(ExpandListCli, BadUse) {
  const std::vector<std::vector<std::string>> cases = {
      {"expand", "--filter", "jpg", "--exclude", "htm", "http://h/a.jpg"},
      {"expand", "http://h/a.jpg", "--filter"},
  };
  // --filter together with --exclude, and --filter with no value, are both refused with status 2
  // and an error prefixed by the command name.
  for (const auto& args : cases) {
    CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("tarnel-cli: expand:"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace tnl::test
