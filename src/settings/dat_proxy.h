// CDatProxy: one entry of the HTTP or the FTP proxy list, and the two identifier counters.
#pragma once

#include <string>

namespace tnl {

class CIniProfile;

enum class ProxyKind { kHttp, kFtp };

class CDatProxy {
 public:
  virtual ~CDatProxy() = default;

  std::string server;  // address with optional port
  std::string user;
  std::string password;  // stored as plain text, as the download managers need it
  int id = 0;            // identifier that download-setting profiles refer to
  int userAtSite = 0;    // FTP entries: 1 = a USER@SITE proxy, 0 = an HTTP-type FTP proxy

  // Record i of the current list section: "ID_i", "Server_i", "User_i", "Pass_i" and, for FTP
  // entries, "UserAtSite_i".
  void Load(CIniProfile& profile, int i, ProxyKind kind);
  void Save(CIniProfile& profile, int i, ProxyKind kind) const;

  bool operator==(const CDatProxy&) const = default;
};

// The counter of `kind`: answers its value and then increments it. New entries take their id so.
int NextProxyId(ProxyKind kind);
void SetNextProxyId(int value, ProxyKind kind);

}  // namespace tnl
