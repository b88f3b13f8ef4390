// The download-setting list: the details rows of a profile, and adding, editing and removing
// profiles through the profile sheet.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "grab_png.h"
#include "modal_driver.h"
#include "settings/settings.h"
#include "ui/dl_setting_list_dlg.h"
#include "ui/profile_sheet.h"
#include "ui/prp_basic.h"

using tnl::CDatDLSetting;
using tnl::CDatProxy;
using tnl::Settings;
using tnl::ui::CDlSettingListDlg;
using tnl::ui::DetailRow;
using Rows = std::vector<DetailRow>;

// Checks ProfileDetailRows' label and value rows for four profiles against fixed proxy lists, then
// drives CDlSettingListDlg's add, edit and remove buttons over a Settings held by reference,
// checking both the profile vector and the dialog's names combo box and details tree. Profile
// sheets opened by the buttons are answered by a ModalDriver whose action is set before the click,
// and the checks right after each click rely on the sheet having been answered and closed within
// it. The metatype declarations let CDatDLSetting and the row vector pass through QTest data
// columns into QFETCH.
Q_DECLARE_METATYPE(CDatDLSetting)
Q_DECLARE_METATYPE(Rows)

namespace {

// Builds a CDatProxy field by field; userAtSite is an int flag, not a bool.
CDatProxy Proxy(const char* server, int id, const char* user, const char* pass, int userAtSite) {
  CDatProxy p;
  p.server = server;
  p.id = id;
  p.user = user;
  p.password = pass;
  p.userAtSite = userAtSite;
  return p;
}

// Profiles pick proxies by id through httpProxyID and ftpProxyID, so Full's 7 and 2 select
// "auth:3128" and "ftpgate:21". FTP id 3 has a password but no user, and only id 2 has userAtSite
// set.
Settings WithProxies() {
  Settings s;
  s.httpProxies.Add(Proxy("plain:8080", 4, "", "", 0));
  s.httpProxies.Add(Proxy("auth:3128", 7, "bob", "pw", 0));
  s.ftpProxies.Add(Proxy("ftpgate:21", 2, "amy", "secret", 1));
  s.ftpProxies.Add(Proxy("userless:21", 3, "", "orphan", 0));
  return s;
}

// A profile with every group filled and every optional row present.
CDatDLSetting Full() {
  CDatDLSetting p;
  p.name = "full";
  p.basicDefault = 0;
  p.autoStart = 1;
  p.autoDelete = 1;
  p.priorIndex = 3;
  p.useLogin = 1;
  p.loginUser = "me";
  p.loginPass = "pw1";
  p.saveFolder = "/dl";
  p.saveMethod = 8;
  p.referDefault = 0;
  // With referDefault 0 this index is used; the expected rows pair it with "ホーム/index.html".
  p.referIndex = 2;
  p.agentDefault = 0;
  p.randomUserAgent = 0;
  p.userAgent = "Agent/9";
  p.useHttpProxy = 1;
  p.randomHttpProxy = 0;
  p.httpProxyID = 7;
  p.noUseCache = 1;
  p.useFtpProxy = 1;
  p.randomFtpProxy = 0;
  p.ftpProxyID = 2;
  p.usePASV = 1;
  return p;
}

}  // namespace

// QTEST_MAIN runs each private slot as a test; a slot ending in _data feeds rows to the slot of
// the same name.
class DlSettingListTest : public QObject {
  Q_OBJECT
 private slots:
  void DetailRows_data();
  void DetailRows();
  void NewThenCancelLeavesTheList();
  void NewThenOkAddsAndChooses();
  void EditRefreshesNamesAndDetails();
  void RemoveChoosesTheFirstAndEmptiesAtTheEnd();
  void Screenshot();
};

