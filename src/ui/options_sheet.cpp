/*
 * Builds the options sheet over copy_, a copy of the application options, so both pages edit only
 * that copy. Commit copies just the two pages' parts back. ShowOptionsSheet runs the sheet modally
 * and reloads the user agents after OK.
 */
#include "ui/options_sheet.h"

#include "document/tarnel_doc.h"
#include "ui/modal_guard.h"
#include "ui/prop_drop_wnd.h"
#include "ui/prop_main_wnd.h"

namespace tnl::ui {

COptionsSheet::COptionsSheet(CDatTarnel& options, bool translucency, QWidget* parent)
    : PropertySheet(QString::fromUtf8("Tarnelの設定"), parent), options_(options), copy_(options) {
  mainPage = new CPropMainWnd(copy_, this);
  dropPage = new CPropDropWnd(copy_, translucency, this);
  AddPage(mainPage, QString::fromUtf8("メインウィンドウ"));
  AddPage(dropPage, QString::fromUtf8("ドロップウィンドウ"));
}

void COptionsSheet::Commit() {
  options_.CopyMainWindowPage(copy_);
  options_.CopyDropWindowPage(copy_);
}

bool ShowOptionsSheet(CTarnelDoc& doc, QWidget* parent) {
  COptionsSheet sheet(doc.Options(), WindowsCanBeTranslucent(), parent);
  ModalGuard modal;
  if (sheet.exec() != QDialog::Accepted) return false;
  doc.LoadUserAgents();
  return true;
}

}  // namespace tnl::ui
