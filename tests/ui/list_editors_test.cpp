// The proxy list, extension filter and folder-by-extension editors: what each button does to the
// copy, and that the caller's list stays untouched until OK.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "grab_png.h"
#include "settings/settings.h"
#include "ui/ext_filter_dlg.h"
#include "ui/ext_folder_dlg.h"
#include "ui/proxy_list_dlg.h"

using tnl::CDatExtension;
using tnl::CDatExtFilter;
using tnl::CDatList;
using tnl::CDatProxy;
using tnl::ProxyKind;

namespace {

// Two entries with ids 0 and 1; only the second has a user and password, so the user column reads
// "" and then "bob".
CDatList<CDatProxy> TwoProxies() {
  CDatList<CDatProxy> list;
  CDatProxy a;
  a.server = "a.example:8080";
  a.id = 0;
  CDatProxy b;
  b.server = "b.example:3128";
  b.user = "bob";
  b.password = "pw";
  // Ids are set by hand, not from a counter, so a fresh TwoProxies() compares equal to an
  // untouched copy.
  b.id = 1;
  list.Add(a);
  list.Add(b);
  return list;
}

// Reads one column's text from every top-level row, top to bottom.
QStringList Column(const QTreeWidget* list, int column) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    texts << list->topLevelItem(i)->text(column);
  }
  return texts;
}

// setCurrentItem does not emit itemClicked, so the signal is emitted by hand; the editors fill
// their fields from that click.
void ClickRow(QTreeWidget* list, int row) {
  QTreeWidgetItem* item = list->topLevelItem(row);
  list->setCurrentItem(item);
  emit list->itemClicked(item, 0);
}

}  // namespace

// Each test builds a dialog on a list and drives its public widgets directly, without showing or
// executing it.
class ListEditorsTest : public QObject {
  Q_OBJECT
 private slots:
  void ProxyTitleAndColumnsFollowTheKind_data();
  void ProxyTitleAndColumnsFollowTheKind();
  void ProxyAddWithAKnownServerReplacesIt();
  void ProxyAddWithANewServerTakesTheNextId();
  void ProxyAddNeedsAServer();
  void ProxyRemoveAndRowClick();
  void FilterEditorHidesTheFixedEntry();
  void FilterAddChangeRemove();
  void FolderEditorButtonsAndTrimming();
  void Screenshots();
};

void ListEditorsTest::ProxyTitleAndColumnsFollowTheKind_data() {
  QTest::addColumn<bool>("ftp");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("headers");
  QTest::newRow("HTTP") << false << QString::fromUtf8("プロクシリストの編集 [HTTP Proxy]")
                        << QStringList{"Server", "User", "Password"};
  QTest::newRow("FTP") << true << QString::fromUtf8("プロクシリストの編集 [FTP Proxy]")
                       << QStringList{"Server", "Type", "User", "Password"};
}

void ListEditorsTest::ProxyTitleAndColumnsFollowTheKind() {
  QFETCH(bool, ftp);
  QFETCH(QString, title);
  QFETCH(QStringList, headers);
  CDatList<CDatProxy> list = TwoProxies();
  // userAtSite on the second entry appears in the FTP type column as "USER@", while the first
  // entry reads "HTTP".
  list[1].userAtSite = 1;
  tnl::ui::CProxyListDlg dialog(list, ftp ? ProxyKind::kFtp : ProxyKind::kHttp);
  QCOMPARE(dialog.windowTitle(), title);
  QStringList shown;
  for (int i = 0; i < dialog.list->columnCount(); ++i) shown << dialog.list->headerItem()->text(i);
  QCOMPARE(shown, headers);
  // The type group is present for both kinds but hidden for HTTP.
  QCOMPARE(dialog.typeGroup->isHidden(), !ftp);
  if (ftp) QCOMPARE(Column(dialog.list, 1), QStringList({"HTTP", "USER@"}));
}

void ListEditorsTest::ProxyAddWithAKnownServerReplacesIt() {
  const CDatList<CDatProxy> original = TwoProxies();
  tnl::ui::CProxyListDlg dialog(original, ProxyKind::kHttp);
  // Surrounding spaces are trimmed before matching, so this text matches entry 1's server and that
  // entry is replaced in place.
  dialog.server->setText("  b.example:3128 ");
  dialog.user->setText("carol");
  dialog.password->setText("new");
  dialog.add->click();
  QCOMPARE(dialog.List().Count(), 2);
  QCOMPARE(dialog.List()[1].user, std::string("carol"));
  QCOMPARE(dialog.List()[1].password, std::string("new"));
  QCOMPARE(dialog.List()[1].id, 1);  // profiles that chose it keep it
  QCOMPARE(Column(dialog.list, 1), QStringList({"", "carol"}));
  QVERIFY(original == TwoProxies());  // the caller's list waits for OK
}

