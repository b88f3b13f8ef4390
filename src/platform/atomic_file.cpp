#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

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

// The path a dangling symbolic link names (relative to the link's folder); the path itself when
// it is no link.
std::string DanglingTarget(const std::string& path) {
  char link[PATH_MAX];
  const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
  if (n <= 0) return path;
  std::string target(link, static_cast<size_t>(n));
  if (target[0] == '/') return target;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
}

// The folder part and the name part of a path.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Creates a new temporary file beside `name` in folder with the given permissions (the umask
// applies); -1 with errno set when none can be made. temp receives its path.
int CreateTemporary(const std::string& folder, const std::string& name, mode_t mode,
                    std::string& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long tag = static_cast<unsigned long>(now.tv_nsec) ^
                              (static_cast<unsigned long>(getpid()) << 20) ^ ++counter;
    temp = folder + "/." + name + "." + std::to_string(tag % 1000000000ul) + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

FileResult Failure(const std::string& path, int error) {
  return FileResult::Failure("cannot write " + path + ": " + std::strerror(error));
}

// Opens what is there to be written into: a device, a FIFO (waiting for its reader, as a shell
// redirection does), a socket, or a regular file rewritten in place. -1 with errno on failure.
int OpenInto(const std::string& path, const struct stat& st) {
  if (!S_ISSOCK(st.st_mode)) {
    return open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (S_ISREG(st.st_mode) ? O_TRUNC : 0));
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const int e = errno;
    close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ > 2) close(fd_);
  if (!temp_.empty()) unlink(temp_.c_str());
}

FileResult OutputFile::Open(const std::string& path, mode_t newFileMode) {
  path_ = path;
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    how_ = How::kDirect;
    return {};
  }
  const bool exists = stat(path.c_str(), &st_) == 0;
  if (!exists && errno != ENOENT) return Failure(path, errno);
  if (exists && S_ISDIR(st_.st_mode)) return Failure(path, EISDIR);
  if (exists && !S_ISREG(st_.st_mode)) {
    if (!(S_ISCHR(st_.st_mode) || S_ISBLK(st_.st_mode) || S_ISFIFO(st_.st_mode) ||
          S_ISSOCK(st_.st_mode))) {
      return FileResult::Failure("cannot write " + path + ": not a regular file");
    }
    fd_ = OpenInto(path, st_);
    if (fd_ < 0) return Failure(path, errno);
    how_ = How::kDirect;
    return {};
  }
  // A new file, or a regular file (perhaps at the end of a link) replaced whole. A link to a
  // file not made yet stays too: the file it names is made.
  target_ = exists ? FinalTarget(path) : DanglingTarget(path);
  std::tie(folder_, std::ignore) = SplitPath(target_);
  fd_ = CreateTemporary(folder_, SplitPath(target_).second, exists ? 0600 : newFileMode, temp_);
  if (fd_ < 0) {
    const int e = errno;
    temp_.clear();
    // A writable file in a folder that is not: the content goes to a temporary file elsewhere
    // first, and into the file in place once complete, as cp would write it.
    if (exists && (e == EACCES || e == EPERM || e == EROFS) && access(target_.c_str(), W_OK) == 0) {
      const char* tmp = std::getenv("TMPDIR");
      fd_ = open(tmp && *tmp ? tmp : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
      if (fd_ < 0) return Failure(path, errno);
      how_ = How::kInPlace;
      return {};
    }
    return Failure(path, e);
  }
  how_ = How::kReplace;
  if (exists) {
    // Keep the owner and group where the caller may (the group alone, else neither), then the
    // mode: set after the owner, since a change of owner clears the set-id bits.
    if (fchown(fd_, st_.st_uid, st_.st_gid) != 0) {
      (void)!fchown(fd_, static_cast<uid_t>(-1), st_.st_gid);
    }
    if (fchmod(fd_, st_.st_mode & 07777) != 0) return Failure(path, errno);
  }
  return {};
}

FileResult OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0) return FileResult::Failure("cannot write " + path_ + ": not open");
  if (!WriteAll(fd_, bytes)) return Failure(path_ == "-" ? "standard output" : path_, errno);
  return {};
}

FileResult OutputFile::Commit() {
  if (fd_ < 0) return FileResult::Failure("cannot write " + path_ + ": not open");
  const int fd = std::exchange(fd_, -1);
  if (how_ == How::kDirect) {
    if (fd > 2 && close(fd) != 0) return Failure(path_, errno);
    return {};
  }
  if (how_ == How::kInPlace) {
    FileResult result;
    const int out = OpenInto(target_, st_);
    if (out < 0) result = Failure(path_, errno);
    char buffer[1 << 16];
    ssize_t n = 0;
    if (result.ok && lseek(fd, 0, SEEK_SET) != 0) result = Failure(path_, errno);
    while (result.ok && (n = read(fd, buffer, sizeof buffer)) > 0) {
      if (!WriteAll(out, std::string_view(buffer, static_cast<size_t>(n)))) result = Failure(path_, errno);
    }
    if (result.ok && n < 0) result = Failure(path_, errno);
    if (out >= 0 && close(out) != 0 && result.ok) result = Failure(path_, errno);
    close(fd);
    return result;
  }
  FileResult result;
  if (fsync(fd) != 0) result = Failure(path_, errno);
  if (close(fd) != 0 && result.ok) result = Failure(path_, errno);
  if (result.ok && rename(temp_.c_str(), target_.c_str()) != 0) result = Failure(path_, errno);
  if (!result.ok) return result;  // the destructor removes the temporary file
  temp_.clear();
  // Make the rename itself durable; the file is already in place either way.
  if (int dir = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return result;
}

FileResult WriteOutputFile(const std::string& path, std::string_view bytes, mode_t newFileMode) {
  OutputFile file;
  FileResult result = file.Open(path, newFileMode);
  if (result) result = file.Write(bytes);
  if (result) result = file.Commit();
  return result;
}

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
