/*
 * Moves an unreadable settings file aside under a local-time-stamped name, adding a counter when
 * that name is taken, so no existing file is replaced.
 */
#include "settings/broken_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tnl {

std::string BrokenFileName(const std::string& path, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return path + ".broken-" + stamp;
}

FileResult SetAsideBrokenFile(const std::string& path, std::string& newPath) {
  const std::string base = BrokenFileName(path, std::time(nullptr));
  // Tries base, then base-2 up to base-999; any error other than a taken name ends the search, and
  // the failure message then carries that errno.
  for (int n = 1; n < 1000; ++n) {
    newPath = n == 1 ? base : base + "-" + std::to_string(n);
    // Never over another file: renameat2 with RENAME_NOREPLACE fails when the name is taken.
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) {
      return {};
    }
    if (errno != EEXIST) break;
  }
  return FileResult::Failure("cannot set aside " + path + ": " + std::strerror(errno));
}

}  // namespace tnl
