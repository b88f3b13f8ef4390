// A tabbed settings sheet with OK and Cancel and no Apply button. Every page edits the sheet's
// copy of the data; a page writes its controls into that copy when it is left (another page is
// chosen, or OK), and the sheet hands the copy back only on OK. A page that was never shown
// writes nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

namespace tnl::ui {

class SheetPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // Writes the controls into the sheet's copy. False when they cannot be stored as they stand
  // (the page has told the user why): the page then stays.
  virtual bool Leave() = 0;
};

class PropertySheet : public QDialog {
  Q_OBJECT
 public:
  PropertySheet(const QString& title, QWidget* parent);

  void AddPage(SheetPage* page, const QString& title);
  QTabWidget* Tabs() const { return tabs_; }
  QPushButton* OkButton() const;
  QPushButton* CancelButton() const;
  // True once the page at index has been shown.
  bool Visited(int index) const;

  // Leaves every page that was shown; stays open on the first that refuses.
  void accept() override;

 protected:
  // Called by accept after every shown page has been left: write the copy back.
  virtual void Commit() = 0;

 private:
  void OnTabChanged(int index);

  QTabWidget* tabs_;
  QDialogButtonBox* buttons_;
  std::vector<SheetPage*> pages_;
  std::vector<bool> visited_;
  int current_ = 0;
};

// The three choices of a window's start position: left to the window system, centred, as at the
// last exit.
QStringList WindowPositionTexts();

// How far a control that depends on the one above it is indented.
inline constexpr int kIndent = 20;
// A row holding widget, indented when asked.
QHBoxLayout* IndentedRow(QWidget* widget, bool indented);

// A group box of radio buttons, one under the other, numbered from 0 in the button group.
QGroupBox* MakeRadioGroup(const QString& title, const QStringList& texts, QButtonGroup* group,
                          QWidget* parent);
// Checks the button of index, or none when the group has no such button.
void CheckRadio(QButtonGroup* group, int index);

}  // namespace tnl::ui
