// The folder-by-extension editor "保存フォルダ設定（拡張子ごと）": which folder files of which
// extensions are saved in. Works on a copy; the caller takes List() after OK.
#pragma once

#include <QDialog>

#include "settings/dat_extension.h"
#include "settings/dat_list.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tnl::ui {

class CExtFolderDlg : public QDialog {
  Q_OBJECT
 public:
  // startFolder: what the folder field shows at first.
  CExtFolderDlg(const CDatList<CDatExtension>& list, const QString& startFolder,
                QWidget* parent = nullptr);

  const CDatList<CDatExtension>& List() const { return list_; }

  QLineEdit* extension;
  QLineEdit* folder;
  QPushButton* browse;
  QPushButton* add;
  QPushButton* change;
  QPushButton* remove;
  QTreeWidget* list;

 private:
  // The entry of the fields; nullopt when the extension is empty.
  std::optional<CDatExtension> Entry() const;
  void Add();
  void Change();
  void Remove();
  void LoadRow();
  void Browse();
  void Refill(int selected);

  CDatList<CDatExtension> list_;
};

// The editor on the list; the list is replaced on OK (true).
bool ShowExtFolderDialog(CDatList<CDatExtension>& list, const QString& startFolder,
                         QWidget* parent);

}  // namespace tnl::ui
