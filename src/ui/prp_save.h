// The profile sheet's page "保存設定": the save folder, the save method, and the extension-to-folder
// list that the sheet keeps a copy of.
#pragma once

#include "settings/dat_dl_setting.h"
#include "settings/dat_extension.h"
#include "settings/dat_list.h"
#include "ui/property_sheet.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace tnl::ui {

// The save-method choices, index = stored value.
QStringList SaveMethodTexts();

class CPrpSave : public SheetPage {
  Q_OBJECT
 public:
  // extensionFolders: the sheet's copy, replaced when its editor closes with OK.
  CPrpSave(CDatDLSetting& profile, CDatList<CDatExtension>& extensionFolders,
           QWidget* parent = nullptr);

  bool Leave() override;

  QLineEdit* folder;
  QPushButton* browse;
  QButtonGroup* method;
  QPushButton* extensions;

 private:
  void Browse();
  void EditExtensions();

  CDatDLSetting& profile_;
  CDatList<CDatExtension>& extensionFolders_;
};

}  // namespace tnl::ui
