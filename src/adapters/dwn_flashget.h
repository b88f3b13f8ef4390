// CDwnFlashGet: hands the URLs to FlashGet in one array argument of its browser-integration
// automation object "JetCar.Netscape"; which call and which URLs depend on FlashGet's version.
#pragma once

#include <cstdint>

#include "adapters/dwn_base.h"

namespace tnl {

class CDwnFlashGet : public CDwnBase {
 public:
  explicit CDwnFlashGet(const SystemServices& services);

  bool RegisterList(const TnlStringArray& list) override;
  bool Detect() override;
  std::string FormatList(const TnlStringArray& list) override;

  // Whether this FlashGet takes the item: "rtsp://" from version 1600, "mms://" from 1500.
  bool Passes(const std::string& item) const;

  // p1*1000 + p2*100 + p3*10 + p4 of the executable's file version; 0 when unknown.
  std::uint32_t version = 0;
};

}  // namespace tnl
