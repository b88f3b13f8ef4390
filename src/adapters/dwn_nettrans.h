// CDwnNetTrans: hands the URLs to Net Transport in the arrays of one call of its browser-helper
// automation object "NTIEHelper.NTIEAddUrl". Its list files are plain lists.
#pragma once

#include "adapters/dwn_base.h"

namespace tnl {

class CDwnNetTrans : public CDwnBase {
 public:
  explicit CDwnNetTrans(const SystemServices& services);

  bool RegisterList(const TnlStringArray& list) override;
  bool Detect() override;
};

}  // namespace tnl
