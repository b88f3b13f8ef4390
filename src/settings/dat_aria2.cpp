/*
 * Reads and writes the Aria2 section of the profile and makes the secret each remote-control call
 * carries, drawn from getrandom with random_device as the fallback.
 */
#include "settings/dat_aria2.h"

#include <sys/random.h>

#include <cstdint>
#include <random>

#include "settings/ini_profile.h"

namespace tnl {

void CDatAria2::Load(CIniProfile& profile) {
  profile.SetSection("Aria2");
  rpcUrl = profile.ReadString("RpcUrl", "");
  rpcSecret = profile.ReadString("RpcSecret", "");
}

void CDatAria2::Save(CIniProfile& profile) const {
  profile.SetSection("Aria2");
  if (!rpcUrl.empty()) profile.WriteString("RpcUrl", rpcUrl);
  if (!rpcSecret.empty()) profile.WriteString("RpcSecret", rpcSecret);
}

bool CDatAria2::EnsureSecret() {
  if (!rpcSecret.empty()) return false;
  rpcSecret = MakeRandomSecret();
  return true;
}

std::string MakeRandomSecret() {
  // Not the process-wide rand(): that one is seeded from the clock and could be guessed.
  unsigned char bytes[16];
  size_t got = 0;
  // getrandom may return fewer bytes than asked; the loop continues where it stopped and gives up
  // on an error or zero.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // On a short read all 16 bytes are redrawn from random_device, not only the missing ones.
  if (got < sizeof bytes) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  static const char kHex[] = "0123456789abcdef";
  std::string secret;
  // Each byte becomes two lowercase hex digits, high nibble first: 0x3F gives "3f".
  for (unsigned char b : bytes) {
    secret += kHex[b >> 4];
    secret += kHex[b & 15];
  }
  return secret;
}

}  // namespace tnl
