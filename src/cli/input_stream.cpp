/*
 * Reads standard input or a file opened here through a raw descriptor, in pieces of up to 64 KiB.
 * Open comes first; Read gives one piece at a time, and ReadAll repeats Read until an empty piece
 * marks the end.
 */
#include "cli/input_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tnl::cli {

InputStream::~InputStream() {
  if (own_) close(fd_);
}

bool InputStream::Open(const std::optional<std::string>& path, std::string& error) {
  if (!path || *path == "-") return true;
  name_ = *path;
  fd_ = open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    error = "cannot read " + name_ + ": " + std::strerror(errno);
    // Back to standard input's descriptor; own_ stays false, so the destructor closes nothing.
    fd_ = 0;
    return false;
  }
  own_ = true;
  struct stat st;
  // A directory can be opened for reading, so it is refused here; own_ is already set, so the
  // destructor still closes it.
  if (fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    error = "cannot read " + name_ + ": " + std::strerror(EISDIR);
    return false;
  }
  return true;
}

bool InputStream::Read(std::string& piece, const std::function<void()>& onWait,
                       std::string& error) {
  if (onWait) {
    pollfd ready{fd_, POLLIN, 0};
    // A zero-timeout poll that returns 0 means nothing is ready yet, so onWait runs before the
    // read blocks.
    if (poll(&ready, 1, 0) == 0) onWait();
  }
  piece.resize(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd_, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + name_ + ": " + std::strerror(errno);
      piece.clear();
      return false;
    }
    piece.resize(static_cast<size_t>(n));
    return true;
  }
}

bool InputStream::ReadAll(std::string& bytes, std::string& error) {
  std::string piece;
  for (;;) {
    if (!Read(piece, nullptr, error)) return false;
    if (piece.empty()) return true;
    bytes += piece;
  }
}

}  // namespace tnl::cli
