/*
 * Builds the main-window page of the options sheet over the sheet's copy of the options:
 * start-position radios, a column of check boxes, and a file field with a browse button.
 * UpdateEnabled ties each dependent control to its check box. Leave writes every control back and
 * keeps the dependent values consistent with their switches.
 */
#include "ui/prop_main_wnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/modal_guard.h"

namespace tnl::ui {

CPropMainWnd::CPropMainWnd(CDatTarnel& options, QWidget* parent)
    : SheetPage(parent), options_(options) {
  positionGroup = new QButtonGroup(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeRadioGroup(QString::fromUtf8("起動時のウィンドウ位置"),
                                   WindowPositionTexts(), positionGroup, this));
  // Each box is checked when its option value is nonzero. The indented flag places it under the
  // box it depends on.
  auto box = [this, layout](const char* text, int value, bool indented = false) {
    auto* check = new QCheckBox(QString::fromUtf8(text), this);
    check->setChecked(value != 0);
    layout->addLayout(IndentedRow(check, indented));
    return check;
  };
  deleteSentItem = box("送ったアイテムはリストから削除する(&D)", options.deleteSentItem);
  clearAfterSendAll =
      box("すべて送った後にフォームをすべてクリアする(&C)", options.clearAfterSendAll, true);
  rememberLastTab = box("最後に開いたタブを記憶する(&R)", options.rememberLastTab);
  rememberLastSetting = box("最後に選択したDL設定を記憶する(&L)", options.rememberLastSetting);
  rememberLastFilter = box("最後に選択した拡張子フィルタを記憶する(&E)", options.rememberLastFilter);
  flatButton = box("プッシュボタンをフラットにする(&F)", options.flatButton);
  useExternUserAgentFile =
      box("外部のUser-Agent定義ファイルを使う(&U)", options.useExternUserAgentFile);
  auto* fileRow = new QHBoxLayout;
  userAgentFile = new QLineEdit(this);
  userAgentFile->setMinimumWidth(260);
  // The stored file name is shown only while the external file is in use. With the option off, the
  // field starts blank.
  if (options.useExternUserAgentFile) userAgentFile->setText(QString::fromStdString(options.externUserAgentFile));
  browse = new QPushButton(QString::fromUtf8("参照..."), this);
  fileRow->addSpacing(kIndent);
  fileRow->addWidget(userAgentFile, 1);
  fileRow->addWidget(browse);
  layout->addLayout(fileRow);
  layout->addStretch(1);
  // A position index with no matching button leaves the whole group unset.
  CheckRadio(positionGroup, options.firstWndPos);

  connect(deleteSentItem, &QCheckBox::toggled, this, &CPropMainWnd::UpdateEnabled);
  connect(useExternUserAgentFile, &QCheckBox::toggled, this, &CPropMainWnd::UpdateEnabled);
  connect(browse, &QPushButton::clicked, this, &CPropMainWnd::Browse);
  // Called once so the starting enabled states match the values just loaded.
  UpdateEnabled();
}

void CPropMainWnd::UpdateEnabled() {
  clearAfterSendAll->setEnabled(deleteSentItem->isChecked());
  userAgentFile->setEnabled(useExternUserAgentFile->isChecked());
  browse->setEnabled(useExternUserAgentFile->isChecked());
}

void CPropMainWnd::Browse() {
  // The field's current text is the dialog's starting place, and only an existing file can be
  // chosen.
  QFileDialog dialog(this, QString(), userAgentFile->text(),
                     QString::fromUtf8("User-Agent定義ファイル(*.*) (*)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  // This guard nests inside the sheet's own guard, so only the count changes.
  ModalGuard modal;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    userAgentFile->setText(dialog.selectedFiles().first());
  }
}

bool CPropMainWnd::Leave() {
  // With no radio button checked, the stored start position is kept.
  if (positionGroup->checkedId() >= 0) options_.firstWndPos = positionGroup->checkedId();
  options_.deleteSentItem = deleteSentItem->isChecked();
  // Clearing the form only makes sense when sent items leave the list.
  options_.clearAfterSendAll = deleteSentItem->isChecked() && clearAfterSendAll->isChecked();
  options_.rememberLastTab = rememberLastTab->isChecked();
  options_.rememberLastSetting = rememberLastSetting->isChecked();
  options_.rememberLastFilter = rememberLastFilter->isChecked();
  options_.flatButton = flatButton->isChecked();
  options_.useExternUserAgentFile = useExternUserAgentFile->isChecked();
  // A path is kept only while the option is on. Turning the option off clears the stored name, so
  // re-enabling it later starts with an empty field.
  options_.externUserAgentFile =
      useExternUserAgentFile->isChecked() ? userAgentFile->text().toStdString() : std::string();
  return true;
}

}  // namespace tnl::ui
