#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace tnl {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
  int Release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Waits until one of the watched files is opened, the end pipe reports the child's end (its
// write side is closed by the reaper), or the deadline passes.
void WaitForOpenOrEnd(int inotifyFd, int endFd, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    pollfd fds[2] = {{endFd, POLLIN, 0}, {inotifyFd, POLLIN, 0}};
    int n = poll(fds, inotifyFd >= 0 ? 2 : 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    if (fds[0].revents) return;
    if (fds[1].revents & POLLIN) {
      ssize_t got = read(inotifyFd, buffer, sizeof buffer);
      for (ssize_t off = 0; off < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + off);
        if (event->mask & IN_OPEN) return;
        off += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    } else if (fds[1].revents) {
      return;
    }
  }
}

}  // namespace

std::string BuildCommandLine(const std::string& exePath, const std::string& argumentText) {
  return "\"" + exePath + "\" " + argumentText;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  size_t i = 0;
  const size_t n = line.size();

  // The program name: quotes toggle and vanish, backslashes are plain characters.
  std::string program;
  bool inQuotes = false;
  for (; i < n && (inQuotes || !IsBlank(line[i])); ++i) {
    if (line[i] == '"') {
      inQuotes = !inQuotes;
    } else {
      program += line[i];
    }
  }
  args.push_back(std::move(program));

  for (;;) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i >= n) break;
    std::string arg;
    inQuotes = false;
    while (i < n) {
      size_t backslashes = 0;
      while (i < n && line[i] == '\\') {
        ++backslashes;
        ++i;
      }
      bool copy = true;
      if (i < n && line[i] == '"') {
        if (backslashes % 2 == 0) {
          if (inQuotes && i + 1 < n && line[i + 1] == '"') {
            ++i;  // "" inside quotes: one literal quote, quoting goes on
          } else {
            copy = false;
            inQuotes = !inQuotes;
          }
        }
        backslashes /= 2;
      }
      arg.append(backslashes, '\\');
      if (i >= n || (!inQuotes && IsBlank(line[i]))) break;
      if (copy) arg += line[i];
      ++i;
    }
    args.push_back(std::move(arg));
  }
  return args;
}

bool LinuxProcessLauncher::Launch(const std::string& commandLine) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  if (args[0].empty()) return false;

  // Watch the list files before the start, so that an open right after exec is not missed.
  Fd watch;
  bool hasListFile = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (!IsRegularFile(args[i])) continue;
    hasListFile = true;
    if (watch.fd < 0) watch.fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch.fd >= 0) inotify_add_watch(watch.fd, args[i].c_str(), IN_OPEN);
  }

  // The reaper closes the write side when the child has ended; the read side then reports it.
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  Fd endRead(pipeFds[0]);
  Fd endWrite(pipeFds[1]);

  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;

  try {
    std::thread([pid, fd = endWrite.fd] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      close(fd);
    }).detach();
    endWrite.Release();
  } catch (const std::system_error&) {
    // No thread for the reaper: the child stays a zombie until we exit, and we cannot tell its
    // end, so the wait below runs to its time-out unless the file is opened.
  }

  if (hasListFile) WaitForOpenOrEnd(watch.fd, endRead.fd, idleTimeout_);
  return true;
}

}  // namespace tnl
