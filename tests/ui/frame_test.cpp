// The main window driven as a user would: shortcuts reach their commands (and none while a modal
// dialog is open), the edit keys act on the list only outside text fields, F5 cycles the windows,
// placement by the options, the alias file opener.
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include "frame_fixture.h"
#include "ui/modal_guard.h"

using tnl::test::FrameFixture;
using tnl::test::GeneralSection;


// Stands in for the desktop's opener.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QStringList opened;
  Q_INVOKABLE void Open(const QUrl& url) { opened.append(url.toLocalFile()); }
};

class FrameTest : public QObject {
  Q_OBJECT

 private slots:
  void ShortcutsSwitchTabs_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("startTab");
    QTest::addColumn<int>("tab");
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << int(Qt::ControlModifier) << 0 << 1;
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << int(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("Ctrl+Tab from the first") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 0 << 1;
    QTest::newRow("Ctrl+Tab wraps") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("Ctrl+Shift+Tab wraps") << int(Qt::Key_Backtab)
                                          << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 1;
  }
  void ShortcutsSwitchTabs() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, startTab);
    QFETCH(int, tab);
    FrameFixture f;
    f.View().SetCurrentTab(startTab);
    f.View().List()->setFocus();
    QTest::keyClick(f.View().List(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.View().CurrentTab(), tab);
    // The menu's check marks and the replace entry follow the tab.
    QCOMPARE(f.frame->ActionFor(tnl::ui::Command::kShowTextTab)->isChecked(), tab == 0);
    QCOMPARE(f.frame->ActionFor(tnl::ui::Command::kShowUrlTab)->isChecked(), tab == 1);
    QCOMPARE(f.frame->ActionFor(tnl::ui::Command::kReplace)->isEnabled(), tab == 0);
    // Remembered for the next start.
    QCOMPARE(f.doc->Options().lastTabIndex, tab);
  }

  void NoShortcutWhileAModalDialogIsOpen() {
    FrameFixture f;
    f.Analyze("http://h/[1-3].jpg");
    f.View().List()->setFocus();
    f.View().List()->selectAll();
    {
      tnl::ui::ModalGuard modal;
      QTest::keyClick(f.View().List(), Qt::Key_2, Qt::ControlModifier);
      QTest::keyClick(f.View().List(), Qt::Key_N, Qt::ControlModifier);
      QTest::keyClick(f.View().List(), Qt::Key_Delete);
    }
    QCOMPARE(f.View().CurrentTab(), 0);
    QCOMPARE(f.View().Model()->rowCount(), 3);
    QTest::keyClick(f.View().List(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.View().Model()->rowCount(), 0);
  }

  void EditKeysActOnTheListOnlyOutsideTextFields() {
    FrameFixture f;
    f.Analyze("http://h/[1-4].jpg");
    QLineEdit* folder = f.View().SaveFolderField();
    folder->setText("/dl");
    folder->setFocus();
    QTest::keyClick(folder, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!f.View().List()->selectionModel()->hasSelection());
    QCOMPARE(folder->selectedText(), QString("/dl"));
    QTest::keyClick(folder, Qt::Key_Delete);
    QCOMPARE(folder->text(), QString());
    QCOMPARE(f.View().Model()->rowCount(), 4);

    f.View().List()->setFocus();
    QTest::keyClick(f.View().List(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.View().Caption()->text(), QString::fromUtf8("URLリスト(&L) - 4/4/4"));
    QTest::keyClick(f.View().List(), Qt::Key_Delete);
    QCOMPARE(f.View().Model()->rowCount(), 0);
    QCOMPARE(f.doc->CountItems(), size_t{0});
  }

  void F5CyclesTheWindows() {
    FrameFixture f(GeneralSection("ShowDropWin=0\n"));
    QWidget* drop = f.frame->DropWindow();
    QVERIFY(drop && !drop->isVisible());
    struct Step {
      bool drop, main;
    };
    const Step steps[] = {{true, true}, {true, false}, {false, true}};
    for (const Step& step : steps) {
      f.frame->OnCommand(tnl::ui::Command::kCycleWindows);
      QCOMPARE(drop->isVisible(), step.drop);
      QCOMPARE(f.frame->isVisible(), step.main);
    }
  }

  void CloseBoxOnlyHidesWhileTheDropWindowShows() {
    FrameFixture f(GeneralSection("ShowDropWin=1\nHideMainOnShowDrop=0\n"));
    QVERIFY(f.frame->DropWindow()->isVisible());
    QSignalSpy closed(f.frame.get(), &tnl::ui::CMainFrame::Closed);
    f.frame->close();
    QVERIFY(!f.frame->isVisible());
    QCOMPARE(closed.count(), 0);
    f.frame->ShowAndRaise();
    f.frame->OnCommand(tnl::ui::Command::kExit);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.dir.Read("Tarnel.ini").empty());
  }

  void PlacementByTheOptions_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("centred") << "FirstWndPos=1\n" << true << QPoint();
    QTest::newRow("as last time") << "FirstWndPos=2\nLastMainWndPosX=120\nLastMainWndPosY=80\n"
                                  << false << QPoint(120, 80);
    QTest::newRow("beyond the right edge") << "FirstWndPos=2\nLastMainWndPosX=2500\nLastMainWndPosY=80\n"
                                           << true << QPoint();
  }
  void PlacementByTheOptions() {
    QFETCH(QString, ini);
    QFETCH(bool, centred);
    QFETCH(QPoint, at);
    FrameFixture f(GeneralSection(ini.toStdString() + "ShowDropWin=0\n"), false);
    const QSize size = f.frame->frameGeometry().size();
    const QPoint expected = centred ? QPoint((1920 - size.width()) / 2, (1080 - size.height()) / 2) : at;
    QCOMPARE(f.frame->pos(), expected);
  }

  void AliasFileOpenedOrReportedMissing() {
    FrameFixture f;
    UrlRecorder opener;
    QDesktopServices::setUrlHandler("file", &opener, "Open");
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
    QString shown;
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box) {
        shown = box->text();
        box->accept();
      }
    });
    QFile::remove(QString::fromStdString(f.doc->AliasPath()));
    f.frame->OnCommand(tnl::ui::Command::kEditAliases);
    QCOMPARE(shown, QString::fromUtf8("エイリアス定義ファイルが見つかりません"));
    QVERIFY(opener.opened.isEmpty());
    f.dir.Write("Alias.txt", "k=http://example.com/\n");
    f.frame->OnCommand(tnl::ui::Command::kEditAliases);
    QCOMPARE(opener.opened, QStringList{QString::fromStdString(f.doc->AliasPath())});
  }
};

QTEST_MAIN(FrameTest)
#include "frame_test.moc"
