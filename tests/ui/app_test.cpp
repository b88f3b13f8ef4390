// Start-up of the application object: which windows show by the drop-window options, the
// remembered tab, download setting and filter, the title, and settings that could not be read at
// start or saved at the end reported in a message box.
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "frame_fixture.h"
#include "ui/tarnel_app.h"

using tnl::test::MessageBoxCatcher;
using tnl::test::TempDir;
using tnl::ui::CTarnelApp;

namespace {

// Points the application at the temporary folder, with the single-instance check turned off.
CTarnelApp::Config InFolder(const TempDir& dir) {
  CTarnelApp::Config config;
  config.appFolder = dir.Path();
  config.singleInstance = false;
  return config;
}

// Two filter lists, appended after the [General] lines so the settings file holds both sections.
const char kProfilesAndFilters[] =
    "[Filter]\nLists=2\nFilterFlag_0=0\nFilterList_0=jpg\nFilterFlag_1=1\nFilterList_1=zip\n";

}  // namespace

class AppTest : public QObject {
  Q_OBJECT

 private slots:
  // The main window hides only when the drop window is shown and HideMainOnShowDrop is on;
  // HideMainOnShowDrop on its own hides nothing.
  void WindowsShownByTheDropWindowOptions_data() {
    QTest::addColumn<QString>("general");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<bool>("dropShown");
    QTest::newRow("drop window, main hidden") << "ShowDropWin=1\nHideMainOnShowDrop=1\n" << false << true;
    QTest::newRow("drop window and main") << "ShowDropWin=1\nHideMainOnShowDrop=0\n" << true << true;
    QTest::newRow("no drop window") << "ShowDropWin=0\nHideMainOnShowDrop=1\n" << true << false;
    QTest::newRow("neither option") << "ShowDropWin=0\nHideMainOnShowDrop=0\n" << true << false;
  }
  // Each row writes its own settings file, and the window title is plain "Tarnel" in every row.
  void WindowsShownByTheDropWindowOptions() {
    QFETCH(QString, general);
    QFETCH(bool, mainShown);
    QFETCH(bool, dropShown);
    TempDir dir;
    dir.Write("Tarnel.ini", "[General]\n" + general.toStdString());
    CTarnelApp app(InFolder(dir));
    QCOMPARE(app.InitInstance(), CTarnelApp::Start::kRun);
    QCOMPARE(app.Frame()->isVisible(), mainShown);
    QCOMPARE(app.Frame()->DropWindow()->isVisible(), dropShown);
    QCOMPARE(app.Frame()->windowTitle(), QString("Tarnel"));
  }

  // With the remember flags off, the stored indexes are ignored. LastTabIndex 3 wraps to tab 1,
  // and index 9 for settings or filters is past the lists and falls back to 0.
  void RemembersTabSettingAndFilter_data() {
    QTest::addColumn<QString>("general");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("filter");
    QTest::newRow("remembered") << "RememberLastTab=1\nLastTabIndex=1\nRememberLastSetting=1\n"
                                   "LastSettingIndex=2\nRememberLastFilter=1\nLastFilterIndex=2\n"
                                << 1 << 2 << 2;
    QTest::newRow("not remembered") << "RememberLastTab=0\nLastTabIndex=1\nRememberLastSetting=0\n"
                                       "LastSettingIndex=2\nRememberLastFilter=0\nLastFilterIndex=2\n"
                                    << 0 << 0 << 0;
    QTest::newRow("tab index wraps") << "RememberLastTab=1\nLastTabIndex=3\n" << 1 << 0 << 0;
    QTest::newRow("beyond the lists") << "RememberLastSetting=1\nLastSettingIndex=9\n"
                                         "RememberLastFilter=1\nLastFilterIndex=9\n"
                                      << 0 << 0 << 0;
  }
  // ShowDropWin=0 keeps the main frame shown; dlset.ini supplies the download settings that the
  // setting box lists.
  void RemembersTabSettingAndFilter() {
    QFETCH(QString, general);
    QFETCH(int, tab);
    QFETCH(int, setting);
    QFETCH(int, filter);
    TempDir dir;
    dir.Write("Tarnel.ini", "[General]\nShowDropWin=0\n" + general.toStdString() + kProfilesAndFilters);
    dir.Write("dlset.ini", "[One]\nPriorIndex=1\n[Two]\nPriorIndex=2\n");
    CTarnelApp app(InFolder(dir));
    QCOMPARE(app.InitInstance(), CTarnelApp::Start::kRun);
    tnl::ui::CTarnelView& view = *app.Frame()->View();
    QCOMPARE(view.CurrentTab(), tab);
    QCOMPARE(view.SettingBox()->currentIndex(), setting);
    QCOMPARE(view.FilterBox()->currentIndex(), filter);
  }

  // The read error is reported after start-up, hence the QTRY wait, and start-up still returns
  // kRun.
  void SettingsThatCannotBeReadAreReported() {
    TempDir dir;
    // A folder where the settings file should be: it cannot be read.
    std::filesystem::create_directory(dir / "Tarnel.ini");
    MessageBoxCatcher boxes;
    CTarnelApp app(InFolder(dir));
    QCOMPARE(app.InitInstance(), CTarnelApp::Start::kRun);
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.shown.empty(), 10000);
    QVERIFY2(boxes.shown[0].text.startsWith(QString::fromUtf8("設定を読み込めませんでした")),
             qPrintable(boxes.shown[0].text));
    QCOMPARE(boxes.shown[0].icon, QMessageBox::Critical);
  }

  // Exit reports the save failure straight away, exactly once.
  void SettingsThatCannotBeSavedAreReported() {
    TempDir dir;
    dir.Write("Tarnel.ini", "[General]\nShowDropWin=0\n");
    CTarnelApp app(InFolder(dir));
    QCOMPARE(app.InitInstance(), CTarnelApp::Start::kRun);
    // The folder goes away under the running program: nowhere to write.
    std::filesystem::remove_all(dir.Path());
    MessageBoxCatcher boxes;
    app.Frame()->OnCommand(tnl::ui::Command::kExit);
    QCOMPARE(boxes.shown.size(), size_t{1});
    QVERIFY2(boxes.shown[0].text.startsWith(QString::fromUtf8("設定を保存できませんでした")),
             qPrintable(boxes.shown[0].text));
    QCOMPARE(boxes.shown[0].icon, QMessageBox::Critical);
    // Recreates the folder, so it exists again when the temporary folder is cleaned up.
    std::filesystem::create_directory(dir.Path());
  }
};

QTEST_MAIN(AppTest)
#include "app_test.moc"
