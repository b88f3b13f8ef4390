#include <gtest/gtest.h>

#include "support/run_cli.h"

namespace tnl::test {
namespace {

TEST(CliBasics, HelpVersionAndBadUsage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* outContains;
    const char* errContains;
  } cases[] = {
      {{"--help"}, 0, "usage: tarnel-cli", ""},
      {{"--version"}, 0, "tarnel-cli ", ""},
      {{}, 2, "", "usage: tarnel-cli"},
      {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
      {{"--config-dir"}, 2, "", "--config-dir needs a value"},
  };
  for (const auto& c : cases) {
    CliResult r = RunCli(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.out.find(c.outContains), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace tnl::test
