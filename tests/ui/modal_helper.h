// Acting on a modal dialog that the code under test is about to open: the action runs once the
// dialog is up (polled, with a generous hang guard that gives up after a minute).
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tnl::ui::test {

inline void WhenModalOpens(std::function<void(QWidget*)> act) {
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, tries, poll] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
      act(modal);
      *poll = nullptr;  // break the cycle
      return;
    }
    if (++*tries < 6000) QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// Closes the next message box and stores its text in *text.
inline void CloseNextMessage(QString* text) {
  WhenModalOpens([text](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      *text = box->text();
      box->accept();
    }
  });
}

}  // namespace tnl::ui::test
