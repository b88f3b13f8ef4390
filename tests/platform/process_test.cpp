#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using std::chrono::milliseconds;
using Strings = std::vector<std::string>;
using test::Slurp;
using test::TempDir;

TEST(SplitCommandLine, SplitsAsTheWindowsRuntime) {
  struct Case {
    std::string line;
    Strings args;
  } cases[] = {
      {R"("C:\prog dir\a.exe" x)", {R"(C:\prog dir\a.exe)", "x"}},
      {R"("/opt/p" )", {"/opt/p"}},  // a start without arguments ends in a blank
      {R"("/p"  /add  "/app/tarnel.txt")", {"/p", "/add", "/app/tarnel.txt"}},
      {"\"/p\"\ta\t\tb ", {"/p", "a", "b"}},
      {R"("/p" "")", {"/p", ""}},
      {R"("/p" "a"b"c d")", {"/p", "abc d"}},
      {R"("/p" "a b)", {"/p", "a b"}},  // an open quote runs to the end
      {R"("/p" a\"b)", {"/p", R"(a"b)"}},
      {R"("/p" a\\"b c")", {"/p", R"(a\b c)"}},
      {R"("/p" a\\\"b)", {"/p", R"(a\"b)"}},
      {R"("/p" a\b\\c\)", {"/p", R"(a\b\\c\)"}},  // backslashes before no quote stay
      {R"("/p" "a ""b"" c")", {"/p", R"(a "b" c)"}},
      {R"("/p" "C:\dl\\" x)", {"/p", R"(C:\dl\)", "x"}},
      // The program name knows no backslash rules and may hold quotes anywhere.
      {R"("C:\dir\" x)", {R"(C:\dir\)", "x"}},
      {R"(/p"x y"z arg)", {"/px yz", "arg"}},
      {"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(SplitCommandLine, BuiltCommandLinesSplitBack) {
  EXPECT_EQ(BuildCommandLine("/opt/get ter/p", ""), "\"/opt/get ter/p\" ");
  // An empty option text leaves two blanks before the quoted file; that is no extra argument.
  EXPECT_EQ(SplitCommandLine(BuildCommandLine("/opt/p", " \"/app/tarnel.txt\"")),
            (Strings{"/opt/p", "/app/tarnel.txt"}));
}

// The started test program writes its files under another name and renames them; this waits
// for one to appear (the limit only guards against a hang).
bool WaitForFile(const std::string& path, milliseconds limit = milliseconds(30000)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

Strings Lines(const std::string& text) {
  Strings lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

milliseconds TimeLaunch(ProcessLauncher& launcher, const std::string& line, bool& ok) {
  auto start = std::chrono::steady_clock::now();
  ok = launcher.Launch(line);
  return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
}

class LaunchTest : public ::testing::Test {
 protected:
  std::string CommandLine(const std::string& argumentText) {
    return BuildCommandLine(TARNEL_FAKE_LIST_PROGRAM, argumentText);
  }
  std::string Quoted(const std::string& name) { return "\"" + dir / name + "\""; }

  TempDir dir;
  LinuxProcessLauncher launcher;
};

TEST_F(LaunchTest, HandsTheListOverWithWindowsArguments) {
  std::string list = dir / "list file.txt";
  test::WriteFile(list, "http://server1/a.jpg\r\nhttp://server1/b.jpg\r\n");
  std::string line = CommandLine("--args-to " + Quoted("args") + " --copy-to " + Quoted("copy") +
                                 R"( x\"y "a  b" c\\d )" + Quoted("list file.txt"));
  bool ok = false;
  TimeLaunch(launcher, line, ok);
  ASSERT_TRUE(ok);
  // Launch has returned because the program opened the list: deleting it now, as the adapters
  // do after their wait, does not take it away from the program.
  std::filesystem::remove(list);
  ASSERT_TRUE(WaitForFile(dir / "copy"));
  EXPECT_EQ(Slurp(dir / "copy"), "http://server1/a.jpg\r\nhttp://server1/b.jpg\r\n");
  ASSERT_TRUE(WaitForFile(dir / "args"));
  EXPECT_EQ(Lines(Slurp(dir / "args")),
            (Strings{"--args-to", dir / "args", "--copy-to", dir / "copy", "x\"y", "a  b",
                     R"(c\\d)", dir / "list file.txt"}));
}

TEST_F(LaunchTest, WaitEndsWhenTheProgramOpensTheList) {
  test::WriteFile(dir / "list", "x\n");
  bool ok = false;
  milliseconds took =
      TimeLaunch(launcher, CommandLine("--delay 200 --stay 20000 " + Quoted("list")), ok);
  EXPECT_TRUE(ok);
  EXPECT_GE(took, milliseconds(200));
  EXPECT_LT(took, milliseconds(15000));  // long before the program ends
}

TEST_F(LaunchTest, WaitEndsWhenTheProgramEndsWithoutOpeningTheList) {
  test::WriteFile(dir / "list", "x\n");
  bool ok = false;
  milliseconds took = TimeLaunch(launcher, CommandLine("--no-open " + Quoted("list")), ok);
  EXPECT_TRUE(ok);
  EXPECT_LT(took, milliseconds(4500));  // before the wait's 5000 ms
}

TEST_F(LaunchTest, WaitEndsAtTheTimeOut) {
  test::WriteFile(dir / "list", "x\n");
  LinuxProcessLauncher impatient(milliseconds(300));
  bool ok = false;
  milliseconds took = TimeLaunch(impatient, CommandLine("--delay 20000 " + Quoted("list")), ok);
  EXPECT_TRUE(ok);
  EXPECT_GE(took, milliseconds(300));
  EXPECT_LT(took, milliseconds(15000));  // long before the program opens the list
}

TEST_F(LaunchTest, WithoutAListFileReturnsOnceStarted) {
  bool ok = false;
  milliseconds took = TimeLaunch(launcher, CommandLine("--stay 20000"), ok);
  EXPECT_TRUE(ok);
  EXPECT_LT(took, milliseconds(15000));  // long before the program ends
}

TEST_F(LaunchTest, ProgramThatCannotStartAnswersFalse) {
  for (const std::string& program : {dir / "missing", dir.Path(), std::string("/dev/null")}) {
    EXPECT_FALSE(launcher.Launch(BuildCommandLine(program, ""))) << program;
  }
  EXPECT_FALSE(launcher.Launch(""));
  EXPECT_FALSE(launcher.Launch("\"\" x"));
}

TEST_F(LaunchTest, ProgramIsDetachedAndReaped) {
  ASSERT_TRUE(launcher.Launch(CommandLine("--report-to " + Quoted("report"))));
  ASSERT_TRUE(WaitForFile(dir / "report"));
  Strings report = Lines(Slurp(dir / "report"));
  ASSERT_EQ(report.size(), 4u);
  EXPECT_EQ(report[1], "session-leader 1");
  EXPECT_EQ(report[2], "stdio /dev/null /dev/null /dev/null");
  EXPECT_EQ(report[3], "fds 0 1 2");  // none of ours

  // Once it has ended it must not linger as a zombie.
  std::string proc = "/proc/" + report[0].substr(4);
  auto deadline = std::chrono::steady_clock::now() + milliseconds(30000);
  while (std::filesystem::exists(proc) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(10));
  }
  EXPECT_FALSE(std::filesystem::exists(proc));
}

}  // namespace
}  // namespace tnl
