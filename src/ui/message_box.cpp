/*
 * Shows message boxes through one helper, Show, which sets the default and Escape buttons, counts
 * the box as an open modal dialog while it runs, and answers the button pressed. The three notice
 * functions and Ask differ only in icon and buttons.
 */
#include "ui/message_box.h"

#include <QPointer>

#include "ui/modal_guard.h"

namespace tnl::ui {
namespace {

QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton) {
  // On the heap and watched: a parent closed while the box waits (the window goes at exit)
  // deletes the box with it.
  QPointer<QMessageBox> box = new QMessageBox(icon, QStringLiteral("Tarnel"), text, buttons, parent);
  box->setDefaultButton(defaultButton);
  // Escape takes Cancel when it is offered, else No, else the default button. For example, Yes|No
  // answers No on Escape, and a lone OK answers OK.
  QMessageBox::StandardButton escape = defaultButton;
  if (buttons.testFlag(QMessageBox::Cancel)) {
    escape = QMessageBox::Cancel;
  } else if (buttons.testFlag(QMessageBox::No)) {
    escape = QMessageBox::No;
  }
  box->setEscapeButton(escape);
  // The guard ends at return, after the box is deleted, so the modal listener hears false only
  // once the box is gone.
  ModalGuard modal;
  const int answer = box->exec();
  // A null pointer here means the parent destroyed the box during exec. The escape button is then
  // answered, as if the user dismissed the box.
  if (!box) return escape;
  delete box;
  return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace

void ShowWarning(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowInfo(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
  return Show(parent, QMessageBox::Question, text, buttons, defaultButton);
}

}  // namespace tnl::ui
