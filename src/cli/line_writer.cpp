/*
 * Appends each text and a line end to a 64 KiB buffer, writing the buffer out before a line would
 * not fit. What is left stays buffered until Flush, and the first failed write stops all later
 * output.
 */
#include "cli/line_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tnl::cli {

bool LineWriter::Put(std::string_view text) {
  if (error_) return false;
  if (text.size() + 1 > sizeof buffer_ - used_) {
    if (!Flush()) return false;
    // A line larger than the whole buffer bypasses it, in two writes.
    if (text.size() + 1 > sizeof buffer_) return Write(text.data(), text.size()) && Write("\n", 1);
  }
  std::memcpy(buffer_ + used_, text.data(), text.size());
  used_ += text.size();
  buffer_[used_++] = '\n';
  return true;
}

bool LineWriter::Flush() {
  const bool written = Write(buffer_, used_);
  used_ = 0;
  return written;
}

bool LineWriter::Write(const char* data, size_t size) {
  while (size > 0 && !error_) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so EIO is recorded.
      error_ = n < 0 ? errno : EIO;
      break;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return !error_;
}

}  // namespace tnl::cli
