// CDatDLSetting: one download-setting profile, the per-item attributes an adapter applies to
// every URL it hands over. Stored in dlset.ini, one section per profile, named by the profile.
#pragma once

#include <string>

namespace tnl {

class CIniProfile;

class CDatDLSetting {
 public:
  // Reset values with the empty name: the profile editor asks for a name.
  CDatDLSetting();
  virtual ~CDatDLSetting() = default;

  // The defaults: name "Default", the current directory as save folder, referer mode 4, the
  // manager's defaults for the basics, the referer and the user agent, auto start and delete on.
  void Reset();

  // Reads the section called name; a missing key reads as 0 or empty, not as its Reset value.
  bool Load(CIniProfile& profile, const std::string& sectionName);
  // Writes the 23 keys into the section called name.
  bool Save(CIniProfile& profile) const;

  std::string name;
  int basicDefault = 1;  // 1: the manager's defaults hold for start, delete, priority and login
  int autoStart = 1;
  int autoDelete = 1;
  int priorIndex = 0;  // 0 = the manager's default, 1 (high) … 9 (low), 10 = do not download
  int useLogin = 0;
  std::string loginUser;
  std::string loginPass;
  std::string saveFolder;
  int saveMethod = 0;    // 0 default, 1 as given, 2 date, 3 extension, 4 server, 5 structure,
                         // 6 first dir, 7 last dir, 8 server + first dir, 9 server + last dir
  int referDefault = 1;  // 1: no referer is set
  int referIndex = 4;    // 0 none, 1 server/index.html, 2 home/index.html,
                         // 3 directory/index.html, 4 the URL itself, 5 userRefer
  std::string userRefer;
  int agentDefault = 1;  // 1: no user agent is set
  int randomUserAgent = 0;
  std::string userAgent;
  int useHttpProxy = 0;
  int randomHttpProxy = 0;
  int noUseCache = 0;
  int httpProxyID = 0;  // position in the HTTP proxy list; -1 = none
  int useFtpProxy = 0;
  int randomFtpProxy = 0;
  int usePASV = 0;
  int ftpProxyID = 0;  // position in the FTP proxy list; -1 = none

  bool operator==(const CDatDLSetting&) const = default;

 private:
  // Every field at its initialiser above.
  struct Bare {};
  explicit CDatDLSetting(Bare) {}
};

}  // namespace tnl
