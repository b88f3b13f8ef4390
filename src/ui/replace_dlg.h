// CReplaceDlg: "テキストの置換", asking for the search and replacement strings (with their
// histories) and how to replace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "texttools/replace.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tnl::ui {

class CReplaceDlg : public QDialog, public ReplaceDialog {
  Q_OBJECT

 public:
  explicit CReplaceDlg(QWidget* parent = nullptr);

  // Fills the lists from the histories (the newest shown), resets the check boxes, runs the
  // dialog modally and answers what it was closed with; nothing on Cancel.
  std::optional<ReplaceRequest> Show(const std::vector<std::string>& searchHistory,
                                     const std::vector<std::string>& replaceHistory) override;

  // Fills the dialog as Show does, without running it (also for pictures of it).
  void Prepare(const std::vector<std::string>& searchHistory,
               const std::vector<std::string>& replaceHistory);
  // What the dialog says now, as the button chosen would close it.
  ReplaceRequest Request(bool all) const;

  QComboBox* SearchBox() const { return search_; }
  QComboBox* ReplaceBox() const { return replace_; }
  QCheckBox* CaseBox() const { return matchCase_; }
  QCheckBox* ConfirmBox() const { return confirm_; }
  QPushButton* ReplaceButton() const { return replaceOne_; }
  QPushButton* ReplaceAllButton() const { return replaceAll_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  QComboBox* search_;
  QComboBox* replace_;
  QCheckBox* matchCase_;
  QCheckBox* confirm_;
  QPushButton* replaceOne_;
  QPushButton* replaceAll_;
  QPushButton* cancel_;
  bool all_ = false;
};

}  // namespace tnl::ui
