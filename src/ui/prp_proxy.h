// The profile sheet's page "Proxy設定": whether and which HTTP and FTP proxy the items use, chosen
// from the sheet's copies of the proxy lists, which the page can edit.
#pragma once

#include "settings/dat_dl_setting.h"
#include "settings/dat_list.h"
#include "settings/dat_proxy.h"
#include "ui/property_sheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tnl::ui {

// "プロクシリストが選択されていません"
QString NoProxySelectedMessage();

class CPrpProxy : public SheetPage {
  Q_OBJECT
 public:
  CPrpProxy(CDatDLSetting& profile, CDatList<CDatProxy>& httpProxies,
            CDatList<CDatProxy>& ftpProxies, QWidget* parent = nullptr);

  // Refuses (with the message) while a ticked group has no proxy chosen.
  bool Leave() override;

  // One group's controls.
  struct Group {
    QCheckBox* use;
    QCheckBox* random;
    QLabel* label;
    QComboBox* proxy;  // item data: the proxy's identifier
    QCheckBox* option;  // HTTP: no cache; FTP: PASV
    QPushButton* edit;
  };
  Group http;
  Group ftp;

 private:
  Group MakeGroup(QWidget* box, ProxyKind kind);
  void UpdateEnabled();
  // Lists the servers of kind and selects the entry with id (none when it is not there).
  void Fill(ProxyKind kind, int id);
  void Edit(ProxyKind kind);
  // The identifier chosen in the group, or nullopt.
  static std::optional<int> Chosen(const Group& group);

  CDatDLSetting& profile_;
  CDatList<CDatProxy>& httpProxies_;
  CDatList<CDatProxy>& ftpProxies_;
};

}  // namespace tnl::ui
