// The alias-file watch: watches the application folder and asks the main window to reload the
// alias file whenever a file in it is written.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "document/work_thread.h"
#include "platform/sleeper.h"

namespace tnl {

class CWatchThread final : public CWorkThread {
 public:
  // The main window's command that reloads the alias file.
  static constexpr int kReloadAliasesCommand = 32820;
  static constexpr std::chrono::milliseconds kWaitLimit{300};
  static constexpr std::chrono::milliseconds kPause{100};

  // Receives the command on the watch thread; the desktop program posts it to its main window.
  using CommandTarget = std::function<void(int command)>;

  // `sleeper` makes the pause between waits (a real one when null); it must outlive the thread.
  CWatchThread(std::string watchFolder, CommandTarget targetWnd, Sleeper* sleeper = nullptr);
  ~CWatchThread() override { Stop(); }

 protected:
  // Watches until aborted (answers 1); answers 0 at once when the folder cannot be watched.
  int DoWork() override;

 private:
  std::string watchFolder_;
  CommandTarget targetWnd_;
  Sleeper* sleeper_;
};

}  // namespace tnl
