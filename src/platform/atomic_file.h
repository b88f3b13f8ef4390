// Replacing a file whole: a crash, a kill or a full disk leaves either the old file or the new
// one, never a half-written or a missing one.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace tnl {

// The outcome of a file operation; error says what failed, with the path and the system's reason.
struct FileResult {
  bool ok = true;
  std::string error;

  explicit operator bool() const { return ok; }
  static FileResult Failure(std::string message) { return {false, std::move(message)}; }
};

// Writes bytes to a temporary file in the folder of path, flushes it to the disk and renames it
// over path. The new file gets `mode` (by default readable and writable by its owner only). When
// path is a symbolic link, the file it points to is replaced. On failure the old file is left as
// it was and the temporary file is removed.
FileResult WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0600);

// Writes bytes to path as `cp` would, and safely:
// - an existing regular file (also one a symbolic link ends at: the link stays) is replaced
//   atomically through a temporary file in its folder, keeping its mode and, where the caller
//   may, its owner and group; when that folder is not writable but the file is, the file is
//   rewritten in place (the content is complete in memory first);
// - a new file is created with newFileMode under the umask (0600 for what holds a password);
// - a character or block device, a FIFO or a socket is written into, never replaced;
// - a folder, or anything else, fails.
// Every failure names the path and the system's reason.
FileResult WriteOutputFile(const std::string& path, std::string_view bytes,
                           mode_t newFileMode = 0666);

// WriteOutputFile in steps, for output too large to hold: Open, Write as often as needed, then
// Commit. Until Commit nothing replaces the file; a file not committed is left as it was. "-"
// is standard output.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  FileResult Open(const std::string& path, mode_t newFileMode = 0666);
  FileResult Write(std::string_view bytes);
  FileResult Commit();

 private:
  enum class How { kDirect, kReplace, kInPlace };
  std::string path_, target_, folder_, temp_;
  struct stat st_ {};
  int fd_ = -1;
  How how_ = How::kDirect;
};

}  // namespace tnl
