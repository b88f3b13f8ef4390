// The profile sheet: enable rules, what each page stores, the proxy check, OK and Cancel.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "grab_png.h"
#include "modal_driver.h"
#include "settings/settings.h"
#include "ui/profile_sheet.h"
#include "ui/prp_basic.h"
#include "ui/prp_proxy.h"
#include "ui/prp_refer.h"
#include "ui/prp_save.h"

using tnl::CDatDLSetting;
using tnl::CDatProxy;
using tnl::Settings;
using tnl::ui::CProfileSheet;

namespace {

// Builds a proxy entry. The user and password are empty unless they are given.
CDatProxy Proxy(const char* server, int id, const char* user = "", const char* pass = "") {
  CDatProxy p;
  p.server = server;
  p.id = id;
  p.user = user;
  p.password = pass;
  return p;
}

// Two HTTP proxies, one FTP proxy, three user agents in order and one extension folder. These are
// the lists the sheet's combos draw from.
Settings SampleSettings() {
  Settings s;
  s.httpProxies.Add(Proxy("proxy.a:8080", 0));
  s.httpProxies.Add(Proxy("proxy.b:3128", 1, "bob", "pw"));
  s.ftpProxies.Add(Proxy("ftp.proxy:21", 0));
  for (const char* agent : {"Agent/1", "Agent/2", "Agent/3"}) s.userAgents.Add(agent);
  tnl::CDatExtension e;
  e.extensions = "jpg;png";
  e.folder = "/dl/img";
  s.extensionFolders.Add(e);
  return s;
}

CDatDLSetting Named(const char* name) {
  CDatDLSetting p;
  p.name = name;
  return p;
}

}  // namespace

// Each slot builds a CProfileSheet over a CDatDLSetting and the shared Settings. It checks the
// enable rules, what OK stores and what Cancel leaves untouched.
class ProfileSheetTest : public QObject {
  Q_OBJECT
 private slots:
  void EnableRules_data();
  void EnableRules();
  void OkNeedsAName_data();
  void OkNeedsAName();
  void DefaultBasicsKeepTheirHiddenValues();
  void EveryPageStores();
  void UnknownValuesLeaveChoicesUnset();
  void TickedProxyGroupNeedsAChoice_data();
  void TickedProxyGroupNeedsAChoice();
  void UserAgentDefaultSelectsTheFirst();
  void CancelChangesNothing();
  void Screenshots();
};

namespace {

// A control by page and name, for the tables.
QAbstractButton* Governor(CProfileSheet& s, const QString& name) {
  if (name == "basicDefault") return s.basicPage->useDefault;
  if (name == "useLogin") return s.basicPage->useLogin;
  if (name == "referDefault") return s.referPage->referDefault;
  if (name == "agentDefault") return s.referPage->agentDefault;
  if (name == "randomAgent") return s.referPage->randomAgent;
  if (name == "useHttp") return s.proxyPage->http.use;
  if (name == "useFtp") return s.proxyPage->ftp.use;
  return nullptr;
}

QWidget* Follower(CProfileSheet& s, const QString& name) {
  const auto& h = s.proxyPage->http;
  const auto& f = s.proxyPage->ftp;
  const QMap<QString, QWidget*> all{
      {"autoStart", s.basicPage->autoStart},       {"autoDelete", s.basicPage->autoDelete},
      {"priority", s.basicPage->priority},         {"useLogin", s.basicPage->useLogin},
      {"user", s.basicPage->user},                 {"password", s.basicPage->password},
      {"referKind5", s.referPage->referKind->button(5)},
      {"referKind0", s.referPage->referKind->button(0)},
      {"userRefer", s.referPage->userRefer},       {"userAgent", s.referPage->userAgent},
      {"randomAgent", s.referPage->randomAgent},   {"httpRandom", h.random},
      {"httpProxy", h.proxy},                      {"httpNoCache", h.option},
      {"httpEdit", h.edit},                        {"ftpRandom", f.random},
      {"ftpProxy", f.proxy},                       {"ftpPasv", f.option},
      {"ftpEdit", f.edit}};
  return all.value(name);
}

}  // namespace

