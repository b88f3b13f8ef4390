// The options sheet "Tarnelの設定" (F2): pages "メインウィンドウ" and "ドロップウィンドウ" over a copy
// of the application options, written back only on OK.
#pragma once

#include "settings/dat_tarnel.h"
#include "ui/property_sheet.h"

namespace tnl {
class CTarnelDoc;
}

namespace tnl::ui {

class CPropMainWnd;
class CPropDropWnd;

class COptionsSheet : public PropertySheet {
  Q_OBJECT
 public:
  COptionsSheet(CDatTarnel& options, bool translucency, QWidget* parent = nullptr);

  CPropMainWnd* mainPage;
  CPropDropWnd* dropPage;

 protected:
  void Commit() override;

 private:
  CDatTarnel& options_;
  CDatTarnel copy_;
};

// Shows the options sheet on the document's options; after OK the user agents are read afresh
// (the file or its use may have changed) and true is answered: the frame then applies the rest.
bool ShowOptionsSheet(CTarnelDoc& doc, QWidget* parent);

}  // namespace tnl::ui
