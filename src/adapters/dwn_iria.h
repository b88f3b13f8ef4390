// CDwnIria: hands the list to Iria as an .iri list file imported through Iria's automation
// object "Iria.IriaOLE".
#pragma once

#include "adapters/dwn_base.h"

namespace tnl {

class CDwnIria : public CDwnBase {
 public:
  explicit CDwnIria(const SystemServices& services);

  bool RegisterList(const TnlStringArray& list) override;
  bool Detect() override;
  bool IsRunning() override;
  std::string FormatList(const TnlStringArray& list) override;
};

}  // namespace tnl
