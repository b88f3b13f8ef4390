/*
 * Keeps one identifier counter per proxy kind and moves one proxy record between an INI profile
 * and memory. The record's keys are ListKey names in the caller's current section, and only FTP
 * records carry UserAtSite.
 */
#include "settings/dat_proxy.h"

#include <atomic>

#include "settings/ini_profile.h"

namespace tnl {
namespace {

std::atomic<int> nextHttpProxyId{0};
std::atomic<int> nextFtpProxyId{0};

std::atomic<int>& Counter(ProxyKind kind) {
  // Any kind other than kHttp uses the FTP counter.
  return kind == ProxyKind::kHttp ? nextHttpProxyId : nextFtpProxyId;
}

}  // namespace

// Post-increment on the atomic hands concurrent callers distinct values.
int NextProxyId(ProxyKind kind) { return Counter(kind)++; }

void SetNextProxyId(int value, ProxyKind kind) { Counter(kind) = value; }

void CDatProxy::Load(CIniProfile& profile, int i, ProxyKind kind) {
  profile.Key(ListKey("ID", i)).GetInt(id);
  server = profile.ReadString(ListKey("Server", i), "");
  user = profile.ReadString(ListKey("User", i), "");
  password = profile.ReadString(ListKey("Pass", i), "");
  if (kind == ProxyKind::kFtp) profile.Key(ListKey("UserAtSite", i)).GetInt(userAtSite);
}

void CDatProxy::Save(CIniProfile& profile, int i, ProxyKind kind) const {
  profile.Key(ListKey("ID", i)).PutInt(id);
  profile.Key(ListKey("Server", i)).PutString(server);
  profile.Key(ListKey("User", i)).PutString(user);
  profile.Key(ListKey("Pass", i)).PutString(password);
  if (kind == ProxyKind::kFtp) profile.Key(ListKey("UserAtSite", i)).PutInt(userAtSite);
}

}  // namespace tnl
