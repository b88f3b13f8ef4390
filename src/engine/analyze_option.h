// TnlAnalyzeOption: the caller's choices for one analysis.
#pragma once

#include <cstdint>

namespace tnl {

struct TnlAnalyzeOption {
  uint8_t expandAliases = 1;  // look aliases up in the text
  uint8_t autoRar = 0;        // add the ".rar" address after a ".r00" series
  uint8_t forceExpand = 0;    // hyphen-like separators split two addresses even without spaces
  uint8_t splitMode = 0;      // analyse only the first address and return its four split parts
  uint32_t firstNumber = 1;   // non-zero: a guessed digit sequence starts at "1", zero: at "0"

  void EnableAliases() { expandAliases = 1; }
  void DisableAliases() { expandAliases = 0; }
};

}  // namespace tnl
