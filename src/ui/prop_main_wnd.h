// The options sheet's page "メインウィンドウ": start position of the main window, what happens to
// sent items, what is remembered, the button look and the external user-agent file.
#pragma once

#include "settings/dat_tarnel.h"
#include "ui/property_sheet.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tnl::ui {

class CPropMainWnd : public SheetPage {
  Q_OBJECT
 public:
  // Edits options, the sheet's copy.
  CPropMainWnd(CDatTarnel& options, QWidget* parent = nullptr);

  bool Leave() override;

  QButtonGroup* positionGroup;
  QCheckBox* deleteSentItem;
  QCheckBox* clearAfterSendAll;
  QCheckBox* rememberLastTab;
  QCheckBox* rememberLastSetting;
  QCheckBox* rememberLastFilter;
  QCheckBox* flatButton;
  QCheckBox* useExternUserAgentFile;
  QLineEdit* userAgentFile;
  QPushButton* browse;

 private:
  void UpdateEnabled();
  void Browse();

  CDatTarnel& options_;
};

}  // namespace tnl::ui