void ProfileSheetTest::EnableRules_data() {
  QTest::addColumn<QString>("governor");
  QTest::addColumn<QString>("follower");
  QTest::addColumn<bool>("enabledWhenTicked");
  // enabledWhenTicked false means that ticking the governor disables the follower. useLogin is
  // both a follower of basicDefault and the governor of user and password.
  const struct {
    const char* governor;
    QStringList followers;
    bool enabledWhenTicked;
  } rules[] = {
      {"basicDefault", {"autoStart", "autoDelete", "priority", "useLogin", "user", "password"}, false},
      {"useLogin", {"user", "password"}, true},
      {"referDefault", {"referKind0", "referKind5", "userRefer"}, false},
      {"agentDefault", {"userAgent", "randomAgent"}, false},
      {"randomAgent", {"userAgent"}, false},
      {"useHttp", {"httpRandom", "httpProxy", "httpNoCache", "httpEdit"}, true},
      {"useFtp", {"ftpRandom", "ftpProxy", "ftpPasv", "ftpEdit"}, true},
  };
  // Each rule expands into one row per follower, titled "governor > follower", for example
  // "useHttp > httpEdit".
  for (const auto& rule : rules) {
    for (const QString& follower : rule.followers) {
      QTest::newRow(qPrintable(QString(rule.governor) + " > " + follower))
          << QString(rule.governor) << follower << rule.enabledWhenTicked;
    }
  }
}

void ProfileSheetTest::EnableRules() {
  QFETCH(QString, governor);
  QFETCH(QString, follower);
  QFETCH(bool, enabledWhenTicked);
  // The other governors are set so that they leave the follower enabled. For example, useLogin is
  // 1, so user and password depend only on basicDefault when that rule is tested.
  Settings settings = SampleSettings();
  // Everything else in the state that lets the rule under test show.
  CDatDLSetting profile = Named("p");
  profile.basicDefault = 0;
  profile.useLogin = 1;
  profile.referDefault = 0;
  profile.agentDefault = 0;
  profile.randomUserAgent = 0;
  // Each pass builds a fresh sheet, so the rule is checked from both ticked and unticked starts.
  for (const bool ticked : {true, false, true}) {
    CDatDLSetting start = profile;
    if (governor == "basicDefault") start.basicDefault = ticked;
    if (governor == "useLogin") start.useLogin = ticked;
    if (governor == "referDefault") start.referDefault = ticked;
    if (governor == "agentDefault") start.agentDefault = ticked;
    if (governor == "randomAgent") start.randomUserAgent = ticked;
    if (governor == "useHttp") start.useHttpProxy = ticked;
    if (governor == "useFtp") start.useFtpProxy = ticked;
    CProfileSheet sheet(start, settings);
    QAbstractButton* box = Governor(sheet, governor);
    QWidget* w = Follower(sheet, follower);
    QVERIFY(box && w);
    // For basicDefault and autoStart, a ticked start opens with autoStart disabled, and one click
    // enables it.
    QCOMPARE(w->isEnabled(), ticked == enabledWhenTicked);  // as the page opens
    box->click();
    QCOMPARE(w->isEnabled(), ticked != enabledWhenTicked);  // and on every click
  }
}

// U+3000 counts as blank, because QString::trimmed drops Unicode spaces. A name made only of such
// blanks disables OK, just like ASCII spaces.
void ProfileSheetTest::OkNeedsAName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("ok");
  QTest::newRow("empty") << "" << false;
  QTest::newRow("blanks") << "   " << false;
  QTest::newRow("full-width blank") << QString::fromUtf8("　") << false;
  QTest::newRow("a name") << "images" << true;
  QTest::newRow("a name in blanks") << "  images " << true;
}

void ProfileSheetTest::OkNeedsAName() {
  QFETCH(QString, name);
  QFETCH(bool, ok);
  Settings settings = SampleSettings();
  CDatDLSetting profile;  // a new profile has no name
  CProfileSheet sheet(profile, settings);
  // OK starts disabled for the nameless profile and is enabled by typing "x". The button follows
  // edits, not only the state at open.
  QVERIFY(!sheet.OkButton()->isEnabled());
  sheet.basicPage->name->setText("x");
  QVERIFY(sheet.OkButton()->isEnabled());
  sheet.basicPage->name->setText(name);
  QCOMPARE(sheet.OkButton()->isEnabled(), ok);
  if (ok) {
    sheet.OkButton()->click();
    // The stored name is the trimmed text, so "  images " is stored as "images".
    QCOMPARE(QString::fromStdString(profile.name), name.trimmed());
  }
}

// The priority and user are edited and then basicDefault is ticked. OK stores the default flag but
// keeps the old hidden values 3, "u" and "secret", dropping the edits.
void ProfileSheetTest::DefaultBasicsKeepTheirHiddenValues() {
  Settings settings = SampleSettings();
  CDatDLSetting profile = Named("p");
  profile.basicDefault = 0;
  profile.priorIndex = 3;
  profile.useLogin = 1;
  profile.loginUser = "u";
  profile.loginPass = "secret";
  CProfileSheet sheet(profile, settings);
  sheet.basicPage->priority->setCurrentIndex(7);
  sheet.basicPage->user->setText("someone else");
  sheet.basicPage->useDefault->click();
  sheet.OkButton()->click();
  QCOMPARE(profile.basicDefault, 1);
  QCOMPARE(profile.priorIndex, 3);
  QCOMPARE(profile.useLogin, 1);
  QCOMPARE(profile.loginUser, std::string("u"));
  QCOMPARE(profile.loginPass, std::string("secret"));
}

