// Starting the download managers and the user's list program.
//
// The adapters build a Windows-style command line (the quoted program path, a blank, the argument
// text). It is split into arguments as a Windows program's C runtime would split it and started
// without a shell.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tnl {

// The command line the adapters start: a double quote, exePath, a double quote, one blank and
// the argument text (so a start without arguments ends in a blank).
std::string BuildCommandLine(const std::string& exePath, const std::string& argumentText);

// Splits a command line as the Windows C runtime does. The first argument (the program) ends at
// the first blank or tab outside double quotes; its quotes are removed and backslashes are
// literal. In every later argument blanks and tabs separate outside quotes, a double quote
// toggles quoting and is removed, "" inside quotes is one literal quote, 2n backslashes before a
// quote give n backslashes and 2n+1 give n backslashes and a literal quote; other backslashes
// are literal.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts the command line, detached, and waits until the program is ready for its input (see
  // the implementation). False when the program cannot be started.
  virtual bool Launch(const std::string& commandLine) = 0;
};

// Starts programs with posix_spawn: no shell, its own session, none of our descriptors (standard
// input, output and error are /dev/null, so a program that outlives us holds no pipe of a caller
// of ours open). When arguments after the program name
// existing regular files (the list file handed over), Launch returns once the program has opened
// one of them, has ended, or idleTimeout has passed; a program given no file returns once it has
// started. The child is reaped in the background, so it leaves no zombie however long it runs.
class LinuxProcessLauncher : public ProcessLauncher {
 public:
  explicit LinuxProcessLauncher(std::chrono::milliseconds idleTimeout = kInputIdleTimeout)
      : idleTimeout_(idleTimeout) {}
  bool Launch(const std::string& commandLine) override;

  static constexpr std::chrono::milliseconds kInputIdleTimeout{5000};

 private:
  std::chrono::milliseconds idleTimeout_;
};

}  // namespace tnl
