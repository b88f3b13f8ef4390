// Splitting a command line: any bytes give at least the program name, and every byte of the
// arguments comes from one byte of the line (quotes and escapes only ever shrink it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/process.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  auto args = tnl::SplitCommandLine(line);
  if (args.empty()) std::abort();
  size_t total = 0;
  for (const auto& a : args) total += a.size();
  if (total > size) std::abort();
  return 0;
}
