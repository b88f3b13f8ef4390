// The download-setting list "DL設定" (F3): choose a profile to see its settings, edit it in the
// profile sheet, remove it, or add a new one. Unlike the other editors it changes the profiles
// of the settings directly.
#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "settings/dat_dl_setting.h"
#include "settings/dat_list.h"
#include "settings/dat_proxy.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace tnl {
class Settings;
}

namespace tnl::ui {

// One row of the details list: the label (only on the first row of a group) and the value.
using DetailRow = std::pair<std::string, std::string>;

// The details list of a profile, group by group with an empty row between groups; the proxies
// are looked up by identifier in the lists.
std::vector<DetailRow> ProfileDetailRows(const CDatDLSetting& profile,
                                         const CDatList<CDatProxy>& httpProxies,
                                         const CDatList<CDatProxy>& ftpProxies);

class CDlSettingListDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CDlSettingListDlg(Settings& settings, QWidget* parent = nullptr);

  QComboBox* names;
  QPushButton* edit;
  QPushButton* remove;
  QPushButton* add;
  QTreeWidget* details;

 private:
  void Refill(int chosen);
  void ShowDetails();
  void Edit();
  void Remove();
  void Add();

  Settings& settings_;
};

// Shows the list on the profiles of settings; the caller refills the main view afterwards.
void ShowDlSettingListDialog(Settings& settings, QWidget* parent);

}  // namespace tnl::ui
