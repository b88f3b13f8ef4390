/*
 * Runs tarnel-cli with help, version, no arguments, an unknown command and a value-less
 * --config-dir. Help and version must exit with 0 and write to standard output; bad usage must
 * exit with 2 and write to standard error.
 */
#include <gtest/gtest.h>

#include "support/run_cli.h"

namespace tnl::test {
namespace {

TEST(CliBasics, HelpVersionAndBadUsage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;  // what standard output holds; null: nothing at all
    const char* err;  // the same for standard error
  } cases[] = {
      {{"--help"}, 0, "usage: tarnel-cli", nullptr},
      {{"--version"}, 0, "tarnel-cli ", nullptr},
      {{}, 2, nullptr, "usage: tarnel-cli"},
      {{"frobnicate"}, 2, nullptr, "unknown command 'frobnicate'"},
      {{"--config-dir"}, 2, nullptr, "--config-dir needs a value"},
  };
  for (const auto& c : cases) {
    CliResult r = RunCli(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(r.status, c.status);
    // A case's text need only appear somewhere in its stream, while a null one requires the stream
    // to be empty.
    if (c.out) {
      EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(r.out, "");
    }
    if (c.err) {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.err, "");
    }
  }
}

}  // namespace
}  // namespace tnl::test