// Each page is made current before its controls are set. The final whole-struct comparison catches
// a value in the wrong field or any field that changes unasked.
void ProfileSheetTest::EveryPageStores() {
  Settings settings = SampleSettings();
  CDatDLSetting profile = Named("p");
  profile.useHttpProxy = 0;
  CDatDLSetting expected = profile;
  CProfileSheet sheet(profile, settings);
  sheet.basicPage->name->setText("pictures");
  sheet.basicPage->useDefault->setChecked(false);
  sheet.basicPage->autoStart->setChecked(false);
  sheet.basicPage->priority->setCurrentIndex(10);
  sheet.basicPage->useLogin->setChecked(true);
  sheet.basicPage->user->setText("me");
  sheet.basicPage->password->setText("pw");
  sheet.Tabs()->setCurrentIndex(1);
  sheet.savePage->folder->setText("/dl/pictures");
  sheet.savePage->method->button(9)->click();
  sheet.Tabs()->setCurrentIndex(2);
  sheet.referPage->referDefault->setChecked(false);
  sheet.referPage->referKind->button(5)->click();
  sheet.referPage->userRefer->setText("http://example.com/");
  sheet.referPage->agentDefault->setChecked(false);
  // Index 2 stores "Agent/3": the agent is kept as text, not as an index.
  sheet.referPage->userAgent->setCurrentIndex(2);
  sheet.Tabs()->setCurrentIndex(3);
  sheet.proxyPage->http.use->setChecked(true);
  sheet.proxyPage->http.proxy->setCurrentIndex(1);
  sheet.proxyPage->http.option->setChecked(true);
  sheet.proxyPage->ftp.use->setChecked(true);
  sheet.proxyPage->ftp.random->setChecked(true);
  sheet.proxyPage->ftp.proxy->setCurrentIndex(0);
  sheet.proxyPage->ftp.option->setChecked(true);
  sheet.OkButton()->click();
  QCOMPARE(sheet.result(), int(QDialog::Accepted));
  expected.name = "pictures";
  expected.basicDefault = 0;
  expected.autoStart = 0;
  expected.priorIndex = 10;
  expected.useLogin = 1;
  expected.loginUser = "me";
  expected.loginPass = "pw";
  expected.saveFolder = "/dl/pictures";
  expected.saveMethod = 9;
  expected.referDefault = 0;
  expected.referIndex = 5;
  expected.userRefer = "http://example.com/";
  expected.agentDefault = 0;
  expected.userAgent = "Agent/3";
  expected.useHttpProxy = 1;
  expected.httpProxyID = 1;
  expected.noUseCache = 1;
  expected.useFtpProxy = 1;
  expected.randomFtpProxy = 1;
  expected.ftpProxyID = 0;
  expected.usePASV = 1;
  QVERIFY(profile == expected);
}

// Values with no matching control behave differently. saveMethod 12 and proxy id 9 leave the
// choice unset (-1) and survive OK unchanged. The unknown agent shows index 0 instead, so OK
// replaces it with "Agent/1".
void ProfileSheetTest::UnknownValuesLeaveChoicesUnset() {
  Settings settings = SampleSettings();
  CDatDLSetting profile = Named("p");
  profile.saveMethod = 12;
  profile.userAgent = "Not/In/The/List";
  profile.agentDefault = 0;
  profile.useHttpProxy = 0;
  profile.httpProxyID = 9;  // no longer in the list
  CProfileSheet sheet(profile, settings);
  QCOMPARE(sheet.savePage->method->checkedId(), -1);
  QCOMPARE(sheet.referPage->userAgent->currentIndex(), 0);
  QCOMPARE(sheet.proxyPage->http.proxy->currentIndex(), -1);
  // Every page is visited, so each page's store runs on OK. Unknown values outlast that store, not
  // merely a page that was never shown.
  for (int page : {1, 2, 3}) sheet.Tabs()->setCurrentIndex(page);
  sheet.OkButton()->click();
  QCOMPARE(profile.saveMethod, 12);
  QCOMPARE(profile.httpProxyID, 9);
  QCOMPARE(profile.userAgent, std::string("Agent/1"));
}

// These rows cover HTTP and FTP, with and without random choice, and both ways of leaving the
// page: pressing OK and switching tab.
void ProfileSheetTest::TickedProxyGroupNeedsAChoice_data() {
  QTest::addColumn<bool>("ftp");
  QTest::addColumn<bool>("random");
  QTest::addColumn<bool>("byOk");
  QTest::newRow("HTTP, leaving the page") << false << false << false;
  QTest::newRow("HTTP random, by OK") << false << true << true;
  QTest::newRow("FTP, by OK") << true << false << true;
  QTest::newRow("FTP random, leaving the page") << true << true << false;
}

