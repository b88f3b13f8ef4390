#include "platform/memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace tnl {
namespace {

// The value of a "Name:   123 kB" line of a /proc file, in bytes; nothing when it is missing.
bool ReadKiB(const char* path, const std::string& name, uint64_t& bytes) {
  std::ifstream in(path);
  std::string key;
  uint64_t value = 0;
  std::string unit;
  while (in >> key >> value) {
    std::getline(in, unit);
    if (key == name) {
      bytes = value * 1024;
      return true;
    }
  }
  return false;
}

}  // namespace

uint64_t AvailableMemory() {
  uint64_t available = UINT64_MAX;
  uint64_t memAvailable = 0, swapFree = 0;
  if (ReadKiB("/proc/meminfo", "MemAvailable:", memAvailable)) {
    ReadKiB("/proc/meminfo", "SwapFree:", swapFree);
    available = memAvailable + swapFree;
  }
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    uint64_t used = 0;
    ReadKiB("/proc/self/status", "VmSize:", used);
    const uint64_t cap = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
    available = std::min(available, cap);
  }
  return available;
}

}  // namespace tnl
