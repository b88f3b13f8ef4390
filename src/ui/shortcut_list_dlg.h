// The shortcut list ("Tarnelショートカット一覧"): every key of the main window and what it does.
#pragma once

#include <QDialog>

class QTreeWidget;

namespace tnl::ui {

class CShortcutListDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CShortcutListDlg(QWidget* parent = nullptr);
  QTreeWidget* List() const { return list_; }

 private:
  QTreeWidget* list_ = nullptr;
};

}  // namespace tnl::ui
