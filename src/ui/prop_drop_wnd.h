// The options sheet's page "ドロップウィンドウ": whether the drop window shows at start, its place,
// whether it stays on top and how translucent it is.
#pragma once

#include "settings/dat_tarnel.h"
#include "ui/property_sheet.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace tnl::ui {

// Whether the window system in use can make a top-level window translucent (X11 can, through
// the compositor; Wayland and the offscreen platform cannot).
bool WindowsCanBeTranslucent();

class CPropDropWnd : public SheetPage {
  Q_OBJECT
 public:
  // Edits options, the sheet's copy. Without translucency the transparency controls are
  // disabled and leaving the page stores them as off.
  CPropDropWnd(CDatTarnel& options, bool translucency, QWidget* parent = nullptr);

  bool Leave() override;

  QCheckBox* showDropWin;
  QCheckBox* hideMainOnShowDrop;
  QCheckBox* foregroundDropWnd;
  QButtonGroup* positionGroup;
  QCheckBox* transparentDropWnd;
  QLabel* alphaLabel;
  QLineEdit* transparency;

 private:
  void UpdateEnabled();

  CDatTarnel& options_;
  bool translucency_;
};

}  // namespace tnl::ui
