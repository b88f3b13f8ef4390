// CDlgURL: the manual-expansion tab ("手動展開"): a template built from a front part, a range and
// a back part, or one single URL.
#pragma once

#include "ui/dlg_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace tnl::ui {

class CDlgURL : public CDlgBase {
  Q_OBJECT

 public:
  CDlgURL(CTarnelDoc& doc, QWidget* parent);

  // Expand mode: builds "front[from-to]back" and analyses it with the additional strings.
  // Single-URL mode ("追加"): analyses the URL alone.
  void Execute() override;
  // The front field becomes "http://", the others empty.
  void ClearInput() override;
  // Expand mode: splits the text into the four fields; single-URL mode: the front field.
  void AddText(const QString& text) override;
  bool IsInputField(const QWidget* widget) const override;
  QWidget* FocusField() const override;
  void OptionsChanged() override;

  bool SingleUrlMode() const;
  void SetSingleUrlMode(bool single);

  // The template of expand mode, or an empty string when a range or back field is empty.
  QString BuildTemplate() const;

  QRadioButton* ExpandRadio() const { return expandMode_; }
  QRadioButton* SingleRadio() const { return singleMode_; }
  QLabel* FrontLabel() const { return frontLabel_; }
  QLineEdit* FrontField() const { return front_; }
  QLineEdit* FromField() const { return from_; }
  QLineEdit* ToField() const { return to_; }
  QLineEdit* BackField() const { return back_; }
  QCheckBox* FillZeroBox() const { return fillZero_; }
  QLineEdit* ExtraField() const { return extra_; }
  QPushButton* StartButton() const { return start_; }
  QPushButton* ClearButton() const { return clear_; }
  // The one-entry menu of a right-click outside the text fields.
  QMenu* PasteMenu() const { return pasteMenu_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void UpdateMode();
  // Re-formats the range fields for the "FillZero" setting.
  void AlignRange();

  QRadioButton* expandMode_;
  QRadioButton* singleMode_;
  QLabel* frontLabel_;
  QLineEdit* front_;
  QLabel* rangeLabel_;
  QLineEdit* from_;
  QLabel* tilde_;
  QLineEdit* to_;
  QLabel* backLabel_;
  QLineEdit* back_;
  QCheckBox* fillZero_;
  QLabel* extraLabel_;
  QLabel* extraNote_;
  QLineEdit* extra_;
  QPushButton* start_;
  QPushButton* clear_;
  QMenu* pasteMenu_;
};

}  // namespace tnl::ui
