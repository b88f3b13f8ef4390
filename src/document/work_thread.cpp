/*
 * Runs one piece of work on a std::thread that drives itself through a private queue: Run posts
 * kStartWork, handling it runs DoWork and posts kWorkEnded, and handling that records the outcome,
 * calls OnSucceeded or OnFailed and ends the loop.
 */
#include "document/work_thread.h"

#include <system_error>

namespace tnl {

CWorkThread::~CWorkThread() { Stop(); }

bool CWorkThread::Start() {
  if (thread_.joinable() || exitCode_.load() != -1) return false;
  try {
    thread_ = std::thread(&CWorkThread::Run, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void CWorkThread::Stop() {
  Abort();
  Join();
}

void CWorkThread::Join() {
  // A thread cannot join itself, so a Stop from the worker's own hooks returns without waiting.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool CWorkThread::IsAborted() const {
  std::lock_guard lock(abortLock_);
  return aborted_ != 0;
}

int CWorkThread::Abort() {
  std::lock_guard lock(abortLock_);
  aborted_ = 1;
  return 1;
}

void CWorkThread::Run() {
  PostWorkMessage(kStartWork, 0);
  while (!ended_ && !queue_.empty()) {
    auto [code, detail] = queue_.front();
    queue_.pop_front();
    OnWorkMessage(code, detail);
  }
}

void CWorkThread::OnWorkMessage(int code, int detail) {
  if (code == kStartWork) {
    int result = DoWork();
    PostWorkMessage(kWorkEnded,
                    result == 0 ? kFailedOrAborted : kSucceeded + (IsAborted() ? 1 : 0));
  } else if (code == kWorkEnded) {
    outcome_ = detail;
    if (detail == kSucceeded) {
      OnSucceeded();
      exitCode_ = 0;
    } else {
      OnFailed();
      exitCode_ = 1;
    }
    ended_ = true;
  }
}

}  // namespace tnl
