/*
 * Builds the drop-window page of the options sheet from the sheet's copy of the options and writes
 * the controls back in Leave. UpdateEnabled keeps each dependent control in step with its check
 * box and with whether translucency is available.
 */
#include "ui/prop_drop_wnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tnl::ui {

// Decides by the Qt platform plugin's name alone: only "xcb", "windows" and "cocoa" answer true.
// For example, "wayland" answers false.
bool WindowsCanBeTranslucent() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
         platform == QLatin1String("cocoa");
}

CPropDropWnd::CPropDropWnd(CDatTarnel& options, bool translucency, QWidget* parent)
    : SheetPage(parent), options_(options), translucency_(translucency) {
  auto* layout = new QVBoxLayout(this);
  // Makes a check box that is checked when the option value is nonzero. It is indented when it
  // depends on the box above it.
  auto box = [this, layout](const char* text, int value, bool indented = false) {
    auto* check = new QCheckBox(QString::fromUtf8(text), this);
    check->setChecked(value != 0);
    layout->addLayout(IndentedRow(check, indented));
    return check;
  };
  showDropWin = box("ドロップウィンドウを起動時に表示する(&S)", options.showDropWin);
  hideMainOnShowDrop = box("メインウィンドウを隠す(&H)", options.hideMainOnShowDrop, true);
  foregroundDropWnd = box("最前面に表示(&F)", options.foregroundDropWnd);
  positionGroup = new QButtonGroup(this);
  layout->addWidget(MakeRadioGroup(QString::fromUtf8("ドロップウィンドウの位置"),
                                   WindowPositionTexts(), positionGroup, this));
  // A stored position with no matching button leaves every radio button unset.
  CheckRadio(positionGroup, options.dropWinPos);
  // Without translucency, the box and the alpha value start as 0 whatever is stored. Leaving the
  // page then writes them back as off and 0.
  transparentDropWnd = box("半透明化(&T)", translucency ? options.transparentDropWnd : 0);
  auto* alphaRow = new QHBoxLayout;
  alphaLabel = new QLabel(QString::fromUtf8("アルファ値(0-255)"), this);
  transparency = new QLineEdit(this);
  // Digits only; the number is kept as typed and the drop window takes its low eight bits.
  transparency->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this));
  transparency->setText(QString::number(translucency ? options.transparency : 0));
  transparency->setMaximumWidth(80);
  alphaLabel->setBuddy(transparency);
  alphaRow->addSpacing(kIndent);
  alphaRow->addWidget(alphaLabel);
  alphaRow->addWidget(transparency);
  alphaRow->addStretch(1);
  layout->addLayout(alphaRow);
  layout->addStretch(1);

  connect(showDropWin, &QCheckBox::toggled, this, &CPropDropWnd::UpdateEnabled);
  connect(transparentDropWnd, &QCheckBox::toggled, this, &CPropDropWnd::UpdateEnabled);
  UpdateEnabled();
}

void CPropDropWnd::UpdateEnabled() {
  hideMainOnShowDrop->setEnabled(showDropWin->isChecked());
  transparentDropWnd->setEnabled(translucency_);
  alphaLabel->setEnabled(translucency_);
  // The alpha field needs both platform support and its check box to be enabled.
  transparency->setEnabled(translucency_ && transparentDropWnd->isChecked());
}

bool CPropDropWnd::Leave() {
  options_.showDropWin = showDropWin->isChecked();
  options_.hideMainOnShowDrop = hideMainOnShowDrop->isChecked();
  options_.foregroundDropWnd = foregroundDropWnd->isChecked();
  // With no radio button checked, the stored position is kept.
  if (positionGroup->checkedId() >= 0) options_.dropWinPos = positionGroup->checkedId();
  options_.transparentDropWnd = transparentDropWnd->isChecked();
  // Empty text becomes 0. Nine digits at most always fit in an int, so "300" is stored as 300
  // without clamping.
  options_.transparency = transparency->text().toInt();
  return true;
}

}  // namespace tnl::ui
