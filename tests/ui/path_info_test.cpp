// The path information dialog: one row per manager, its path where its adapter found it, and the
// list program's path taken back on OK.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "adapters/dwn_irvine.h"
#include "adapters/dwn_sakura.h"
#include "support/fake_system.h"
#include "grab_png.h"
#include "ui/path_info_dlg.h"

using tnl::ui::CPathInfoDlg;
using tnl::ui::ManagerPath;

class PathInfoTest : public QObject {
  Q_OBJECT
 private slots:
  void RowsShowWhatTheAdaptersFound();
  void ListProgramPathIsEditable();
  void Screenshot();
};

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
  dialog.listApp->setText("  /usr/local/bin/getter ");
  QCOMPARE(dialog.ListAppPath(), QString("/usr/local/bin/getter"));
}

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
