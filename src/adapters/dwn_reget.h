// CDwnReGet: hands the list to ReGet by starting it with "-Add" and a .wrg list file.
#pragma once

#include "adapters/dwn_base.h"

namespace tnl {

class CDwnReGet : public CDwnBase {
 public:
  explicit CDwnReGet(const SystemServices& services);

  bool RegisterList(const TnlStringArray& list) override;
  bool Detect() override;
  bool IsRunning() override;
  std::string FormatList(const TnlStringArray& list) override;
};

}  // namespace tnl