// Each expected list holds (label, value) pairs: an empty label continues the group above, and an
// ("", "") pair separates groups, with no separator after the last group.
void DlSettingListTest::DetailRows_data() {
  QTest::addColumn<CDatDLSetting>("profile");
  QTest::addColumn<Rows>("rows");
  QTest::newRow("every group filled")
      << Full()
      << Rows{{"基本設定", "自動的にダウンロード開始"},
              {"", "終了後キューから削除"},
              {"", "優先度： 3"},
              {"", "Login: me / Password: pw1"},
              {"", ""},
              {"ファイル保存先", "/dl"},
              {"", "保存方法： サーバ＋最初のディレクトリ"},
              {"", ""},
              {"Referer", "ホーム/index.html"},
              {"", ""},
              {"User-Agent", "Agent/9"},
              {"", ""},
              {"HTTP Proxy", "auth:3128"},
              {"", "User: bob / Password: pw"},
              {"", "キャッシュを使用しない"},
              {"", ""},
              {"FTP Proxy", "ftpgate:21"},
              {"", "User: amy / Password: secret"},
              {"", "USER@SITE, PASVモードを使用"}};

  // Setting each *Default flag collapses that group to a single "デフォルト" row; with both proxies
  // off, the rows end after the User-Agent group.
  CDatDLSetting defaults = Full();
  defaults.basicDefault = 1;
  defaults.saveMethod = 0;
  defaults.referDefault = 1;
  defaults.agentDefault = 1;
  defaults.useHttpProxy = 0;
  defaults.useFtpProxy = 0;
  QTest::newRow("defaults, no proxies") << defaults
                                        << Rows{{"基本設定", "デフォルト"},
                                                {"", ""},
                                                {"ファイル保存先", "/dl"},
                                                {"", "保存方法： デフォルト"},
                                                {"", ""},
                                                {"Referer", "デフォルト"},
                                                {"", ""},
                                                {"User-Agent", "デフォルト"}};

  // With autoStart, autoDelete and useLogin off, only the priority row is left in the basic group,
  // and priorIndex 10 is expected as "優先度： 0". The random flags replace the proxy rows with one
  // "ランダムに設定" row each, even though noUseCache and usePASV are still set from Full.
  CDatDLSetting random = Full();
  random.autoStart = 0;
  random.autoDelete = 0;
  random.useLogin = 0;
  random.priorIndex = 10;
  random.saveMethod = 1;
  random.referIndex = 5;
  random.userRefer = "http://ref.example/";
  random.randomUserAgent = 1;
  random.randomHttpProxy = 1;
  random.randomFtpProxy = 1;
  QTest::newRow("random choices, do not download")
      << random
      << Rows{{"基本設定", "優先度： 0"},
              {"", ""},
              {"ファイル保存先", "/dl"},
              {"", "保存方法： そのまま保存"},
              {"", ""},
              {"Referer", "http://ref.example/"},
              {"", ""},
              {"User-Agent", "ランダムに設定"},
              {"", ""},
              {"HTTP Proxy", "ランダムに設定"},
              {"", ""},
              {"FTP Proxy", "ランダムに設定"}};

  // A proxy without a user, or a password without a user, gives no user row; no PASV suffix.
  CDatDLSetting bare = Full();
  // Index 0 is expected to read "優先度： デフォルト", and referIndex 0 below reads "なし".
  bare.priorIndex = 0;
  bare.httpProxyID = 4;
  bare.noUseCache = 0;
  bare.ftpProxyID = 3;
  // With userAtSite 0 on proxy 3 and PASV off, the FTP group still ends with a suffix row,
  // expected as "HTTP".
  bare.usePASV = 0;
  bare.referIndex = 0;
  QTest::newRow("proxies without users")
      << bare
      << Rows{{"基本設定", "自動的にダウンロード開始"},
              {"", "終了後キューから削除"},
              {"", "優先度： デフォルト"},
              {"", "Login: me / Password: pw1"},
              {"", ""},
              {"ファイル保存先", "/dl"},
              {"", "保存方法： サーバ＋最初のディレクトリ"},
              {"", ""},
              {"Referer", "なし"},
              {"", ""},
              {"User-Agent", "Agent/9"},
              {"", ""},
              {"HTTP Proxy", "plain:8080"},
              {"", ""},
              {"FTP Proxy", "userless:21"},
              {"", "HTTP"}};
}

void DlSettingListTest::DetailRows() {
  QFETCH(CDatDLSetting, profile);
  QFETCH(Rows, rows);
  const Settings s = WithProxies();
  const Rows got = tnl::ui::ProfileDetailRows(profile, s.httpProxies, s.ftpProxies);
  for (size_t i = 0; i < std::max(got.size(), rows.size()); ++i) {
    const DetailRow g = i < got.size() ? got[i] : DetailRow{"<none>", ""};
    const DetailRow w = i < rows.size() ? rows[i] : DetailRow{"<none>", ""};
    QCOMPARE(QString::fromStdString(g.first + " | " + g.second),
             QString::fromStdString(w.first + " | " + w.second));
  }
}

namespace {

// alpha is Full renamed, so its details include "auth:3128". beta is default apart from name and
// saveFolder, which the edit test looks for in the details.
Settings TwoProfiles() {
  Settings s = WithProxies();
  CDatDLSetting a = Full();
  a.name = "alpha";
  CDatDLSetting b;
  b.name = "beta";
  b.saveFolder = "/dl/beta";
  s.profiles = {a, b};
  return s;
}

// Reads the names combo box entries top to bottom.
QStringList Names(const CDlSettingListDlg& d) {
  QStringList names;
  for (int i = 0; i < d.names->count(); ++i) names << d.names->itemText(i);
  return names;
}

// The details list's value column, top to bottom.
QStringList Values(const CDlSettingListDlg& d) {
  QStringList values;
  for (int i = 0; i < d.details->topLevelItemCount(); ++i) {
    values << d.details->topLevelItem(i)->text(1);
  }
  return values;
}

}  // namespace

