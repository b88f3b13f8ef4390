#include "cli/cli.h"

#include <charconv>

#include "platform/app_folder.h"

namespace tnl::cli {

std::string Context::AppFolder() {
  if (!appFolder_) appFolder_ = ApplicationFolder(configDir);
  return *appFolder_;
}

bool Args::NextIsOption() const {
  if (Done() || endOfOptions_) return false;
  const std::string& a = args_[pos_];
  return a.size() > 1 && a[0] == '-';
}

bool Args::Flag(const char* shortName, const char* longName) {
  if (!Done() && !endOfOptions_ && args_[pos_] == "--") {
    endOfOptions_ = true;
    ++pos_;
  }
  if (Done() || endOfOptions_) return false;
  const std::string& a = args_[pos_];
  if ((shortName && a == shortName) || (longName && a == longName)) {
    ++pos_;
    return true;
  }
  return false;
}

bool Args::Option(const char* shortName, const char* longName, std::string& value) {
  if (Done() || endOfOptions_) return false;
  const std::string& a = args_[pos_];
  if (longName) {
    std::string prefix = std::string(longName) + "=";
    if (a.rfind(prefix, 0) == 0) {
      value = a.substr(prefix.size());
      ++pos_;
      return true;
    }
  }
  if ((shortName && a == shortName) || (longName && a == longName)) {
    if (pos_ + 1 >= args_.size()) {
      error_ = a + " needs a value";
      ++pos_;
      return false;
    }
    value = args_[pos_ + 1];
    pos_ += 2;
    return true;
  }
  return false;
}

bool ReadStandardInput(std::string& out) {
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) out.append(buffer, n);
  return !std::ferror(stdin);
}

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "tarnel-cli: %s\n", message.c_str());
  return status;
}

int Fail(const std::string& message) { return Fail(message, kExitUsage); }

std::optional<unsigned> ParseUnsigned(const std::string& text) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace tnl::cli
