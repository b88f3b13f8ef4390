#include "settings/dat_dl_setting.h"

#include <unistd.h>

#include <cerrno>

namespace tnl {
namespace {

// The working directory, however long; empty when it cannot be told (it was removed).
std::string CurrentDirectory() {
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

}  // namespace

CDatDLSetting::CDatDLSetting() {
  Reset();
  name.clear();
}

void CDatDLSetting::Reset() {
  *this = CDatDLSetting(Bare{});
  name = "Default";
  saveFolder = CurrentDirectory();
}

}  // namespace tnl
