#include "settings/dat_proxy.h"

#include <atomic>

namespace tnl {
namespace {

std::atomic<int> nextHttpProxyId{0};
std::atomic<int> nextFtpProxyId{0};

std::atomic<int>& Counter(ProxyKind kind) {
  return kind == ProxyKind::kHttp ? nextHttpProxyId : nextFtpProxyId;
}

}  // namespace

int NextProxyId(ProxyKind kind) { return Counter(kind)++; }

void SetNextProxyId(int value, ProxyKind kind) { Counter(kind) = value; }

}  // namespace tnl
