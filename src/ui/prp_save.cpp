/*
 * Builds the save page: a folder field with a browse button, one radio button per save method, and
 * a button that opens the extension-folder editor on the sheet's copy of that list. Only the
 * folder and the method go into the profile, and only in Leave.
 */
#include "ui/prp_save.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/ext_folder_dlg.h"
#include "ui/modal_guard.h"

namespace tnl::ui {

QStringList SaveMethodTexts() {
  const char* const texts[] = {"デフォルト設定(&0)",
                               "そのまま保存(&1)",
                               "日付で保存(&2)",
                               "拡張子ごとに保存(&3)",
                               "サーバごとに保存(&4)",
                               "ディレクトリ構造を再現(&5)",
                               "最初のディレクトリを付加(&6)",
                               "最後のディレクトリを付加(&7)",
                               "サーバ＋最初のディレクトリを付加(&8)",
                               "サーバ＋最後のディレクトリを付加(&9)"};
  QStringList list;
  for (const char* text : texts) list.append(QString::fromUtf8(text));
  return list;
}

CPrpSave::CPrpSave(CDatDLSetting& profile, CDatList<CDatExtension>& extensionFolders,
                   QWidget* parent)
    : SheetPage(parent), profile_(profile), extensionFolders_(extensionFolders) {
  auto* folderGroup = new QGroupBox(QString::fromUtf8("ファイルの保存先(&F)"), this);
  folder = new QLineEdit(QString::fromStdString(profile.saveFolder), folderGroup);
  folder->setMinimumWidth(260);
  browse = new QPushButton(QString::fromUtf8("参照(&R)..."), folderGroup);
  auto* folderRow = new QHBoxLayout(folderGroup);
  folderRow->addWidget(folder, 1);
  folderRow->addWidget(browse);

  method = new QButtonGroup(this);
  auto* methodGroup = new QGroupBox(QString::fromUtf8("保存方法"), this);
  auto* grid = new QGridLayout(methodGroup);
  const QStringList texts = SaveMethodTexts();
  // Splits the buttons into two columns filled top to bottom: with 10 methods, rows is (10 + 1) /
  // 2 = 5, so methods 0 to 4 go on the left and 5 to 9 on the right. An odd count would put the
  // extra button on the left.
  const int rows = (texts.size() + 1) / 2;
  for (int i = 0; i < texts.size(); ++i) {
    auto* button = new QRadioButton(texts[i], methodGroup);
    method->addButton(button, i);
    grid->addWidget(button, i % rows, i / rows);
  }
  // A stored method outside the list leaves no button checked, and Leave then keeps the old value.
  CheckRadio(method, profile.saveMethod);

  extensions = new QPushButton(QString::fromUtf8("拡張子設定(&E)..."), this);
  auto* extRow = new QHBoxLayout;
  extRow->addStretch(1);
  extRow->addWidget(extensions);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(folderGroup);
  layout->addWidget(methodGroup);
  layout->addLayout(extRow);
  layout->addStretch(1);

  connect(browse, &QPushButton::clicked, this, &CPrpSave::Browse);
  connect(extensions, &QPushButton::clicked, this, &CPrpSave::EditExtensions);
}

void CPrpSave::Browse() {
  ModalGuard modal;
  const QString chosen = QFileDialog::getExistingDirectory(
      this, QString::fromUtf8("保存するフォルダの選択"), folder->text());
  // A cancelled folder dialog returns an empty string, which leaves the field as it was.
  if (!chosen.isEmpty()) folder->setText(chosen);
}

void CPrpSave::EditExtensions() {
  // Passes the field's current text, which may not be in the profile yet because Leave has not
  // run.
  ShowExtFolderDialog(extensionFolders_, folder->text(), this);
}

bool CPrpSave::Leave() {
  // Stored as typed, with no check that the folder exists.
  profile_.saveFolder = folder->text().toStdString();
  if (method->checkedId() >= 0) profile_.saveMethod = method->checkedId();
  return true;
}

}  // namespace tnl::ui
