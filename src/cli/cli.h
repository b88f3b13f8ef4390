// Shared pieces of tarnel-cli: the context every command runs in and its argument reader.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tnl::cli {

// Exit status for bad usage, an unreadable file and other errors the user must fix.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutput = 1;  // output could not be written

struct Context {
  std::optional<std::string> configDir;  // --config-dir, in place of the application folder
  // The application folder (resolved on first use, created when missing).
  std::string AppFolder();

 private:
  std::optional<std::string> appFolder_;
};

// Reads a command's arguments in order. Options may come in any order; "--" ends them.
class Args {
 public:
  explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}
  bool Done() const { return pos_ >= args_.size(); }
  // True and consumed when the next argument is one of the names.
  bool Flag(const char* shortName, const char* longName);
  // True when the next argument is one of the names; its value (the following argument, or the
  // text after '=' in "--name=value") goes to value. A missing value is an error (see Error()).
  bool Option(const char* shortName, const char* longName, std::string& value);
  // The next argument as a positional one; options after "--" are positional too.
  std::string Next() { return args_[pos_++]; }
  bool NextIsOption() const;
  const std::string& Peek() const { return args_[pos_]; }
  const std::string& Error() const { return error_; }

 private:
  std::vector<std::string> args_;
  size_t pos_ = 0;
  bool endOfOptions_ = false;
  std::string error_;
};

int RunExpand(Context& context, Args& args);
int RunSplit(Context& context, Args& args);

// Prints "tarnel-cli: message" on standard error and returns status (kExitUsage by default).
int Fail(const std::string& message, int status);
int Fail(const std::string& message);

// The commands, each in its own <name>_command.cpp.
int RunConvert(Context& context, Args& args);
int RunSettings(Context& context, Args& args);
int RunExport(Context& context, Args& args);

// Appends all of standard input to out; false on a read error (errno tells why).
bool ReadStandardInput(std::string& out);

// Parses a non-negative decimal number that fits 32 bits.
std::optional<unsigned> ParseUnsigned(const std::string& text);

}  // namespace tnl::cli
