// The extension filter editor "拡張子フィルタの編集". The filter list's first entry (no filtering) is
// fixed: the editor neither shows nor changes it, and its rows map to the entries after it.
// Works on a copy; the caller takes List() after OK.
#pragma once

#include <QDialog>

#include "settings/dat_ext_filter.h"
#include "settings/dat_list.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tnl::ui {

class CExtFilterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CExtFilterDlg(const CDatList<CDatExtFilter>& filters, QWidget* parent = nullptr);

  // The whole filter list, its first entry as it came.
  const CDatList<CDatExtFilter>& List() const { return list_; }

  QLineEdit* extensions;
  QCheckBox* exclude;
  QPushButton* add;
  QPushButton* change;
  QPushButton* remove;
  QTreeWidget* list;

 private:
  std::optional<CDatExtFilter> Entry() const;
  // The list entry behind the selected row, or -1.
  int SelectedEntry() const;
  void Add();
  void Change();
  void Remove();
  void LoadRow();
  void Refill(int selectedEntry);

  CDatList<CDatExtFilter> list_;
};

// The editor on the list; the list is replaced on OK (true).
bool ShowExtFilterDialog(CDatList<CDatExtFilter>& filters, QWidget* parent);

}  // namespace tnl::ui
