/*
 * Watches one folder until aborted: each wait lasts at most kWaitLimit, a change sends
 * kReloadAliasesCommand to the target when one is set, and a kPause sleep follows every wait.
 */
#include "document/watch_thread.h"

#include "platform/folder_watch.h"

namespace tnl {

CWatchThread::CWatchThread(std::string watchFolder, CommandTarget targetWnd, Sleeper* sleeper)
    : watchFolder_(std::move(watchFolder)), targetWnd_(std::move(targetWnd)), sleeper_(sleeper) {
  if (!sleeper_) {
    // One shared sleeper serves every watch built without one.
    static RealSleeper realSleeper;
    sleeper_ = &realSleeper;
  }
}

int CWatchThread::DoWork() {
  FolderWatch watch;
  if (!watch.Open(watchFolder_)) return 0;
  while (!IsAborted()) {
    if (watch.Wait(kWaitLimit) == FolderWatch::WaitResult::Changed && targetWnd_) {
      targetWnd_(kReloadAliasesCommand);
    }
    sleeper_->Sleep(kPause);
  }
  watch.Close();
  return 1;
}

}  // namespace tnl
