#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tnl {
namespace {

FileResult SystemFailure(const std::string& what, const std::string& path) {
  return FileResult::Failure(what + " " + path + ": " + std::strerror(errno));
}

// The file a symbolic link ends at; the path itself when it is no link (or a dangling one).
std::string FinalTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

FileResult WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
  const std::string target = FinalTarget(path);
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  if (folder.empty()) folder = "/";
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = folder + "/." + name + ".XXXXXX";

  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return SystemFailure("cannot create a temporary file for", target);
  FileResult result;
  if (fchmod(fd, mode) != 0) {
    result = SystemFailure("cannot set the permissions of", temp);
  } else if (!WriteAll(fd, bytes)) {
    result = SystemFailure("cannot write", temp);
  } else if (fsync(fd) != 0) {
    result = SystemFailure("cannot flush", temp);
  }
  if (close(fd) != 0 && result.ok) result = SystemFailure("cannot close", temp);
  if (result.ok && rename(temp.c_str(), target.c_str()) != 0) {
    result = SystemFailure("cannot replace", target);
  }
  if (!result.ok) {
    unlink(temp.c_str());
    return result;
  }
  // Make the rename itself durable; the file is already in place either way.
  if (int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return result;
}

}  // namespace tnl
