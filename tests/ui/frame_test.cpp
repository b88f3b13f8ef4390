// The main window driven as a user would: shortcuts reach their commands (and none while a modal
// dialog is open), the edit keys act on the list only outside text fields, F5 cycles the windows,
// placement by the options, the alias file opener.
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMenu>
#include <QPushButton>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include "frame_fixture.h"
#include "ui/conv_edit.h"
#include "ui/dlg_text.h"
#include "ui/modal_guard.h"

using tnl::test::FrameFixture;
using tnl::test::GeneralSection;
using tnl::test::MessageBoxCatcher;


// Stands in for the desktop's opener.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // Holds the local path of each URL handed to Open, in arrival order; the tests compare it once
  // the command has run.
  QStringList opened;
  Q_INVOKABLE void Open(const QUrl& url) { opened.append(url.toLocalFile()); }
};

// Each slot builds its own FrameFixture, so every test starts with a fresh application folder, a
// new document and a new main window.
class FrameTest : public QObject {
  Q_OBJECT

 private slots:
  // Adds two rows for each shortcut, one with focus on the list and one with focus in the text
  // tab's box; the 33 entries below give 66 rows.
  void EveryShortcutReachesItsCommand_data() {
    using C = tnl::ui::Command;
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("inTextBox");
    // The command is kept as an int so that -1 can mean that no command may be issued at all.
    QTest::addColumn<int>("command");
    const struct {
      const char* key;
      C command;
    } rows[] = {
        {"Ctrl+S", C::kSaveList},        {"Ctrl+Shift+S", C::kSaveToolFormat},
        {"Ctrl+O", C::kLoadList},        {"Ctrl+V", C::kPaste},
        {"Ctrl+X", C::kCut},             {"Ctrl+C", C::kCopy},
        {"Del", C::kDelete},             {"Ctrl+N", C::kClearList},
        {"Ctrl+A", C::kSelectAll},       {"Shift+Del", C::kClearTabText},
        {"Ctrl+Shift+N", C::kClearForm}, {"Ctrl+R", C::kReplace},
        {"Ctrl+1", C::kShowTextTab},     {"Ctrl+2", C::kShowUrlTab},
        {"F2", C::kOptions},             {"F3", C::kDownloadSettings},
        {"Shift+F3", C::kExtensionFolders}, {"F4", C::kEditAliases},
        {"Ctrl+U", C::kReloadAliases},   {"Shift+F2", C::kFilterList},
        {"F1", C::kHelp},                {"Shift+F1", C::kShortcutList},
        {"F5", C::kCycleWindows},        {"Shift+F5", C::kShowMainWindow},
        {"Shift+Space", C::kNextDownloader}, {"Shift+Return", C::kRunTab},
        {"Shift+Enter", C::kRunTab},     {"Alt+T", C::kTarget},
        {"Ctrl+L", C::kSendAll},         {"Ctrl+Shift+L", C::kSendSelected},
        {"Ctrl+B", C::kOpenInBrowser},   {"Ctrl+Tab", C::kNextTab},
        {"Ctrl+Shift+Backtab", C::kPreviousTab},
    };
    // These are the list's edit keys. In the text box their rows expect -1: "Ctrl+C in the text
    // box" expects no CommandIssued, while "Ctrl+S in the text box" still expects kSaveList.
    const QStringList frameKeys{"Ctrl+V", "Ctrl+X", "Ctrl+C", "Del", "Ctrl+A"};
    for (const auto& row : rows) {
      // QTest row names must be unique, which is why the second row adds a suffix to the key text.
      QTest::newRow(row.key) << row.key << false << int(row.command);
      // The main keys work in the text box too; the list's edit keys stay the box's own there.
      QTest::newRow((std::string(row.key) + " in the text box").c_str())
          << row.key << true << (frameKeys.contains(row.key) ? -1 : int(row.command));
    }
  }
  void EveryShortcutReachesItsCommand() {
    QFETCH(QString, key);
    QFETCH(bool, inTextBox);
    QFETCH(int, command);
    // Some commands may open a modal box or hand a file URL to the desktop; the catcher closes
    // such boxes and the recorder takes file URLs, so a key press neither blocks the test nor
    // starts another program.
    FrameFixture f;
    MessageBoxCatcher dialogs;
    UrlRecorder opener;
    QDesktopServices::setUrlHandler("file", &opener, "Open");
    // The URL handler is global to the process; the guard removes it at scope end so that it never
    // outlives the recorder it points at.
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
    QSignalSpy issued(f.frame.get(), &tnl::ui::CMainFrame::CommandIssued);
    // The casts give both branches of the conditional the same pointer type.
    QWidget* target = inTextBox ? static_cast<QWidget*>(f.View().TextTab()->TextBox())
                                : static_cast<QWidget*>(f.View().List());
    target->setFocus();
    // Only the first chord is read, since each key string here holds one combination;
    // "Ctrl+Shift+S" gives key S with Control and Shift.
    const QKeyCombination combination = QKeySequence::fromString(key)[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    // The -1 case is checked at once, without waiting for a delayed command.
    if (command < 0) {
      QCOMPARE(issued.count(), 0);
    } else {
      // A mnemonic (Alt+T is also the button's) clicks a moment later.
      QTRY_VERIFY_WITH_TIMEOUT(issued.count() >= 1, 10000);
      // Only the first emission is compared, so further commands issued after it do not change the
      // result.
      QCOMPARE(int(issued.at(0).at(0).value<tnl::ui::Command>()), command);
    }
  }

  // Registry InstallDir values let the document find two managers, which then follow the list
  // format: three menu entries, with the list format at index 0.
  void ShiftSpaceCyclesTheManagers() {
    FrameFixture f({}, true, [](tnl::FakeSystem& fake) {
      fake.SetRegistryValue(tnl::RegistryRoot::LocalMachine, "Software\\Vantrel\\ReGet",
                            "InstallDir", "/opt/reget");
      fake.AddIcons("/opt/reget/Reget.exe", 2);
      fake.SetRegistryValue(tnl::RegistryRoot::LocalMachine, "Software\\Headlight\\GetRight",
                            "InstallDir", "/opt/getright");
      fake.AddIcons("/opt/getright/getright.exe", 0);
    });
    // size_t{3} matches the type that size() returns, so QCOMPARE compares one type.
    QCOMPARE(f.doc->DownloaderMenu().size(), size_t{3});
    QCOMPARE(f.frame->DownloaderMenu()->actions().size(), 3);
    f.View().List()->setFocus();
    // Starting at adapter 0, each Shift+Space moves one entry ahead and wraps after the last: 0 to
    // 1, 2, 0, 1.
    for (int expected : {1, 2, 0, 1}) {
      QTest::keyClick(f.View().List(), Qt::Key_Space, Qt::ShiftModifier);
      QCOMPARE(f.doc->CurrentAdapter(), expected);
      const auto actions = f.frame->DownloaderMenu()->actions();
      // Exactly one entry is checked, the one at the current adapter.
      for (int i = 0; i < actions.size(); ++i) QCOMPARE(actions[i]->isChecked(), i == expected);
      // The list format has no program here: nothing to send to or start; the others have.
      QCOMPARE(f.View().SendAllButton()->isEnabled(), expected != 0);
      QCOMPARE(f.View().LaunchButton()->isEnabled(), expected != 0);
    }
    // Choosing from the submenu does the same.
    f.frame->DownloaderMenu()->actions().at(2)->trigger();
    // From adapter 1, triggering entry 2 selects it directly rather than stepping once.
    QCOMPARE(f.doc->CurrentAdapter(), 2);
  }

  void TargetButtonPopsUpTheManagerMenu() {
    FrameFixture f;
    // The key goes to the list, not to the button: the mnemonic has to move focus to the target
    // button and pop up the menu.
    QTest::keyClick(f.View().List(), Qt::Key_T, Qt::AltModifier);
    // The menu shows up a moment later, so the test polls instead of checking at once.
    QTRY_VERIFY_WITH_TIMEOUT(f.frame->DownloaderMenu()->isVisible(), 10000);
    QCOMPARE(QApplication::focusWidget(), f.View().TargetButton());
    // The menu's top-left corner must sit at the button's bottom-left corner, in screen
    // coordinates.
    const QPoint corner = f.View().TargetButton()->mapToGlobal(
        QPoint(0, f.View().TargetButton()->height()));
    QCOMPARE(f.frame->DownloaderMenu()->pos(), corner);
    // Hidden here so that no popup is left open when the fixture is torn down.
    f.frame->DownloaderMenu()->hide();
  }

  void ShortcutsSwitchTabs_data() {
    // Keys and modifiers are stored as ints and cast back to Qt::Key and Qt::KeyboardModifiers in
    // the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("startTab");
    QTest::addColumn<int>("tab");
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << int(Qt::ControlModifier) << 0 << 1;
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << int(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("Ctrl+Tab from the first") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 0 << 1;
    // With two tabs, Ctrl+Tab from tab 1 wraps around to tab 0.
    QTest::newRow("Ctrl+Tab wraps") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1 << 0;
    // Shift+Tab arrives as Key_Backtab with Shift held, which matches the "Ctrl+Shift+Backtab"
    // entry in the shortcut table.
    QTest::newRow("Ctrl+Shift+Tab wraps") << int(Qt::Key_Backtab)
                                          << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 1;
  }
  void ShortcutsSwitchTabs() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, startTab);
    QFETCH(int, tab);
    FrameFixture f;
    // Setting the starting tab directly makes each row start on its own tab, whatever the options'
    // last tab is.
    f.View().SetCurrentTab(startTab);
    f.View().List()->setFocus();
    QTest::keyClick(f.View().List(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.View().CurrentTab(), tab);
    // The menu's check marks and the replace entry follow the tab.
    QCOMPARE(f.frame->ActionFor(tnl::ui::Command::kShowTextTab)->isChecked(), tab == 0);
    QCOMPARE(f.frame->ActionFor(tnl::ui::Command::kShowUrlTab)->isChecked(), tab == 1);
    // Replace is enabled only on the text tab, index 0.
    QCOMPARE(f.frame->ActionFor(tnl::ui::Command::kReplace)->isEnabled(), tab == 0);
    // Remembered for the next start.
    QCOMPARE(f.doc->Options().lastTabIndex, tab);
  }

  void NoShortcutWhileAModalDialogIsOpen() {
    FrameFixture f;
    // The range [1-3] gives three rows, so any of the three keys acting would show up in the tab
    // index or the row count.
    f.Analyze("http://h/[1-3].jpg");
    f.View().List()->setFocus();
    f.View().List()->selectAll();
    {
      // While the guard lives, a modal dialog counts as open: Ctrl+2, Ctrl+N and Del must all do
      // nothing.
      tnl::ui::ModalGuard modal;
      QTest::keyClick(f.View().List(), Qt::Key_2, Qt::ControlModifier);
      QTest::keyClick(f.View().List(), Qt::Key_N, Qt::ControlModifier);
      QTest::keyClick(f.View().List(), Qt::Key_Delete);
    }
    QCOMPARE(f.View().CurrentTab(), 0);
    QCOMPARE(f.View().Model()->rowCount(), 3);
    // Once the guard is out of scope, the same Ctrl+N clears the list, so the keys were blocked
    // only by the guard.
    QTest::keyClick(f.View().List(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.View().Model()->rowCount(), 0);
  }

  void EditKeysActOnTheListOnlyOutsideTextFields() {
    FrameFixture f;
    f.Analyze("http://h/[1-4].jpg");
    QLineEdit* folder = f.View().SaveFolderField();
    folder->setText("/dl");
    folder->setFocus();
    // With focus in the line edit, Ctrl+A selects the field's text and leaves the list's rows
    // unselected.
    QTest::keyClick(folder, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!f.View().List()->selectionModel()->hasSelection());
    QCOMPARE(folder->selectedText(), QString("/dl"));
    // Del removes the selected text in the field; the four list rows stay.
    QTest::keyClick(folder, Qt::Key_Delete);
    QCOMPARE(folder->text(), QString());
    QCOMPARE(f.View().Model()->rowCount(), 4);

    f.View().List()->setFocus();
    QTest::keyClick(f.View().List(), Qt::Key_A, Qt::ControlModifier);
    // Selecting all rows is checked through the caption, whose three counts here are all 4.
    QCOMPARE(f.View().Caption()->text(), QString::fromUtf8("URLリスト(&L) - 4/4/4"));
    // Del with focus on the list removes the selected rows from both the model and the document.
    QTest::keyClick(f.View().List(), Qt::Key_Delete);
    QCOMPARE(f.View().Model()->rowCount(), 0);
    QCOMPARE(f.doc->CountItems(), size_t{0});
  }

  void F5CyclesTheWindows() {
    // ShowDropWin=0 starts with the drop window hidden and the main window shown.
    FrameFixture f(GeneralSection("ShowDropWin=0\n"));
    QWidget* drop = f.frame->DropWindow();
    QVERIFY(drop && !drop->isVisible());
    struct Step {
      bool drop, main;
    };
    // From that start, each kCycleWindows step gives: both windows shown, then the drop window
    // only, then the main window only.
    const Step steps[] = {{true, true}, {true, false}, {false, true}};
    for (const Step& step : steps) {
      // The command is called directly on the frame, so the check does not depend on which window
      // has focus.
      f.frame->OnCommand(tnl::ui::Command::kCycleWindows);
      QCOMPARE(drop->isVisible(), step.drop);
      QCOMPARE(f.frame->isVisible(), step.main);
    }
  }

  void CloseBoxOnlyHidesWhileTheDropWindowShows() {
    // With the drop window shown and HideMainOnShowDrop=0, both windows start out visible.
    FrameFixture f(GeneralSection("ShowDropWin=1\nHideMainOnShowDrop=0\n"));
    QVERIFY(f.frame->DropWindow()->isVisible());
    QSignalSpy closed(f.frame.get(), &tnl::ui::CMainFrame::Closed);
    // The close box only hides the main window here; Closed is not emitted, so the program goes
    // on.
    f.frame->close();
    QVERIFY(!f.frame->isVisible());
    QCOMPARE(closed.count(), 0);
    f.frame->ShowAndRaise();
    // kExit, unlike the close box, ends with Closed emitted exactly once.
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
    // An x of 2500 lies beyond a 1920-wide screen, so the saved position is not used and the
    // window is centred.
    QTest::newRow("beyond the right edge") << "FirstWndPos=2\nLastMainWndPosX=2500\nLastMainWndPosY=80\n"
                                           << true << QPoint();
  }
  void PlacementByTheOptions() {
    QFETCH(QString, ini);
    QFETCH(bool, centred);
    QFETCH(QPoint, at);
    // With showMain false the window is never shown, so pos() reflects only the placement done by
    // FinishSetUp; ShowDropWin=0 is added after the row's own lines.
    FrameFixture f(GeneralSection(ini.toStdString() + "ShowDropWin=0\n"), false);
    const QSize size = f.frame->frameGeometry().size();
    // Centring uses the outer frame size: an 800x600 frame would give (560, 240).
    const QPoint expected = centred ? QPoint((1920 - size.width()) / 2, (1080 - size.height()) / 2) : at;
    QCOMPARE(f.frame->pos(), expected);
  }

  void AliasFileOpenedOrReportedMissing() {
    FrameFixture f;
    UrlRecorder opener;
    QDesktopServices::setUrlHandler("file", &opener, "Open");
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
    QString shown;
    // Queued on the event loop, this runs inside the box's own modal loop, reads its text and
    // accepts it so OnCommand can return; it fires only once, for the first call.
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box) {
        shown = box->text();
        box->accept();
      }
    });
    // Removing the file first guarantees the missing case, whatever the document created.
    QFile::remove(QString::fromStdString(f.doc->AliasPath()));
    f.frame->OnCommand(tnl::ui::Command::kEditAliases);
    QCOMPARE(shown, QString::fromUtf8("エイリアス定義ファイルが見つかりません"));
    QVERIFY(opener.opened.isEmpty());
    // The file is written into the application folder, and the second call must hand exactly
    // AliasPath() to the opener.
    f.dir.Write("Alias.txt", "k=http://example.com/\n");
    f.frame->OnCommand(tnl::ui::Command::kEditAliases);
    QCOMPARE(opener.opened, QStringList{QString::fromStdString(f.doc->AliasPath())});
  }
};

// QTEST_MAIN creates the QApplication that the fixture's widgets need and runs each private slot
// in turn.
QTEST_MAIN(FrameTest)
#include "frame_test.moc"