// Selects beta, then the sheet gets a typed name and is cancelled. Any other modal is rejected so
// the click cannot block. The driver must have seen exactly one sheet title, and the profiles, the
// names and the selection at index 1 must all be unchanged.
void DlSettingListTest::NewThenCancelLeavesTheList() {
  Settings s = TwoProfiles();
  const std::vector<CDatDLSetting> before = s.profiles;
  CDlSettingListDlg dialog(s);
  dialog.names->setCurrentIndex(1);
  tnl::test::ModalDriver driver;
  driver.Act([](QDialog* modal) {
    if (auto* sheet = qobject_cast<tnl::ui::CProfileSheet*>(modal)) {
      sheet->basicPage->name->setText("gamma");
      sheet->CancelButton()->click();
    } else {
      modal->reject();
    }
  });
  dialog.add->click();
  QCOMPARE(driver.Seen(), QStringList({QString::fromUtf8("DL設定")}));
  QVERIFY(s.profiles == before);
  QCOMPARE(Names(dialog), QStringList({"alpha", "beta"}));
  QCOMPARE(dialog.names->currentIndex(), 1);
}

// Starting from an empty profile list, edit and remove are disabled and the details are empty.
// After OK, the new profile is appended, becomes current, fills the details and enables both
// buttons.
void DlSettingListTest::NewThenOkAddsAndChooses() {
  Settings s = WithProxies();  // no profiles at all
  CDlSettingListDlg dialog(s);
  QVERIFY(!dialog.edit->isEnabled());
  QVERIFY(!dialog.remove->isEnabled());
  QCOMPARE(dialog.details->topLevelItemCount(), 0);
  tnl::test::ModalDriver driver;
  driver.Act([](QDialog* modal) {
    auto* sheet = qobject_cast<tnl::ui::CProfileSheet*>(modal);
    if (!sheet) return modal->reject();
    sheet->basicPage->name->setText("fresh");
    sheet->OkButton()->click();
  });
  dialog.add->click();
  QCOMPARE(s.profiles.size(), size_t(1));
  QCOMPARE(s.profiles[0].name, std::string("fresh"));
  QCOMPARE(Names(dialog), QStringList({"fresh"}));
  QCOMPARE(dialog.names->currentIndex(), 0);
  QVERIFY(dialog.edit->isEnabled());
  QVERIFY(dialog.remove->isEnabled());
  QVERIFY(dialog.details->topLevelItemCount() > 0);
}

// OK on the sheet for index 1 renames profiles[1] in place; the combo text follows and the
// selection stays at 1.
void DlSettingListTest::EditRefreshesNamesAndDetails() {
  Settings s = TwoProfiles();
  CDlSettingListDlg dialog(s);
  dialog.names->setCurrentIndex(1);
  QVERIFY(Values(dialog).contains("/dl/beta"));
  tnl::test::ModalDriver driver;
  driver.Act([](QDialog* modal) {
    auto* sheet = qobject_cast<tnl::ui::CProfileSheet*>(modal);
    if (!sheet) return modal->reject();
    sheet->basicPage->name->setText("renamed");
    sheet->OkButton()->click();
  });
  dialog.edit->click();
  QCOMPARE(Names(dialog), QStringList({"alpha", "renamed"}));
  QCOMPARE(dialog.names->currentIndex(), 1);
  QCOMPARE(s.profiles[1].name, std::string("renamed"));
}

// Removing index 1 moves the selection to 0 and shows alpha's details, including Full's HTTP
// proxy. Removing the last profile empties the names and details and disables edit and remove.
void DlSettingListTest::RemoveChoosesTheFirstAndEmptiesAtTheEnd() {
  Settings s = TwoProfiles();
  CDlSettingListDlg dialog(s);
  dialog.names->setCurrentIndex(1);
  dialog.remove->click();  // no question asked
  QCOMPARE(Names(dialog), QStringList({"alpha"}));
  QCOMPARE(dialog.names->currentIndex(), 0);
  QVERIFY(Values(dialog).contains("auth:3128"));
  dialog.remove->click();
  QVERIFY(s.profiles.empty());
  QCOMPARE(dialog.names->count(), 0);
  QCOMPARE(dialog.details->topLevelItemCount(), 0);
  QVERIFY(!dialog.edit->isEnabled());
  QVERIFY(!dialog.remove->isEnabled());
}

// Renders the dialog with two profiles to a PNG named dl_setting_list.
void DlSettingListTest::Screenshot() {
  Settings s = TwoProfiles();
  CDlSettingListDlg dialog(s);
  QVERIFY(tnl::ui::test::GrabPng(&dialog, "dl_setting_list"));
}

// QTEST_MAIN supplies main(); the .moc include after it is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(DlSettingListTest)
#include "dl_setting_list_test.moc"
