/*
 * Edits a copy of the folder-by-extension list in a dialog. The extension and folder fields build
 * an entry; the buttons add it, overwrite the selected entry, or remove it. Browse fills the
 * folder field from a folder chooser, and clicking a row loads that entry back into the fields.
 * Every entry is shown, so rows and entries match one to one. Each edit rebuilds the whole view
 * from the copy, and ShowExtFolderDialog copies it back to the caller only on OK.
 */
#include "ui/ext_folder_dlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"
#include "ui/editor_list.h"
#include "ui/modal_guard.h"

namespace tnl::ui {

CExtFolderDlg::CExtFolderDlg(const CDatList<CDatExtension>& entries, const QString& startFolder,
                             QWidget* parent)
    : QDialog(parent), list_(entries) {
  setWindowTitle(QString::fromUtf8("保存フォルダ設定（拡張子ごと）"));
  extension = new QLineEdit(this);
  // The folder field starts with startFolder and is not cleared by Add, so the same folder stays
  // ready for the next extension.
  folder = new QLineEdit(startFolder, this);
  browse = new QPushButton(QString::fromUtf8("参照(&S)"), this);
  add = new QPushButton(QString::fromUtf8("追加(&A)"), this);
  change = new QPushButton(QString::fromUtf8("変更(&M)"), this);
  remove = new QPushButton(QString::fromUtf8("削除(&D)"), this);
  // Not auto-default, so none of these buttons becomes the dialog's default button when it takes
  // the focus.
  for (QPushButton* b : {browse, add, change, remove}) b->setAutoDefault(false);

  auto* grid = new QGridLayout;
  auto* extLabel = new QLabel(QString::fromUtf8("拡張子(&X)"), this);
  auto* folderLabel = new QLabel(QString::fromUtf8("フォルダ(&F)"), this);
  extLabel->setBuddy(extension);
  folderLabel->setBuddy(folder);
  grid->addWidget(extLabel, 0, 0);
  grid->addWidget(extension, 0, 1);
  grid->addWidget(folderLabel, 1, 0);
  grid->addWidget(folder, 1, 1);
  grid->addWidget(browse, 1, 2);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(add);
  buttonRow->addWidget(change);
  buttonRow->addWidget(remove);

  list = MakeEditorList({QString::fromUtf8("拡張子"), QString::fromUtf8("保存するフォルダ")}, {120},
                        this);
  list->setMinimumSize(440, 180);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttonRow);
  layout->addWidget(list, 1);
  layout->addWidget(MakeOkCancel(this));

  connect(add, &QPushButton::clicked, this, &CExtFolderDlg::Add);
  connect(change, &QPushButton::clicked, this, &CExtFolderDlg::Change);
  connect(remove, &QPushButton::clicked, this, &CExtFolderDlg::Remove);
  connect(browse, &QPushButton::clicked, this, &CExtFolderDlg::Browse);
  connect(list, &QTreeWidget::itemClicked, this, &CExtFolderDlg::LoadRow);
  // Only the extension gates Add and Change; an empty folder is accepted as it is.
  auto updateButtons = [this] {
    const bool any = !extension->text().trimmed().isEmpty();
    add->setEnabled(any);
    change->setEnabled(any);
  };
  connect(extension, &QLineEdit::textChanged, this, updateButtons);
  updateButtons();
  Refill(-1);
}

std::optional<CDatExtension> CExtFolderDlg::Entry() const {
  CDatExtension entry;
  entry.extensions = extension->text().trimmed().toStdString();
  entry.folder = folder->text().trimmed().toStdString();
  // Both fields are trimmed, and only an empty extension rejects the entry.
  if (entry.extensions.empty()) return std::nullopt;
  return entry;
}

void CExtFolderDlg::Refill(int selected) {
  QList<QStringList> rows;
  for (const CDatExtension& e : list_) {
    rows.append({QString::fromStdString(e.extensions), QString::fromStdString(e.folder)});
  }
  // selected is both a row and an entry index here, because rows and entries line up.
  FillEditorList(list, rows, selected);
}

void CExtFolderDlg::Add() {
  if (auto entry = Entry()) {
    list_.Add(*entry);
    // The new entry is last, so Count() - 1 selects it.
    Refill(list_.Count() - 1);
  }
}

void CExtFolderDlg::Change() {
  const int row = SelectedRow(list);
  auto entry = Entry();
  // With no selection (-1) or no extension, nothing changes.
  if (row < 0 || !entry) return;
  list_.SetAt(row, *entry);
  Refill(row);
}

void CExtFolderDlg::Remove() {
  const int row = SelectedRow(list);
  // A row of -1 (no selection) goes to RemoveAt as it is, and only a true result refills the view.
  // Removing row 2 of three entries leaves Count 2, and min(2, 1) selects row 1, the new last;
  // removing the only entry gives -1 and no selection.
  if (list_.RemoveAt(row)) Refill(std::min(row, list_.Count() - 1));
}

void CExtFolderDlg::LoadRow() {
  // The selected row, not the clicked item, picks the entry, and a null result from GetAt leaves
  // the fields unchanged.
  if (const CDatExtension* entry = list_.GetAt(SelectedRow(list))) {
    extension->setText(QString::fromStdString(entry->extensions));
    folder->setText(QString::fromStdString(entry->folder));
  }
}

void CExtFolderDlg::Browse() {
  // The folder chooser is modal as well, so it is bracketed by a guard the same way the dialogs
  // are.
  ModalGuard modal;
  const QString chosen = QFileDialog::getExistingDirectory(
      this, QString::fromUtf8("保存するフォルダの選択"), folder->text());
  // Cancelling the chooser returns an empty string, which leaves the folder field as it was.
  if (!chosen.isEmpty()) folder->setText(chosen);
}

bool ShowExtFolderDialog(CDatList<CDatExtension>& list, const QString& startFolder,
                         QWidget* parent) {
  CExtFolderDlg dialog(list, startFolder, parent);
  ModalGuard modal;
  if (dialog.exec() != QDialog::Accepted) return false;
  list = dialog.List();
  return true;
}

}  // namespace tnl::ui
