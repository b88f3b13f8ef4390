/*
 * Holds one download profile and moves it to and from its INI section through a table that pairs
 * each key with a pointer to an int or string member. Load and Save walk that table in the same
 * order. The default constructor and Reset rebuild the object from its field initialisers, then
 * set the name and the save folder.
 */
#include "settings/dat_dl_setting.h"

#include <unistd.h>

#include <cerrno>
#include <variant>

#include "settings/ini_profile.h"

namespace tnl {
namespace {

// The working directory, however long; empty when it cannot be told (it was removed).
std::string CurrentDirectory() {
  // getcwd fails with ERANGE when the buffer is too small; the buffer doubles from 256 until the
  // path fits, and any other error gives the empty text.
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  // Cut at the null getcwd writes; without this the text would keep the zero padding of the
  // buffer.
  buffer.resize(buffer.find('\0'));
  return buffer;
}

// The stored fields in the order they are written.
struct Field {
  const char* key;
  std::variant<int CDatDLSetting::*, std::string CDatDLSetting::*> member;
};
constexpr Field kFields[] = {
    {"BasicDefault", &CDatDLSetting::basicDefault},
    {"AutoStart", &CDatDLSetting::autoStart},
    {"AutoDelete", &CDatDLSetting::autoDelete},
    {"PriorIndex", &CDatDLSetting::priorIndex},
    {"UseLogin", &CDatDLSetting::useLogin},
    {"LoginUser", &CDatDLSetting::loginUser},
    {"LoginPass", &CDatDLSetting::loginPass},
    {"SaveFolder", &CDatDLSetting::saveFolder},
    {"SaveMethod", &CDatDLSetting::saveMethod},
    {"ReferDefault", &CDatDLSetting::referDefault},
    {"ReferIndex", &CDatDLSetting::referIndex},
    {"UserRefer", &CDatDLSetting::userRefer},
    {"AgentDefault", &CDatDLSetting::agentDefault},
    {"RandomUserAgent", &CDatDLSetting::randomUserAgent},
    {"UserAgent", &CDatDLSetting::userAgent},
    {"UseHttpProxy", &CDatDLSetting::useHttpProxy},
    {"RandomHttpProxy", &CDatDLSetting::randomHttpProxy},
    {"NoUseCache", &CDatDLSetting::noUseCache},
    {"HttpProxyID", &CDatDLSetting::httpProxyID},
    {"UseFtpProxy", &CDatDLSetting::useFtpProxy},
    {"RandomFtpProxy", &CDatDLSetting::randomFtpProxy},
    {"UsePASV", &CDatDLSetting::usePASV},
    {"FtpProxyID", &CDatDLSetting::ftpProxyID},
};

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

bool CDatDLSetting::Load(CIniProfile& profile, const std::string& sectionName) {
  name = sectionName;
  profile.SetSection(name);
  for (const Field& f : kFields) {
    // Int members are passed by reference to GetInt; string members are assigned ReadString's
    // result with an empty default.
    if (auto m = std::get_if<int CDatDLSetting::*>(&f.member)) {
      profile.Key(f.key).GetInt(this->**m);
    } else {
      this->*std::get<std::string CDatDLSetting::*>(f.member) = profile.ReadString(f.key, "");
    }
  }
  return true;
}

bool CDatDLSetting::Save(CIniProfile& profile) const {
  profile.SetSection(name);
  for (const Field& f : kFields) {
    if (auto m = std::get_if<int CDatDLSetting::*>(&f.member)) {
      profile.Key(f.key).PutInt(this->**m);
    } else {
      profile.Key(f.key).PutString(this->*std::get<std::string CDatDLSetting::*>(f.member));
    }
  }
  return true;
}

}  // namespace tnl
