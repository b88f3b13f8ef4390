/*
 * Runs a tabbed OK/Cancel dialog of SheetPage pages. A page's Leave validates and stores it when
 * the user switches away from its tab. On OK, Leave runs for the current page and then for each
 * other visited page, and a refusal keeps the user on that page or moves them to it. Commit runs
 * only after every page agrees, and then the dialog closes. Helpers build the radio groups and
 * indented rows the pages use.
 */
#include "ui/property_sheet.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"

namespace tnl::ui {

PropertySheet::PropertySheet(const QString& title, QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)), buttons_(MakeOkCancel(this)) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons_);
  connect(tabs_, &QTabWidget::currentChanged, this, &PropertySheet::OnTabChanged);
}

void PropertySheet::AddPage(SheetPage* page, const QString& title) {
  pages_.push_back(page);
  // The first page counts as visited because it is shown when the sheet opens. Other pages become
  // visited when their tab is first entered.
  visited_.push_back(pages_.size() == 1);
  // Signals are blocked so that adding a tab never runs OnTabChanged.
  QSignalBlocker block(tabs_);
  tabs_->addTab(page, title);
}

QPushButton* PropertySheet::OkButton() const {
  // Takes the box's first button as OK and its second as Cancel. value() answers null when there
  // are fewer buttons.
  return qobject_cast<QPushButton*>(buttons_->buttons().value(0));
}

QPushButton* PropertySheet::CancelButton() const {
  return qobject_cast<QPushButton*>(buttons_->buttons().value(1));
}

bool PropertySheet::Visited(int index) const {
  return index >= 0 && static_cast<size_t>(index) < visited_.size() && visited_[index];
}

void PropertySheet::OnTabChanged(int index) {
  if (index == current_ || index < 0) return;
  // A refusing page pulls the tab back. Signals are blocked so that the step back does not run
  // this handler again.
  if (current_ >= 0 && static_cast<size_t>(current_) < pages_.size() && !pages_[current_]->Leave()) {
    QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(current_);
    return;
  }
  current_ = index;
  visited_[index] = true;
}

void PropertySheet::accept() {
  // The current page first, so that a refusal keeps the user where they are.
  if (!pages_.empty() && !pages_[current_]->Leave()) return;
  for (size_t i = 0; i < pages_.size(); ++i) {
    // An unvisited page's Leave is skipped, so its part of the copy keeps its original values. The
    // current page was already checked above.
    if (!visited_[i] || static_cast<int>(i) == current_) continue;
    if (!pages_[i]->Leave()) {
      QSignalBlocker block(tabs_);
      tabs_->setCurrentIndex(static_cast<int>(i));
      current_ = static_cast<int>(i);
      return;
    }
  }
  Commit();
  QDialog::accept();
}

QStringList WindowPositionTexts() {
  return {QString::fromUtf8("Windowsにまかせる(&0)"), QString::fromUtf8("中央(&1)"),
          QString::fromUtf8("前回と同じ(&2)")};
}

QHBoxLayout* IndentedRow(QWidget* widget, bool indented) {
  auto* row = new QHBoxLayout;
  if (indented) row->addSpacing(kIndent);
  row->addWidget(widget, 1);
  return row;
}

QGroupBox* MakeRadioGroup(const QString& title, const QStringList& texts, QButtonGroup* group,
                          QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  for (int i = 0; i < texts.size(); ++i) {
    auto* button = new QRadioButton(texts[i], box);
    group->addButton(button, i);
    layout->addWidget(button);
  }
  return box;
}

void CheckRadio(QButtonGroup* group, int index) {
  if (QAbstractButton* button = group->button(index)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; lift that to leave all unset.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

}  // namespace tnl::ui
