// Cold start of the desktop program: from starting `tarnel` to its main window shown. The
// program listens for later copies right after it has shown its window, so the moment its
// socket appears in the runtime folder marks the window shown. Each run has fresh
// configuration and runtime folders and ends the program with SIGTERM.
//
//   bench_ui_cold_start [--runs N] [PROGRAM]     (headless unless QT_QPA_PLATFORM says otherwise)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string TempFolder() {
  char pattern[] = "/tmp/tarnel-bench.XXXXXX";
  return mkdtemp(pattern);
}

// Milliseconds from the start to the socket; negative when it never came.
double Once(const std::string& program) {
  const std::string config = TempFolder();
  const std::string runtime = TempFolder();
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!std::strncmp(*e, "XDG_CONFIG_HOME=", 16) || !std::strncmp(*e, "XDG_RUNTIME_DIR=", 16)) {
      continue;
    }
    env.emplace_back(*e);
  }
  env.push_back("XDG_CONFIG_HOME=" + config);
  env.push_back("XDG_RUNTIME_DIR=" + runtime);
  if (!getenv("QT_QPA_PLATFORM")) env.push_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // The program's notes on standard error are not part of the figures.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  const std::string socket = runtime + "/tarnel.socket";
  double ms = -1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    if (std::filesystem::exists(socket)) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  std::filesystem::remove_all(config);
  std::filesystem::remove_all(runtime);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  std::string program = TARNEL_GUI;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else {
      program = argv[i];
    }
  }
  Once(program);  // the first run brings the libraries into the page cache
  std::vector<double> all;
  for (int i = 0; i < runs; ++i) {
    const double ms = Once(program);
    if (ms < 0) {
      std::fprintf(stderr, "run %d: the window never showed\n", i + 1);
      return 1;
    }
    all.push_back(ms);
  }
  std::sort(all.begin(), all.end());
  std::printf("start to main window shown, %d runs: min %.0f ms, median %.0f ms, max %.0f ms "
              "(target <= 300)\n",
              runs, all.front(), all[all.size() / 2], all.back());
  return 0;
}
