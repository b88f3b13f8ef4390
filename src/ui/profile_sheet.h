// The profile sheet "DL設定": one download-setting profile on the pages "DL基本設定", "保存設定",
// "Referer/User-Agent" and "Proxy設定", with copies of the extension-to-folder list and the proxy
// lists. OK writes the profile and the lists back; Cancel changes nothing.
#pragma once

#include "settings/dat_dl_setting.h"
#include "settings/dat_extension.h"
#include "settings/dat_list.h"
#include "settings/dat_proxy.h"
#include "ui/property_sheet.h"

namespace tnl {
class Settings;
}

namespace tnl::ui {

class CPrpBasic;
class CPrpSave;
class CPrpRefer;
class CPrpProxy;

class CProfileSheet : public PropertySheet {
  Q_OBJECT
 public:
  // settings: the lists the pages offer, and where they go back on OK.
  CProfileSheet(CDatDLSetting& profile, Settings& settings, QWidget* parent = nullptr);

  CPrpBasic* basicPage;
  CPrpSave* savePage;
  CPrpRefer* referPage;
  CPrpProxy* proxyPage;

 protected:
  void Commit() override;

 private:
  CDatDLSetting& profile_;
  Settings& settings_;
  CDatDLSetting copy_;
  CDatList<CDatExtension> extensionFolders_;
  CDatList<CDatProxy> httpProxies_;
  CDatList<CDatProxy> ftpProxies_;
};

// Shows the sheet on profile; true after OK.
bool ShowProfileSheet(CDatDLSetting& profile, Settings& settings, QWidget* parent);

}  // namespace tnl::ui
