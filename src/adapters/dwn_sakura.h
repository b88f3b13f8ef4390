// CDwnSakura: hands the URLs to DC Sakura ("DCさくら") in one text argument of its automation
// object "Sakura.LovelyAPI"; its list files (.SaList) hold one '|'-separated record per URL.
#pragma once

#include "adapters/dwn_base.h"

namespace tnl {

class CDwnSakura : public CDwnBase {
 public:
  explicit CDwnSakura(const SystemServices& services);

  bool RegisterList(const TnlStringArray& list) override;
  bool Detect() override;
  std::string FormatList(const TnlStringArray& list) override;

  // The record of one item: 51 '|'-separated fields ending in a line feed, with four "%s"
  // places (URL, save path, status text, referer) and "%%" for a percent sign.
  std::string lineTemplate;
};

}  // namespace tnl
