// CDatAria2: where Tarnel reaches a download server's remote control, section "Aria2" of
// Tarnel.ini ("RpcUrl", "RpcSecret").
#pragma once

#include <string>

namespace tnl {

class CIniProfile;

inline constexpr char kDefaultAria2RpcUrl[] = "http://127.0.0.1:6800/jsonrpc";

class CDatAria2 {
 public:
  virtual ~CDatAria2() = default;

  void Load(CIniProfile& profile);
  // Writes the section; an empty address or secret is left out.
  void Save(CIniProfile& profile) const;

  // The address to call: the configured one, or the default on this machine.
  std::string RpcUrlOrDefault() const { return rpcUrl.empty() ? kDefaultAria2RpcUrl : rpcUrl; }
  // Makes a random secret when there is none; true when it made one (the file must then be
  // written, or a server started with it could not be called next time).
  bool EnsureSecret();

  std::string rpcUrl;     // empty: not configured, the default address is called
  std::string rpcSecret;  // the token every call carries

  bool operator==(const CDatAria2&) const = default;
};

// 32 hexadecimal digits from the system's random source.
std::string MakeRandomSecret();

}  // namespace tnl
