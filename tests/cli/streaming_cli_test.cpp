// tarnel-cli reads its input as it comes: addresses come out while the input is still open,
// and the program ends as soon as its reader goes away.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/run_cli.h"

namespace tnl::test {
namespace {

// Generous: these waits guard against a hang, they measure nothing.
constexpr int kHangGuardMs = 20000;

// tarnel-cli with pipes on standard input and output.
class PipedCli {
 public:
  explicit PipedCli(const std::vector<std::string>& args) {
    int in[2], out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv{const_cast<char*>(TARNEL_CLI)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, TARNEL_CLI, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~PipedCli() {
    CloseInput();
    CloseOutput();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Writes to the program's input; false once it no longer reads.
  bool Write(const std::string& text) {
    return ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }
  void CloseOutput() {
    if (out_ >= 0) close(out_);
    out_ = -1;
  }
  // Reads until `lines` more lines have come (or the output ends, or the guard runs out).
  std::string ReadLines(int lines) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangGuardMs);
    while (lines > 0 && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{out_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char c;
      if (::read(out_, &c, 1) != 1) break;
      got += c;
      if (c == '\n') --lines;
    }
    return got;
  }
  // The exit status, or -1 when the program did not end within the guard.
  int Wait() {
    for (int waited = 0; waited < kHangGuardMs; waited += 10) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(10000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
};

// The input never ends; the reader takes three lines and goes. (Each line is a new address, so
// that --unique has something to print too.)
TEST(StreamingCli, EndlessInputEndsWhenTheReaderGoes) {
  signal(SIGPIPE, SIG_IGN);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"expand"},
                                                {"expand", "--unique", "--filter", "jpg"}}) {
    PipedCli cli(args);
    size_t next = 0;
    auto lines = [&next] {
      std::string out;
      for (int i = 0; i < 2000; ++i) out += "http://h/" + std::to_string(next++) + ".jpg\n";
      return out;
    };
    std::string got;
    while (got.size() < 3 * 15 && cli.Write(lines())) got += cli.ReadLines(3);
    EXPECT_EQ(got.substr(0, 45), "http://h/0.jpg\nhttp://h/1.jpg\nhttp://h/2.jpg\n");
    cli.CloseOutput();
    while (next < 100000000 && cli.Write(lines())) {
    }
    EXPECT_EQ(cli.Wait(), 1) << args.size();
  }
}

// One line at a time, as a chat log grows: each address comes out before the next line is
// written, and a pair waits only for its second line.
// Each line's addresses come as soon as the line is read, also the new ones of --unique (not
// once a batch of them has gathered); a pair waits for its second line.
TEST(StreamingCli, AddressesComeAsTheirLinesArrive) {
  signal(SIGPIPE, SIG_IGN);
  struct Step {
    std::string line;
    std::string out;
  };
  const struct {
    std::vector<std::string> args;
    std::vector<Step> steps;
  } kCases[] = {
      {{"expand"},
       {{"see http://h/a.jpg\n", "http://h/a.jpg\n"},
        {"http://h/01.jpg -\n", ""},
        {"http://h/03.jpg and more\n", "http://h/01.jpg\nhttp://h/02.jpg\nhttp://h/03.jpg\n"},
        {"http://h/b.jpg\n", "http://h/b.jpg\n"}}},
      {{"expand", "--unique"},
       {{"http://h/a.jpg\n", "http://h/a.jpg\n"},
        {"http://h/a.jpg http://h/b.jpg\n", "http://h/b.jpg\n"},
        {"http://h/[1-2].jpg http://h/b.jpg\n", "http://h/1.jpg\nhttp://h/2.jpg\n"}}},
  };
  for (const auto& c : kCases) {
    PipedCli cli(c.args);
    for (const Step& step : c.steps) {
      ASSERT_TRUE(cli.Write(step.line));
      const int lines = static_cast<int>(std::count(step.out.begin(), step.out.end(), '\n'));
      EXPECT_EQ(cli.ReadLines(lines), step.out) << c.args.back() << ": " << step.line;
    }
    cli.CloseInput();
    EXPECT_EQ(cli.ReadLines(1), "");
    EXPECT_EQ(cli.Wait(), 0);
  }
}

}  // namespace
}  // namespace tnl::test