void ProfileSheetTest::TickedProxyGroupNeedsAChoice() {
  QFETCH(bool, ftp);
  QFETCH(bool, random);
  QFETCH(bool, byOk);
  Settings settings = SampleSettings();
  CDatDLSetting profile = Named("p");
  // Id 7 is in neither proxy list, so ticking a group leaves its combo with nothing selected.
  profile.httpProxyID = profile.ftpProxyID = 7;  // stale: nothing is preselected
  const CDatDLSetting before = profile;
  CProfileSheet sheet(profile, settings);
  sheet.Tabs()->setCurrentIndex(3);
  auto& group = ftp ? sheet.proxyPage->ftp : sheet.proxyPage->http;
  group.use->setChecked(true);
  group.random->setChecked(random);
  // The driver answers the warning box with Ok while it is open. Any further dialog would be
  // rejected and recorded as "unexpected", breaking the Seen comparison.
  tnl::test::ModalDriver driver;
  driver.Answer(QMessageBox::Ok);
  if (byOk) {
    sheet.OkButton()->click();
  } else {
    sheet.Tabs()->setCurrentIndex(0);
  }
  // Exactly one message is seen, showing NoProxySelectedMessage. Then the sheet stays on the proxy
  // page, stays unaccepted and leaves the profile untouched.
  QCOMPARE(driver.Seen(), QStringList({"Tarnel: " + tnl::ui::NoProxySelectedMessage()}));
  QCOMPARE(sheet.Tabs()->currentIndex(), 3);
  QCOMPARE(sheet.result(), int(QDialog::Rejected));
  QVERIFY(profile == before);
  // Choosing a proxy lets the sheet close.
  group.proxy->setCurrentIndex(0);
  // With proxy index 0 chosen, the same OK succeeds and stores the use flag as 1 and the id as 0.
  sheet.OkButton()->click();
  QCOMPARE(sheet.result(), int(QDialog::Accepted));
  QCOMPARE(ftp ? profile.useFtpProxy : profile.useHttpProxy, 1);
  QCOMPARE(ftp ? profile.ftpProxyID : profile.httpProxyID, 0);
}

// The profile opens on "Agent/2". Ticking agentDefault moves the combo back to its first entry.
void ProfileSheetTest::UserAgentDefaultSelectsTheFirst() {
  Settings settings = SampleSettings();
  CDatDLSetting profile = Named("p");
  profile.agentDefault = 0;
  profile.userAgent = "Agent/2";
  CProfileSheet sheet(profile, settings);
  QCOMPARE(sheet.referPage->userAgent->currentText(), QString("Agent/2"));
  sheet.referPage->agentDefault->click();
  QCOMPARE(sheet.referPage->userAgent->currentText(), QString("Agent/1"));
}

// Settings are compared too, because the sheet is built over them along with the profile.
void ProfileSheetTest::CancelChangesNothing() {
  Settings settings = SampleSettings();
  const Settings before = settings;
  CDatDLSetting profile = Named("p");
  const CDatDLSetting original = profile;
  CProfileSheet sheet(profile, settings);
  sheet.basicPage->name->setText("changed");
  // Visiting pages 1, 2, 3 and then 0 means every page has been left before Cancel.
  for (int page : {1, 2, 3, 0}) sheet.Tabs()->setCurrentIndex(page);
  sheet.savePage->folder->setText("/elsewhere");
  sheet.CancelButton()->click();
  QVERIFY(profile == original);
  QVERIFY(settings.httpProxies == before.httpProxies);
  QVERIFY(settings.extensionFolders == before.extensionFolders);
}

// Login, a save folder and an HTTP proxy are filled in so that the screenshots show the enabled
// controls.
void ProfileSheetTest::Screenshots() {
  Settings settings = SampleSettings();
  CDatDLSetting profile = Named("pictures");
  profile.basicDefault = 0;
  profile.useLogin = 1;
  profile.loginUser = "me";
  profile.saveFolder = "/home/user/Downloads/pictures";
  profile.useHttpProxy = 1;
  profile.httpProxyID = 1;
  CProfileSheet sheet(profile, settings);
  const char* names[] = {"profile_sheet_basic", "profile_sheet_save", "profile_sheet_refer",
                         "profile_sheet_proxy"};
  // The page index picks both the tab and its image name, in tab order.
  for (int page = 0; page < 4; ++page) {
    sheet.Tabs()->setCurrentIndex(page);
    QVERIFY(tnl::ui::test::GrabPng(&sheet, names[page]));
  }
}

QTEST_MAIN(ProfileSheetTest)
#include "profile_sheet_test.moc"
