// Runs a piece of code in a forked child under conditions a test cannot set up in its own process:
// a disk that fills up, or a user who may not write where root may.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tnl::test {

// True when fn ran in a child prepared by setup (which answers false when it cannot prepare it)
// and fn answered true.
inline bool InChild(const std::function<bool()>& setup, const std::function<bool()>& fn) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(setup() && fn() ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// As if the disk filled up after a few kilobytes: the child's file-size limit makes write() fail
// (EFBIG instead of ENOSPC, the same path through the code); works for root, needs no special
// file system.
inline bool WithFullDisk(const std::function<bool()>& fn) {
  return InChild(
      [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      fn);
}

// As an unprivileged user (nobody) when the tests run as root, so that folder permissions bind;
// as the current user otherwise. Folders fn uses must be readable by others.
inline bool AsUnprivilegedUser(const std::function<bool()>& fn) {
  return InChild(
      [] {
        if (geteuid() != 0) return true;
        const gid_t nogroup = 65534;
        return setgroups(1, &nogroup) == 0 && setgid(nogroup) == 0 && setuid(65534) == 0;
      },
      fn);
}

}  // namespace tnl::test
