// The profile sheet's page "Referer/User-Agent": which referer and which user agent the items get.
#pragma once

#include <string>

#include "settings/dat_dl_setting.h"
#include "settings/dat_list.h"
#include "ui/property_sheet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tnl::ui {

class CPrpRefer : public SheetPage {
  Q_OBJECT
 public:
  // userAgents: the list the drop-down offers (the built-in or the external one).
  CPrpRefer(CDatDLSetting& profile, const CDatList<std::string>& userAgents,
            QWidget* parent = nullptr);

  bool Leave() override;

  QCheckBox* referDefault;
  QButtonGroup* referKind;
  QLineEdit* userRefer;
  QCheckBox* agentDefault;
  QComboBox* userAgent;
  QCheckBox* randomAgent;

 private:
  void UpdateEnabled();

  CDatDLSetting& profile_;
};

}  // namespace tnl::ui
