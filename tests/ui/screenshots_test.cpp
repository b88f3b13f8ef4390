// Pictures of the main window for a person to look at: each tab, a filled list, the list's
// context menu, the shortcut list and the about box. Written to TARNEL_SCREENSHOT_DIR (the
// environment variable, else the build folder's screenshots/).
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "frame_fixture.h"
#include "ui/about_dlg.h"
#include "ui/analysis_runner.h"
#include "ui/dlg_text.h"
#include "ui/shortcut_list_dlg.h"

using tnl::test::FrameFixture;

class ScreenshotsTest : public QObject {
  Q_OBJECT

 private:
  // The environment variable takes precedence over the compiled-in TARNEL_SCREENSHOT_DIR; the
  // folder is created on every call, which is harmless when it exists.
  QString Folder() const {
    QString folder = qEnvironmentVariable("TARNEL_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = QStringLiteral(TARNEL_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder;
  }
  // grab() renders the widget off screen; a null picture or a failed save fails the test, and the
  // message names the path.
  void Save(QWidget& widget, const char* name) {
    const QString path = Folder() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    const QPixmap picture = widget.grab();
    QVERIFY(!picture.isNull());
    QVERIFY2(picture.save(path), qPrintable(path));
  }

 private slots:
  void MainWindowWithEachTabAndAFilledList() {
    // The General section sets RememberLastTab=0 before the frame starts, and the first picture is
    // taken on tab 0.
    FrameFixture f(tnl::test::GeneralSection("RememberLastTab=0\n"));
    Save(*f.frame, "main_auto_tab");
    f.View().SetCurrentTab(1);
    Save(*f.frame, "main_manual_tab");
    f.View().SetCurrentTab(0);
    f.View().TextTab()->AddText(
        QString::fromUtf8("今日の写真はこちら http://example.com/photos/2024/img[001-250].jpg"));
    // The range 001-250 gives 250 rows, which is checked before saving; row 2 is selected so the
    // picture shows a highlighted line.
    f.Analyze("http://example.com/photos/2024/img[001-250].jpg");
    f.View().List()->selectionModel()->select(f.View().Model()->index(2, 0),
                                              QItemSelectionModel::Select);
    QCOMPARE(f.View().Model()->rowCount(), 250);
    Save(*f.frame, "main_filled_list");
  }

  void ListContextMenu() {
    FrameFixture f;
    f.Analyze("http://example.com/a[1-9].zip");
    QTableView* list = f.View().List();
    const QRect item = list->visualRect(f.View().Model()->index(1, 0));
    QMenu* menu = f.View().ListMenu();
    // The signal is emitted from a zero timer, so it runs once the event loop turns inside
    // QTRY_VERIFY's polling and not before the wait begins.
    QTimer::singleShot(0, this, [&] {
      emit list->customContextMenuRequested(item.center());
    });
    // A 10 s guard; the menu is hidden after the picture is taken.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    Save(*menu, "list_context_menu");
    menu->hide();
  }

  void MenusOfTheFrame() {
    FrameFixture f;
    // Each top-level menu is opened near the frame's corner, saved as menu_ followed by its index,
    // and hidden before the next one opens.
    for (QAction* top : f.frame->menuBar()->actions()) {
      QMenu* menu = top->menu();
      menu->popup(f.frame->mapToGlobal(QPoint(10, 10)));
      QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
      const QString name = QStringLiteral("menu_%1").arg(f.frame->menuBar()->actions().indexOf(top));
      Save(*menu, name.toLatin1().constData());
      menu->hide();
    }
  }

  void ProgressDialogOfALargeAnalysis() {
    FrameFixture f;
    tnl::AnalysisRequest request;
    // A range of three million items, so the analysis lasts long enough for its progress dialog to
    // show.
    request.text = "http://example.com/big/img[0000001-3000000].jpg";
    request.option = f.doc->AnalyzeOption();
    request.confirmed = true;
    bool ended = false;
    auto* runner = tnl::ui::AnalysisRunner::Run(*f.doc, f.frame.get(), request,
                                                [&ended](const tnl::AnalysisResult&) { ended = true; });
    // QPointer reads null once the runner object is destroyed, so the checks below do not touch a
    // deleted runner.
    QPointer<tnl::ui::AnalysisRunner> alive(runner);
    // Waits until either the dialog is visible or the analysis has ended; in the second case the
    // test is skipped.
    QTRY_VERIFY_WITH_TIMEOUT(ended || (alive && alive->ProgressDialog() &&
                                       alive->ProgressDialog()->isVisible()),
                             30000);
    if (ended) QSKIP("the analysis ended before its progress dialog showed");
    // A short pause, so the dialog has painted some progress before it is grabbed.
    QTest::qWait(200);
    Save(*alive->ProgressDialog(), "progress_dialog");
    // Cancel ends the analysis, and waiting for the callback keeps it from firing after the
    // captured ended flag has gone out of scope.
    alive->ProgressDialog()->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
  }

  void Dialogs() {
    // Both dialogs are shown without a parent and waited on until exposed before grab().
    tnl::ui::CShortcutListDlg shortcuts;
    shortcuts.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shortcuts));
    Save(shortcuts, "shortcut_list");
    tnl::ui::CAboutDlg about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    Save(about, "about");
  }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
