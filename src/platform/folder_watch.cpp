#include "platform/folder_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace tnl {
namespace {

// Writes, modification-time changes and files moved in. Events of a subfolder's own entry are
// dropped below; inotify reports nothing from inside a subfolder.
constexpr uint32_t kChanges = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO;

bool IsFileChange(const inotify_event& event) {
  if (event.mask & IN_Q_OVERFLOW) return true;  // changes were lost: report one
  return (event.mask & kChanges) && !(event.mask & IN_ISDIR) && event.len > 0;
}

}  // namespace

bool FolderWatch::Open(const std::string& folder) {
  Close();
  fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ < 0) return false;
  if (inotify_add_watch(fd_, folder.c_str(), kChanges | IN_ONLYDIR) < 0) {
    Close();
    return false;
  }
  return true;
}

FolderWatch::WaitResult FolderWatch::Wait(std::chrono::milliseconds timeout) {
  if (fd_ < 0) return WaitResult::Failed;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  alignas(inotify_event) char buffer[4096];
  bool changed = false;
  for (;;) {
    // Drain everything pending; only then is the answer known.
    for (;;) {
      ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      for (ssize_t off = 0; off < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + off);
        if (IsFileChange(*event)) changed = true;
        off += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (changed) return WaitResult::Changed;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return WaitResult::TimedOut;
    pollfd pfd{fd_, POLLIN, 0};
    int n = poll(&pfd, 1, static_cast<int>(left.count()));
    if (n < 0 && errno != EINTR) return WaitResult::Failed;
    if (n == 0) return WaitResult::TimedOut;
  }
}

void FolderWatch::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace tnl
