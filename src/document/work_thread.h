// A piece of work on its own thread, with a cooperative abort and an outcome.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace tnl {

// The thread posts itself a start message, runs DoWork, posts itself the end message with the
// outcome, calls OnSucceeded or OnFailed and ends. The object does not delete itself: its owner
// keeps it and can wait for the end (Stop, Join) through it.
//
// A subclass whose work uses its own members must call Stop() in its destructor, so the thread
// has ended before those members go.
class CWorkThread {
 public:
  static constexpr int kWorkMessage = 0x819C;
  // Codes of the work message.
  static constexpr int kStartWork = 1;
  static constexpr int kWorkEnded = 2;
  // Outcomes carried by kWorkEnded.
  static constexpr int kSucceeded = 11;
  static constexpr int kFailedOrAborted = 12;

  CWorkThread() = default;
  CWorkThread(const CWorkThread&) = delete;
  CWorkThread& operator=(const CWorkThread&) = delete;
  virtual ~CWorkThread();

  // Starts the thread. False when it has been started before or no thread could be made.
  bool Start();
  // Abort, then wait without a time limit until the thread has ended.
  void Stop();
  // Waits until the thread has ended (returns at once when it never started).
  void Join();

  // 11 or 12 once the end message has been handled; 0 before.
  int Outcome() const { return outcome_.load(); }
  // The thread's exit code: 0 after success, 1 after failure or abort; -1 before the end.
  int ExitCode() const { return exitCode_.load(); }

  virtual bool IsAborted() const;
  virtual int Abort();

 protected:
  // The work; non-zero means success. This version succeeds at once.
  virtual int DoWork() { return 1; }
  // Called on the worker thread after a successful run that was not aborted.
  virtual int OnSucceeded() { return 1; }
  // Called on the worker thread after a failed or aborted run.
  virtual int OnFailed() { return 1; }
  // Handles a message of the thread's own queue; codes other than 1 and 2 are ignored.
  virtual void OnWorkMessage(int code, int detail);

 private:
  void Run();
  void PostWorkMessage(int code, int detail) { queue_.emplace_back(code, detail); }

  mutable std::mutex abortLock_;
  int aborted_ = 0;
  std::thread thread_;
  // The thread's own message queue: only the worker thread touches it.
  std::deque<std::pair<int, int>> queue_;
  bool ended_ = false;
  std::atomic<int> outcome_{0};
  std::atomic<int> exitCode_{-1};
};

}  // namespace tnl
