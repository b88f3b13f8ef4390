// Answers the modal dialogs that a test makes the program open, as a user would: each dialog is
// met once it is the active modal window, its text recorded, and the next queued answer given.
// A dialog with no answer queued (progress dialogs aside) is recorded as "unexpected" and rejected,
// so a test fails instead of hanging.
#pragma once

#include <deque>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

namespace tnl::test {

class ModalDriver {
 public:
  ModalDriver() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  // The next message box is answered with button.
  void Answer(QMessageBox::StandardButton button) {
    actions_.push_back([button](QDialog* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      if (box && box->button(button)) {
        box->button(button)->click();
      } else {
        dialog->reject();
      }
    });
  }
  // The next dialog is handed to act, which must close it.
  void Act(std::function<void(QDialog*)> act) { actions_.push_back(std::move(act)); }

  // "Tarnel: text" of each message box met, "title" of other dialogs, in order.
  const QStringList& Seen() const { return seen_; }
  size_t Pending() const { return actions_.size(); }

 private:
  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A progress dialog asks nothing: the test deals with it itself.
    if (!dialog || dialog == last_ || !dialog->isVisible() ||
        qobject_cast<QProgressDialog*>(dialog)) {
      return;
    }
    last_ = dialog;
    auto* box = qobject_cast<QMessageBox*>(dialog);
    seen_ << (box ? box->windowTitle() + QStringLiteral(": ") + box->text()
                  : dialog->windowTitle());
    if (actions_.empty()) {
      seen_ << QStringLiteral("unexpected");
      dialog->reject();
      return;
    }
    auto act = std::move(actions_.front());
    actions_.pop_front();
    act(dialog);
  }

  QTimer timer_;
  QPointer<QDialog> last_;
  std::deque<std::function<void(QDialog*)>> actions_;
  QStringList seen_;
};

}  // namespace tnl::test
