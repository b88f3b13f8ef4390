// Change notification on one folder: reports writes to the files directly in it (not in its
// subfolders) and can be waited on with a time-out.
#pragma once

#include <chrono>
#include <string>

namespace tnl {

class FolderWatch {
 public:
  enum class WaitResult { Changed, TimedOut, Failed };

  FolderWatch() = default;
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  ~FolderWatch() { Close(); }

  // Starts watching; false when the folder cannot be watched (missing, not a folder, no access).
  bool Open(const std::string& folder);
  // Waits at most `timeout` for a change to a file of the folder: a write, a change of its
  // modification time, or a file renamed into it. A reported change consumes every change
  // pending, so the next wait reports only later ones.
  WaitResult Wait(std::chrono::milliseconds timeout);
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace tnl
