// The path information dialog: one row per manager, its path where its adapter found it, and the
// list program's path taken back on OK.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "adapters/dwn_irvine.h"
#include "adapters/dwn_sakura.h"
#include "support/fake_system.h"
#include "grab_png.h"
#include "document/tarnel_doc.h"
#include "support/temp_dir.h"
#include "ui/path_info_dlg.h"

using tnl::ui::CPathInfoDlg;
using tnl::ui::ManagerPath;

// CPathInfoDlg is built from a list-program path and ManagerPath rows. ShowPathInfoDialog runs it
// modally over a document and writes back on OK.
class PathInfoTest : public QObject {
  Q_OBJECT
 private slots:
  void RowsShowWhatTheAdaptersFound();
  void ListProgramPathIsEditable();
  void InstalledListProgramsFillPathAndOption();
  void OkStoresTheListProgramAndTheAria2ServerCancelNothing();
  void Screenshot();
};

// Only two adapters are passed, yet seven rows come back in a fixed order. The adapter that is not
// installed shows NotInstalledText just like the rows with no adapter. The installed one shows its
// exePath.
void PathInfoTest::RowsShowWhatTheAdaptersFound() {
  tnl::FakeSystem system;
  tnl::CDwnIrvine irvine(system.Services());  // not installed
  tnl::CDwnSakura sakura(system.Services());
  sakura.installed = 1;
  sakura.exePath = "/opt/sakura/DCSakura.exe";
  const std::vector<ManagerPath> rows = tnl::ui::ManagerPaths({&irvine, &sakura});
  QStringList names;
  for (const ManagerPath& row : rows) names << row.name;
  QCOMPARE(names, QStringList({"Iria", "Irvine", QString::fromUtf8("DCさくら"), "FlashGet",
                               "ReGet 1.x", "GetRight", "Net Transport"}));
  CPathInfoDlg dialog("", rows);
  QCOMPARE(dialog.managerPaths.size(), size_t(7));
  QStringList shown;
  for (const QLabel* path : dialog.managerPaths) shown << path->text();
  const QString none = tnl::ui::NotInstalledText();
  QCOMPARE(none, QString("(Not installed.)"));
  QCOMPARE(shown, QStringList({none, none, "/opt/sakura/DCSakura.exe", none, none, none, none}));
}

void PathInfoTest::ListProgramPathIsEditable() {
  CPathInfoDlg dialog("/usr/bin/old", tnl::ui::ManagerPaths({}));
  QCOMPARE(dialog.listApp->text(), QString("/usr/bin/old"));
  // ListAppPath trims surrounding blanks: "  /usr/local/bin/getter " becomes
  // "/usr/local/bin/getter".
  dialog.listApp->setText("  /usr/local/bin/getter ");
  QCOMPARE(dialog.ListAppPath(), QString("/usr/local/bin/getter"));
}

// With no programs, the combo is disabled and shows NotInstalledText. With two programs it holds
// three entries, and index 2 picks the second program, filling both its path and its option.
void PathInfoTest::InstalledListProgramsFillPathAndOption() {
  CPathInfoDlg dialog("", tnl::ui::ManagerPaths({}));
  dialog.OfferListPrograms({});
  QVERIFY(!dialog.installed->isEnabled());
  QCOMPARE(dialog.installed->currentText(), tnl::ui::NotInstalledText());
  dialog.OfferListPrograms({{"/usr/bin/wget", "-i"}, {"/usr/bin/aria2c", "-i"}});
  QVERIFY(dialog.installed->isEnabled());
  QCOMPARE(dialog.installed->count(), 3);
  dialog.installed->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, because that signal only follows a user's choice. The
  // test emits it itself so the handler that fills path and option runs.
  emit dialog.installed->activated(2);
  QCOMPARE(dialog.ListAppPath(), QString("/usr/bin/aria2c"));
  QCOMPARE(dialog.ListAppOption(), QString("-i"));
}

// The singleShot(0) fires inside the modal loop of ShowPathInfoDialog, so the lambda finds the
// dialog as the active modal widget. It types new values and then accepts or rejects.
void PathInfoTest::OkStoresTheListProgramAndTheAria2ServerCancelNothing() {
  tnl::test::TempDir dir;
  tnl::FakeSystem system;
  tnl::CTarnelDoc doc(dir.Path(), tnl::ScreenRect{0, 0, 1920, 1080}, system.Services());
  doc.SetSaveOnDestroy(false);
  doc.Options().listAppPath = "/old/getter";
  doc.Options().listAppOption = "/add";
  doc.GetSettings().aria2.rpcSecret = "old-secret";
  for (bool ok : {false, true}) {
    QString shownOption, shownSecret;
    // The fields are read before they are overwritten, which shows the dialog opens with the
    // document's option and secret.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CPathInfoDlg*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      shownOption = dialog->listAppOption->text();
      shownSecret = dialog->rpcSecret->text();
      dialog->listApp->setText("/usr/bin/wget");
      dialog->listAppOption->setText(" -i ");
      dialog->rpcUrl->setText("http://server:6800/jsonrpc");
      dialog->rpcSecret->setText("new-secret");
      // Cancel runs first and leaves the document as it was, so the OK pass opens on the same
      // "/add" and "old-secret".
      ok ? dialog->accept() : dialog->reject();
    });
    QCOMPARE(tnl::ui::ShowPathInfoDialog(doc, nullptr), ok);
    QCOMPARE(shownOption, QString("/add"));
    QCOMPARE(shownSecret, QString("old-secret"));
    QCOMPARE(doc.Options().listAppPath, std::string(ok ? "/usr/bin/wget" : "/old/getter"));
    // The option " -i " is stored trimmed as "-i".
    QCOMPARE(doc.Options().listAppOption, std::string(ok ? "-i" : "/add"));
    QCOMPARE(doc.GetSettings().aria2.rpcUrl, std::string(ok ? "http://server:6800/jsonrpc" : ""));
    QCOMPARE(doc.GetSettings().aria2.rpcSecret, std::string(ok ? "new-secret" : "old-secret"));
  }
}

// Only one adapter is passed. Its installed path shows among the other rows, which read as not
// installed.
void PathInfoTest::Screenshot() {
  tnl::FakeSystem system;
  tnl::CDwnSakura sakura(system.Services());
  sakura.installed = 1;
  sakura.exePath = "/opt/sakura/DCSakura.exe";
  CPathInfoDlg dialog("/usr/bin/env", tnl::ui::ManagerPaths({&sakura}));
  QVERIFY(tnl::ui::test::GrabPng(&dialog, "path_info"));
}

QTEST_MAIN(PathInfoTest)
#include "path_info_test.moc"
