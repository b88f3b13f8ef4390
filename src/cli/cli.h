// Shared pieces of tarnel-cli: the context every command runs in, its argument reader, the
// command table's record and the exit statuses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tnl {
class TnlAliasTable;
}

namespace tnl::cli {

inline constexpr int kExitOutput = 1;  // output could not be written
// Bad usage, an unreadable file and other errors the user must fix.
inline constexpr int kExitUsage = 2;

struct Context {
  std::optional<std::string> configDir;  // --config-dir, in place of the application folder
  // The application folder, created when missing (for those that write into it).
  std::string AppFolder();
  // The application folder as it would be, never created (for those that only read it).
  std::string AppFolderToRead() const;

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
  // Whether "--help" comes before the end of the options.
  bool AsksForHelp() const;

 private:
  std::vector<std::string> args_;
  size_t pos_ = 0;
  bool endOfOptions_ = false;
  std::string error_;
};

// One command of tarnel-cli: its name, its usage text (for --help) and what runs it. Each
// command lives in its own <name>_command.cpp and is listed in main.cpp.
struct Command {
  const char* name;
  const char* usage;
  int (*run)(Context&, Args&);
};

extern const Command kConvertCommand;
extern const Command kExpandCommand;
extern const Command kExportCommand;
extern const Command kSendCommand;
extern const Command kSettingsCommand;
extern const Command kSplitCommand;

// Prints "tarnel-cli: message" on standard error and returns status.
int Fail(const std::string& message, int status = kExitUsage);

// Writes text to standard output, then flushes it; on failure says why and answers kExitOutput,
// else 0.
int WriteStandardOutput(std::string_view text);

// The system's reason for errno value error, as a message ends.
std::string Reason(int error);

// Loads Alias.txt of the application folder when there is one. One that exists but cannot be
// read (a folder, a FIFO, no permission) is reported, never waited on, and defines no alias.
void LoadDefaultAliases(const std::string& appFolder, TnlAliasTable& aliases);

// Parses a non-negative decimal number that fits 32 bits.
std::optional<unsigned> ParseUnsigned(const std::string& text);

// Reads --first-number: 0 or 1; anything else is bad usage (error says why).
std::optional<unsigned> ParseFirstNumber(const std::string& text, std::string& error);

// An extension list as the user may type it ("jpg png", "*.jpg, .png", "jpg;png") in the form of
// the filter records: "jpg;png".
std::string NormalizeExtensions(std::string_view text);

}  // namespace tnl::cli
