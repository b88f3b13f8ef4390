/*
 * Resolves the application folder in this order: an explicit override, then the executable's own
 * folder when it holds Tarnel.ini, then a tarnel folder under the XDG configuration base, which is
 * created on request.
 */
#include "platform/app_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tnl {
namespace {

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string CreatedOrEmpty(const std::string& folder, bool create) {
  if (!create) return WithoutTrailingSlash(folder);
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Success is judged by the folder existing afterwards rather than by create_directories, so a
  // folder that was already there also passes.
  if (!fs::is_directory(folder, ec)) return {};
  return WithoutTrailingSlash(folder);
}

}  // namespace

std::string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return WithoutTrailingSlash(exe.parent_path().string());
}

std::string ApplicationFolder(const std::optional<std::string>& override, bool create) {
  if (override) return CreatedOrEmpty(*override, create);
  std::string exeFolder = ExecutableFolder();
  std::error_code ec;
  if (fs::is_regular_file(exeFolder + "/Tarnel.ini", ec)) return exeFolder;
  std::string base;
  // XDG_CONFIG_HOME counts only when it is an absolute path; a relative or empty value falls
  // through to HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    return exeFolder;
  }
  return CreatedOrEmpty(base + "/tarnel", create);
}

}  // namespace tnl
