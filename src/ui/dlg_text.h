// CDlgText: the auto-analysis tab ("自動解析"): free text, typed, pasted or read from dropped
// text files, analysed into the URL list.
#pragma once

#include <QStringList>

#include "ui/dlg_base.h"

class QCheckBox;
class QPushButton;

namespace tnl::ui {

class CConvEdit;

class CDlgText : public CDlgBase {
  Q_OBJECT

 public:
  CDlgText(CTarnelDoc& doc, QWidget* parent);

  // Analyses the whole text of the box.
  void Execute() override;
  void ClearInput() override;
  // Appends text on a line of its own.
  void AddText(const QString& text) override;
  bool IsInputField(const QWidget* widget) const override;
  QWidget* FocusField() const override;
  void OptionsChanged() override;

  // Reads the files in order; the text of those that are text replaces the box's text (unless
  // there is none), the others are reported.
  void ReadFiles(const QStringList& paths);

  CConvEdit* TextBox() const { return text_; }
  QCheckBox* ForceBox() const { return force_; }
  QCheckBox* NoAliasBox() const { return noAlias_; }
  QPushButton* StartButton() const { return start_; }
  QPushButton* ClearButton() const { return clear_; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  CConvEdit* text_;
  QCheckBox* force_;
  QCheckBox* noAlias_;
  QPushButton* start_;
  QPushButton* clear_;
};

}  // namespace tnl::ui
