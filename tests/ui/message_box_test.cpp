#include "ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include "ui/modal_guard.h"

using namespace tnl::ui;

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Every box is titled "Tarnel", with the icon of its kind, and counts as a modal dialog.
  void titleIconAndModalFlag() {
    const struct {
      void (*show)(QWidget*, const QString&);
      QMessageBox::Icon icon;
    } kCases[] = {{ShowWarning, QMessageBox::Warning},
                  {ShowError, QMessageBox::Critical},
                  {ShowInfo, QMessageBox::Information}};
    for (const auto& c : kCases) {
      QString title;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      bool modal = false;
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        icon = box->icon();
        modal = ModalOpen();
        box->button(QMessageBox::Ok)->click();
      });
      c.show(nullptr, QStringLiteral("text"));
      QCOMPARE(title, QStringLiteral("Tarnel"));
      QCOMPARE(icon, c.icon);
      QVERIFY(modal);
      QVERIFY(!ModalOpen());
    }
  }

  // A question closed by Escape answers Cancel when offered, else No.
  void escapeAnswersCancelOrNo() {
    const struct {
      QMessageBox::StandardButtons buttons;
      QMessageBox::StandardButton expected;
    } kCases[] = {{QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
                  {QMessageBox::Yes | QMessageBox::No, QMessageBox::No}};
    for (const auto& c : kCases) {
      QTimer::singleShot(0, [] {
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
      });
      QCOMPARE(Ask(nullptr, QStringLiteral("置換しますか？"), c.buttons), c.expected);
    }
  }

  // The window under the box goes while the box waits (the program is ending): no crash, and
  // the answer is the cautious one.
  void parentClosedWhileTheBoxWaits() {
    QPointer<QWidget> parent = new QWidget;
    parent->show();
    QTimer::singleShot(0, [&] { delete parent; });
    QCOMPARE(Ask(parent, QStringLiteral("?")), QMessageBox::No);
    QVERIFY(!parent);
    QVERIFY(!ModalOpen());
  }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
