/*
 * Helpers the tarnel-cli commands share. Context resolves the application folder, and Args reads
 * arguments with a cursor. Flag is the only method that consumes "--". After it, Flag and Option
 * answer false and NextIsOption answers false, so everything left is taken with Next as
 * positional. The rest print errors, write output and parse numbers and extension lists.
 */
#include "cli/cli.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/alias_table.h"
#include "platform/app_folder.h"

namespace tnl::cli {

std::string Context::AppFolder() {
  // The first call creates the folder and caches its path; later calls return the cached path
  // without calling ApplicationFolder again.
  if (!appFolder_) appFolder_ = ApplicationFolder(configDir, /*create=*/true);
  return *appFolder_;
}

// Not cached: each call resolves the folder anew without creating it.
std::string Context::AppFolderToRead() const {
  return ApplicationFolder(configDir, /*create=*/false);
}

bool Args::NextIsOption() const {
  if (Done() || endOfOptions_) return false;
  const std::string& a = args_[pos_];
  // A lone "-" is positional, not an option.
  return a.size() > 1 && a[0] == '-';
}

bool Args::AsksForHelp() const {
  // Looks ahead without moving the cursor, and stops at "--" because anything after it is
  // positional.
  for (size_t i = pos_; i < args_.size() && args_[i] != "--"; ++i) {
    if (args_[i] == "--help") return true;
  }
  return false;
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
    // rfind at position 0 is a prefix test. "--to=half" gives "half"; "--to=" gives an empty
    // value, which is accepted.
    if (a.rfind(prefix, 0) == 0) {
      value = a.substr(prefix.size());
      ++pos_;
      return true;
    }
  }
  if ((shortName && a == shortName) || (longName && a == longName)) {
    // The name is consumed and the error kept, so the caller must check Error() when Option
    // answers false.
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

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "tarnel-cli: %s\n", message.c_str());
  return status;
}

std::string Reason(int error) { return std::strerror(error); }

int WriteStandardOutput(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    // Retries calls interrupted by a signal, and loops over partial writes by dropping the written
    // prefix. A write of zero bytes is reported as EIO.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot write standard output: " + Reason(n < 0 ? errno : EIO), kExitOutput);
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

void LoadDefaultAliases(const std::string& appFolder, TnlAliasTable& aliases) {
  if (appFolder.empty()) return;
  const std::string path = appFolder + "/Alias.txt";
  std::string error;
  // Stays silent when the file is missing (the error equals ENOENT's reason) or when it loads but
  // defines nothing (empty error). Fail's status is dropped: loading goes on without aliases.
  if (!aliases.LoadAliases(path, &error) && !error.empty() && error != Reason(ENOENT)) {
    Fail("cannot read " + path + ": " + error + " (no aliases are used)");
  }
}

std::optional<unsigned> ParseUnsigned(const std::string& text) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text such as "12x". from_chars rejects signs, leading blanks
  // and values too large for unsigned.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<unsigned> ParseFirstNumber(const std::string& text, std::string& error) {
  const std::optional<unsigned> n = ParseUnsigned(text);
  if (!n || *n > 1) {
    error = "--first-number takes 0 or 1, not '" + text + "'";
    return std::nullopt;
  }
  return n;
}

std::string NormalizeExtensions(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    // Items end at ';', ',', blank or tab, and runs of separators give empty items that are
    // skipped. Example: "*.jpg, .png" gives "*.jpg", which loses '*' then '.', then an empty item,
    // then ".png", for "jpg;png".
    const size_t end = std::min(text.find_first_of(";, \t", pos), text.size());
    std::string_view item = text.substr(pos, end - pos);
    pos = end + 1;
    if (item.starts_with("*")) item.remove_prefix(1);
    if (item.starts_with(".")) item.remove_prefix(1);
    if (item.empty()) continue;
    if (!out.empty()) out += ';';
    out += item;
  }
  return out;
}

}  // namespace tnl::cli
