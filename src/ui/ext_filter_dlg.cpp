/*
 * Edits a copy of the extension filter list in a dialog. The fields build one entry; the buttons
 * add it, overwrite the selected entry with it, or remove the selected entry; clicking a row loads
 * its entry back into the fields. After each edit the whole view is rebuilt from the copy. Rows
 * map to entries shifted by one, because entry 0 is never shown. ShowExtFilterDialog runs the
 * dialog and copies the list back only when it is accepted.
 */
#include "ui/ext_filter_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"
#include "ui/editor_list.h"
#include "ui/modal_guard.h"

namespace tnl::ui {

CExtFilterDlg::CExtFilterDlg(const CDatList<CDatExtFilter>& filters, QWidget* parent)
    : QDialog(parent), list_(filters) {
  setWindowTitle(QString::fromUtf8("拡張子フィルタの編集"));
  // An empty list gets a default entry at index 0 so rows still start at entry 1, and List() then
  // returns the list with that entry added.
  if (list_.Empty()) list_.Add(CDatExtFilter());  // the fixed entry, so that rows map as usual
  auto* label = new QLabel(QString::fromUtf8("拡張子リスト(&L)　（セミコロン区切り）"), this);
  extensions = new QLineEdit(this);
  label->setBuddy(extensions);
  exclude = new QCheckBox(QString::fromUtf8("この拡張子を除外する(&N)"), this);
  add = new QPushButton(QString::fromUtf8("追加(&A)"), this);
  change = new QPushButton(QString::fromUtf8("変更(&M)"), this);
  remove = new QPushButton(QString::fromUtf8("削除(&D)"), this);
  // Not auto-default, so these buttons do not become the dialog's default button when they take
  // the focus.
  for (QPushButton* b : {add, change, remove}) b->setAutoDefault(false);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(exclude);
  buttonRow->addStretch(1);
  buttonRow->addWidget(add);
  buttonRow->addWidget(change);
  buttonRow->addWidget(remove);
  list = MakeEditorList({QString::fromUtf8("対象外"), QStringLiteral("Extension List")}, {60}, this);
  list->setMinimumSize(420, 180);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(extensions);
  layout->addLayout(buttonRow);
  layout->addWidget(list, 1);
  layout->addWidget(MakeOkCancel(this));

  connect(add, &QPushButton::clicked, this, &CExtFilterDlg::Add);
  connect(change, &QPushButton::clicked, this, &CExtFilterDlg::Change);
  connect(remove, &QPushButton::clicked, this, &CExtFilterDlg::Remove);
  connect(list, &QTreeWidget::itemClicked, this, &CExtFilterDlg::LoadRow);
  // Add and Change need non-blank extension text; Remove stays enabled and checks the selection
  // itself.
  auto updateButtons = [this] {
    const bool any = !extensions->text().trimmed().isEmpty();
    add->setEnabled(any);
    change->setEnabled(any);
  };
  connect(extensions, &QLineEdit::textChanged, this, updateButtons);
  updateButtons();
  Refill(-1);
}

std::optional<CDatExtFilter> CExtFilterDlg::Entry() const {
  CDatExtFilter entry;
  // The check box becomes 1 or 0, and an entry whose extensions are empty after Set gives nullopt.
  entry.Set(extensions->text().trimmed().toStdString(), exclude->isChecked() ? 1 : 0);
  if (entry.extensions.empty()) return std::nullopt;
  return entry;
}

int CExtFilterDlg::SelectedEntry() const {
  const int row = SelectedRow(list);
  // Row 0 of the view is entry 1, so row 2 gives entry 3; no selection stays -1.
  return row < 0 ? -1 : row + 1;
}

void CExtFilterDlg::Refill(int selectedEntry) {
  QList<QStringList> rows;
  // Starting at 1 leaves out the fixed entry; ○ marks a filter that excludes.
  for (int i = 1; i < list_.Count(); ++i) {
    rows.append({list_[i].exclude ? QString::fromUtf8("○") : QString(),
                 QString::fromStdString(list_[i].extensions)});
  }
  // Entry indices go back to rows: entry 3 is row 2, and -1 becomes row -2, which selects nothing.
  FillEditorList(list, rows, selectedEntry - 1);
}

void CExtFilterDlg::Add() {
  if (auto entry = Entry()) {
    list_.Add(*entry);
    // The new entry is last, so Count() - 1 selects its row.
    Refill(list_.Count() - 1);
  }
}

void CExtFilterDlg::Change() {
  const int index = SelectedEntry();
  auto entry = Entry();
  // index < 1 covers both no selection (-1) and the fixed entry.
  if (index < 1 || !entry) return;
  list_.SetAt(index, *entry);
  Refill(index);
}

void CExtFilterDlg::Remove() {
  const int index = SelectedEntry();
  if (index < 1 || !list_.RemoveAt(index)) return;
  // The selection stays at the same place, or moves to the new last entry: removing entry 3 of
  // four (Count 3 afterwards) selects entry 2. When only entry 0 is left, the result is 0, which
  // is row -1, so nothing is selected.
  Refill(std::min(index, list_.Count() - 1));
}

void CExtFilterDlg::LoadRow() {
  const int index = SelectedEntry();
  // The current selection, not the clicked item passed by the signal, picks the entry.
  if (index < 1) return;
  extensions->setText(QString::fromStdString(list_[index].extensions));
  exclude->setChecked(list_[index].exclude != 0);
}

bool ShowExtFilterDialog(CDatList<CDatExtFilter>& filters, QWidget* parent) {
  CExtFilterDlg dialog(filters, parent);
  ModalGuard modal;
  // The caller's list changes only on OK; Cancel leaves it as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  filters = dialog.List();
  return true;
}

}  // namespace tnl::ui