void ListEditorsTest::ProxyAddWithANewServerTakesTheNextId() {
  // Setting the FTP counter to 40 makes the two additions take ids 40 and 41.
  tnl::SetNextProxyId(40, ProxyKind::kFtp);
  tnl::ui::CProxyListDlg dialog(TwoProxies(), ProxyKind::kFtp);
  dialog.server->setText("c.example:21");
  dialog.user->setText("");
  dialog.password->setText("stray");
  // Type button 1 is stored as userAtSite 1.
  dialog.type->button(1)->click();
  dialog.add->click();
  dialog.server->setText("B.example:3128");  // another server: servers compare exactly
  dialog.add->click();
  // Two additions on top of the two given entries make 4, appended in order at indexes 2 and 3.
  QCOMPARE(dialog.List().Count(), 4);
  const CDatProxy& added = dialog.List()[2];
  QCOMPARE(added.server, std::string("c.example:21"));
  QCOMPARE(added.id, 40);
  QCOMPARE(added.password, std::string());  // no user, no password
  QCOMPARE(added.userAtSite, 1);
  QCOMPARE(dialog.List()[3].id, 41);
}

void ListEditorsTest::ProxyAddNeedsAServer() {
  tnl::ui::CProxyListDlg dialog(TwoProxies(), ProxyKind::kHttp);
  // Add starts disabled with an empty server field, and text made only of spaces still counts as
  // empty.
  QVERIFY(!dialog.add->isEnabled());
  dialog.server->setText("   ");
  QVERIFY(!dialog.add->isEnabled());
  dialog.server->setText("x");
  QVERIFY(dialog.add->isEnabled());
}

void ListEditorsTest::ProxyRemoveAndRowClick() {
  tnl::ui::CProxyListDlg dialog(TwoProxies(), ProxyKind::kHttp);
  // Clicking row 1 copies that entry's server, user and password into the fields.
  ClickRow(dialog.list, 1);
  QCOMPARE(dialog.server->text(), QString("b.example:3128"));
  QCOMPARE(dialog.user->text(), QString("bob"));
  QCOMPARE(dialog.password->text(), QString("pw"));
  // Remove acts on the current item; after row 0 goes, the remaining entry keeps id 1 and is not
  // renumbered.
  dialog.list->setCurrentItem(dialog.list->topLevelItem(0));
  dialog.remove->click();
  QCOMPARE(Column(dialog.list, 0), QStringList({"b.example:3128"}));
  QCOMPARE(dialog.List()[0].id, 1);
}

namespace {

// The second argument of Set is the exclude flag: jpg;png are included (0) and zip;rar excluded
// (1).
CDatList<CDatExtFilter> Filters() {
  CDatList<CDatExtFilter> list;
  CDatExtFilter fixed;  // entry 0: no filtering
  CDatExtFilter images;
  images.Set("jpg;png", 0);
  CDatExtFilter noArchives;
  noArchives.Set("zip;rar", 1);
  list.Add(fixed);
  list.Add(images);
  list.Add(noArchives);
  return list;
}

}  // namespace

// Entry 0 is never shown, so the first visible row is entry 1; column 0 is empty for the included
// filter and holds a mark for the excluded one.
void ListEditorsTest::FilterEditorHidesTheFixedEntry() {
  tnl::ui::CExtFilterDlg dialog(Filters());
  QCOMPARE(Column(dialog.list, 1), QStringList({"jpg;png", "zip;rar"}));
  QCOMPARE(Column(dialog.list, 0).at(0), QString());
  QVERIFY(!Column(dialog.list, 0).at(1).isEmpty());  // the excluded one is marked
  ClickRow(dialog.list, 1);
  QCOMPARE(dialog.extensions->text(), QString("zip;rar"));
  QVERIFY(dialog.exclude->isChecked());
}

