// CDwnIrvine: hands the list to Irvine through its automation object "Irvine.Api": selects the
// queue folder named after the download setting, sends the setting's options to it and has
// Irvine import an .irv list file.
#pragma once

#include <cstdint>

#include "adapters/dwn_base.h"

namespace tnl {

class CDwnIrvine : public CDwnBase {
 public:
  explicit CDwnIrvine(const SystemServices& services);

  bool RegisterList(const TnlStringArray& list) override;
  bool Detect() override;
  bool IsRunning() override;
  std::string FormatList(const TnlStringArray& list) override;

  // The interface version number of the Irvine a send is writing for (0 otherwise, as for a
  // save): "mms://" items are kept from 1001 on.
  std::uint32_t apiVersion = 0;
};

// Irvine's version text "a.b" as a times 1000 plus b; a part that is not a number reads as 0,
// a missing second part too.
std::uint32_t IrvineVersionNumber(const std::string& text);

// The text Irvine takes for a priority 1–10; nullptr for 0 and values outside the table.
const char* IrvinePriorityText(int priorIndex);

}  // namespace tnl
