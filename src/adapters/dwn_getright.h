// CDwnGetRight: hands the list to GetRight by starting it with "/RESUMEDLG" and then with the
// path of a .grx list file.
#pragma once

#include "adapters/dwn_base.h"

namespace tnl {

class CDwnGetRight : public CDwnBase {
 public:
  explicit CDwnGetRight(const SystemServices& services);

  bool RegisterList(const TnlStringArray& list) override;
  bool Detect() override;
  bool IsRunning() override;
  std::string FormatList(const TnlStringArray& list) override;
};

}  // namespace tnl