void ListEditorsTest::FilterAddChangeRemove() {
  tnl::ui::CExtFilterDlg dialog(Filters());
  // Add starts disabled while the extensions field is empty.
  QVERIFY(!dialog.add->isEnabled());
  dialog.extensions->setText("  mp3 ");
  // "  mp3 " is trimmed to "mp3" and appended as entry 3.
  dialog.add->click();
  QCOMPARE(dialog.List().Count(), 4);
  QCOMPARE(dialog.List()[3].extensions, std::string("mp3"));
  // Change the first shown row: that is entry 1, never entry 0.
  dialog.list->setCurrentItem(dialog.list->topLevelItem(0));
  dialog.extensions->setText("gif");
  dialog.exclude->setChecked(true);
  dialog.change->click();
  QCOMPARE(dialog.List()[1].extensions, std::string("gif"));
  QCOMPARE(dialog.List()[1].exclude, 1);
  // Entry 0 stays equal to a default filter after the change.
  QVERIFY(dialog.List()[0] == CDatExtFilter());
  // Shown row 0 is again entry 1; removing it moves zip;rar from entry 2 to entry 1, leaving 3
  // entries with entry 0 untouched.
  dialog.list->setCurrentItem(dialog.list->topLevelItem(0));
  dialog.remove->click();
  QCOMPARE(dialog.List().Count(), 3);
  QCOMPARE(dialog.List()[1].extensions, std::string("zip;rar"));
  QVERIFY(dialog.List()[0] == CDatExtFilter());
}

void ListEditorsTest::FolderEditorButtonsAndTrimming() {
  CDatList<CDatExtension> list;
  CDatExtension jpg;
  jpg.extensions = "jpg";
  jpg.folder = "/dl/jpg";
  list.Add(jpg);
  // The second argument fills the folder field when the dialog opens.
  tnl::ui::CExtFolderDlg dialog(list, "/dl/start");
  QCOMPARE(dialog.folder->text(), QString("/dl/start"));
  // Add and Change both stay disabled until the extension field has text.
  QVERIFY(!dialog.add->isEnabled());
  QVERIFY(!dialog.change->isEnabled());
  dialog.extension->setText(" zip;lzh ");
  QVERIFY(dialog.add->isEnabled() && dialog.change->isEnabled());
  dialog.folder->setText(" /dl/archives ");
  // Both fields are trimmed on add, " zip;lzh " and " /dl/archives " alike.
  dialog.add->click();
  QCOMPARE(dialog.List().Count(), 2);
  QCOMPARE(dialog.List()[1].extensions, std::string("zip;lzh"));
  QCOMPARE(dialog.List()[1].folder, std::string("/dl/archives"));
  // Clicking row 0 replaces the typed folder with the jpg entry's folder.
  ClickRow(dialog.list, 0);
  QCOMPARE(dialog.folder->text(), QString("/dl/jpg"));
  dialog.folder->setText("/dl/pictures");
  // Change writes into the clicked entry 0, and column 1 then shows the folders in list order.
  dialog.change->click();
  QCOMPARE(dialog.List()[0].folder, std::string("/dl/pictures"));
  QCOMPARE(Column(dialog.list, 1), QStringList({"/dl/pictures", "/dl/archives"}));
  dialog.list->setCurrentItem(dialog.list->topLevelItem(1));
  dialog.remove->click();
  QCOMPARE(dialog.List().Count(), 1);
  // The list passed in still holds one entry with its first folder, so the dialog's edits never
  // reached it.
  QCOMPARE(list.Count(), 1);
  QCOMPARE(list[0].folder, std::string("/dl/jpg"));
}

// Each dialog is saved as a PNG under the screenshot folder; the test fails only when a file
// cannot be written.
void ListEditorsTest::Screenshots() {
  CDatList<CDatProxy> proxies = TwoProxies();
  tnl::ui::CProxyListDlg http(proxies, ProxyKind::kHttp);
  QVERIFY(tnl::ui::test::GrabPng(&http, "proxy_list_http"));
  tnl::ui::CProxyListDlg ftp(proxies, ProxyKind::kFtp);
  QVERIFY(tnl::ui::test::GrabPng(&ftp, "proxy_list_ftp"));
  tnl::ui::CExtFilterDlg filters(Filters());
  QVERIFY(tnl::ui::test::GrabPng(&filters, "ext_filter"));
  CDatList<CDatExtension> folders;
  CDatExtension e;
  e.extensions = "jpg;png;gif";
  e.folder = "/home/user/Downloads/pictures";
  folders.Add(e);
  tnl::ui::CExtFolderDlg folderDialog(folders, "/home/user/Downloads");
  QVERIFY(tnl::ui::test::GrabPng(&folderDialog, "ext_folder"));
}

// QTEST_MAIN creates the application the dialogs need and runs the private slots in their declared
// order.
QTEST_MAIN(ListEditorsTest)
#include "list_editors_test.moc"
