// The profile sheet's page "DL基本設定": the profile's name and the item basics (start, queue,
// priority, log-in), which the manager's defaults can stand in for.
#pragma once

#include "settings/dat_dl_setting.h"
#include "ui/property_sheet.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tnl::ui {

// The priority choices, index = stored value: "Default", "1(High)", "2" … "8", "9(Low)", "DLしない".
QStringList PriorityTexts();

class CPrpBasic : public SheetPage {
  Q_OBJECT
 public:
  CPrpBasic(CDatDLSetting& profile, QWidget* parent = nullptr);

  bool Leave() override;
  // Whether the name, trimmed, is not empty: only then can the sheet be closed with OK.
  bool NameGiven() const;

  QLineEdit* name;
  QCheckBox* useDefault;
  QCheckBox* autoStart;
  QCheckBox* autoDelete;
  QLabel* priorityLabel;
  QComboBox* priority;
  QCheckBox* useLogin;
  QLabel* userLabel;
  QLineEdit* user;
  QLabel* passwordLabel;
  QLineEdit* password;

 signals:
  void NameGivenChanged(bool given);

 private:
  void UpdateEnabled();

  CDatDLSetting& profile_;
};

}  // namespace tnl::ui
