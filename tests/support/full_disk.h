// Runs a piece of code as if the disk filled up after a few kilobytes: in a child process whose
// file-size limit makes write() fail (EFBIG instead of ENOSPC, the same path through the code),
// which also works for root and needs no special file system.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tnl::test {

// True when fn ran in the limited child and answered true.
inline bool WithFullDisk(const std::function<bool()>& fn) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(fn() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tnl::test
