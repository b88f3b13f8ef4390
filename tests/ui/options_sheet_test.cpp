// The options sheet: enable rules, storage rules, OK and Cancel.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "grab_png.h"
#include "ui/options_sheet.h"
#include "ui/prop_drop_wnd.h"
#include "ui/prop_main_wnd.h"

using tnl::CDatTarnel;
using tnl::ui::COptionsSheet;

// Each slot builds a COptionsSheet over a CDatTarnel and checks what the sheet writes back into
// that struct on OK or Cancel. Passing false as the second constructor argument gives a sheet
// whose translucency controls are disabled.
class OptionsSheetTest : public QObject {
  Q_OBJECT
 private slots:
  // QTest runs the slot of the same name once per row added here, and QFETCH reads that row's two
  // names.
  void EnableRulesFollowTheirBoxes_data();
  void EnableRulesFollowTheirBoxes();
  void OkStoresEveryControl();
  void DependentValuesAreStoredOffWithTheirBox();
  void UserAgentFileShowsOnlyWhenUsed();
  void AlphaIsStoredAsTyped();
  void WithoutTranslucencyOkStoresItOff();
  void PageNeverShownLeavesItsOptions();
  void CancelChangesNothing();
  void Screenshots();
};

namespace {

// The boxes that govern other controls, and those controls, by name.
QCheckBox* Box(COptionsSheet& sheet, const QString& name) {
  // Maps a name from the data table to a governing check box on the main or drop page. An unknown
  // name gives nullptr, which the caller's QVERIFY turns into a failure instead of a crash.
  const auto* m = sheet.mainPage;
  const auto* d = sheet.dropPage;
  if (name == "deleteSentItem") return m->deleteSentItem;
  if (name == "useExternUserAgentFile") return m->useExternUserAgentFile;
  if (name == "showDropWin") return d->showDropWin;
  if (name == "transparentDropWnd") return d->transparentDropWnd;
  return nullptr;
}

// Returns QWidget because the followers include line edits and a browse control as well as check
// boxes.
QWidget* Dependent(COptionsSheet& sheet, const QString& name) {
  const auto* m = sheet.mainPage;
  const auto* d = sheet.dropPage;
  if (name == "clearAfterSendAll") return m->clearAfterSendAll;
  if (name == "userAgentFile") return m->userAgentFile;
  if (name == "browse") return m->browse;
  if (name == "hideMainOnShowDrop") return d->hideMainOnShowDrop;
  if (name == "transparency") return d->transparency;
  return nullptr;
}

}  // namespace

void OptionsSheetTest::EnableRulesFollowTheirBoxes_data() {
  QTest::addColumn<QString>("governor");
  QTest::addColumn<QString>("dependent");
  // The row title only labels the log. The two strings must be names that Box and Dependent
  // recognise.
  QTest::newRow("clear after send") << "deleteSentItem" << "clearAfterSendAll";
  QTest::newRow("user-agent path") << "useExternUserAgentFile" << "userAgentFile";
  QTest::newRow("user-agent browse") << "useExternUserAgentFile" << "browse";
  QTest::newRow("hide main window") << "showDropWin" << "hideMainOnShowDrop";
  QTest::newRow("alpha field") << "transparentDropWnd" << "transparency";
}

void OptionsSheetTest::EnableRulesFollowTheirBoxes() {
  QFETCH(QString, governor);
  QFETCH(QString, dependent);
  // Runs each rule from both starting states. With initial 0 the follower opens disabled, is
  // enabled after one click and is disabled again after the second click.
  for (const int initial : {0, 1}) {
    CDatTarnel options;
    // All four governors get the same value, so the one named by the row starts in the chosen
    // state whichever it is.
    options.deleteSentItem = options.useExternUserAgentFile = options.showDropWin =
        options.transparentDropWnd = initial;
    COptionsSheet sheet(options, true);
    QCheckBox* box = Box(sheet, governor);
    QWidget* follower = Dependent(sheet, dependent);
    QVERIFY(box && follower);
    // The enabled state at open must already follow the stored option, not only the click handler.
    QCOMPARE(follower->isEnabled(), initial == 1);  // as the page opens
    box->click();
    QCOMPARE(follower->isEnabled(), initial == 0);
    box->click();
    QCOMPARE(follower->isEnabled(), initial == 1);
  }
}

// Each control is changed on the sheet, and the expected copy is edited the same way. Comparing
// whole structs then catches a value stored in the wrong field, as well as any field the sheet
// changes unasked.
void OptionsSheetTest::OkStoresEveryControl() {
  CDatTarnel options;
  options.firstWndPos = 0;
  options.dropWinPos = 0;
  options.flatButton = 1;
  options.rememberLastFilter = 0;
  options.foregroundDropWnd = 1;
  CDatTarnel expected = options;
  COptionsSheet sheet(options, true);
  // button(2) is the button with id 2, and firstWndPos comes out as 2, so the group stores the
  // checked id.
  sheet.mainPage->positionGroup->button(2)->click();
  sheet.mainPage->flatButton->click();
  sheet.mainPage->rememberLastFilter->click();
  sheet.mainPage->rememberLastTab->click();
  sheet.mainPage->rememberLastSetting->click();
  // The drop page is made current before its controls are used. A page that is never shown keeps
  // its options on OK, as PageNeverShownLeavesItsOptions checks.
  sheet.Tabs()->setCurrentIndex(1);
  sheet.dropPage->positionGroup->button(1)->click();
  sheet.dropPage->foregroundDropWnd->click();
  sheet.dropPage->transparency->setText("128");
  sheet.OkButton()->click();
  QCOMPARE(sheet.result(), int(QDialog::Accepted));
  expected.firstWndPos = 2;
  expected.flatButton = 0;
  expected.rememberLastFilter = 1;
  // These two fields keep CDatTarnel's defaults, so one click each is expected to store the
  // opposite of whatever the default is.
  expected.rememberLastTab = !expected.rememberLastTab;
  expected.rememberLastSetting = !expected.rememberLastSetting;
  expected.dropWinPos = 1;
  expected.foregroundDropWnd = 0;
  expected.transparency = 128;
  QVERIFY(options == expected);
}

void OptionsSheetTest::DependentValuesAreStoredOffWithTheirBox() {
  CDatTarnel options;
  options.deleteSentItem = 1;
  options.clearAfterSendAll = 1;
  options.useExternUserAgentFile = 1;
  options.externUserAgentFile = "/home/u/agents.txt";
  COptionsSheet sheet(options, true);
  sheet.mainPage->deleteSentItem->click();
  sheet.mainPage->useExternUserAgentFile->click();
  // The greyed box still shows its tick, yet OK stores 0 for it and an empty path for the
  // user-agent file. Storing follows the governor, not what the dependent shows.
  QVERIFY(sheet.mainPage->clearAfterSendAll->isChecked());  // ticked, but greyed out
  sheet.OkButton()->click();
  QCOMPARE(options.deleteSentItem, 0);
  QCOMPARE(options.clearAfterSendAll, 0);
  QCOMPARE(options.useExternUserAgentFile, 0);
  QCOMPARE(options.externUserAgentFile, std::string());
}

// With used 0, the path field opens empty even though a path is stored. Ticking the box and typing
// a new path stores both. With used 1, the stored path is shown and kept as it is.
void OptionsSheetTest::UserAgentFileShowsOnlyWhenUsed() {
  for (const int used : {0, 1}) {
    CDatTarnel options;
    options.useExternUserAgentFile = used;
    options.externUserAgentFile = "/home/u/agents.txt";
    COptionsSheet sheet(options, true);
    QCOMPARE(sheet.mainPage->userAgentFile->text(),
             used ? QString("/home/u/agents.txt") : QString());
    if (!used) {
      sheet.mainPage->useExternUserAgentFile->click();
      sheet.mainPage->userAgentFile->setText("/tmp/other.txt");
    }
    sheet.OkButton()->click();
    QCOMPARE(options.useExternUserAgentFile, 1);
    QCOMPARE(QString::fromStdString(options.externUserAgentFile),
             used ? QString("/home/u/agents.txt") : QString("/tmp/other.txt"));
  }
}

void OptionsSheetTest::AlphaIsStoredAsTyped() {
  CDatTarnel options;
  COptionsSheet sheet(options, true);
  sheet.Tabs()->setCurrentIndex(1);
  QLineEdit* alpha = sheet.dropPage->transparency;
  // Selecting everything first makes the typed keys replace the current text instead of adding to
  // it.
  alpha->selectAll();
  QTest::keyClicks(alpha, "3x0-0");  // only digits get in
  QCOMPARE(alpha->text(), QString("300"));
  sheet.OkButton()->click();
  // The typed 300 comes back unchanged, and the translucency flag comes out set.
  QCOMPARE(options.transparency, 300);
  QCOMPARE(options.transparentDropWnd, 1);
}

void OptionsSheetTest::WithoutTranslucencyOkStoresItOff() {
  CDatTarnel options;
  options.transparentDropWnd = 1;
  options.transparency = 200;
  COptionsSheet sheet(options, false);
  // The page must be shown, or its stored values would be left alone. Here OK turns 1 and 200 into
  // 0 and 0.
  sheet.Tabs()->setCurrentIndex(1);
  QVERIFY(!sheet.dropPage->transparentDropWnd->isEnabled());
  QVERIFY(!sheet.dropPage->alphaLabel->isEnabled());
  QVERIFY(!sheet.dropPage->transparency->isEnabled());
  sheet.OkButton()->click();
  QCOMPARE(options.transparentDropWnd, 0);
  QCOMPARE(options.transparency, 0);
}

// This uses the same input as the previous slot, but the drop page is never shown. Its 1 and 200
// survive OK, while the click on the main page is still stored.
void OptionsSheetTest::PageNeverShownLeavesItsOptions() {
  CDatTarnel options;
  options.transparentDropWnd = 1;
  options.transparency = 200;
  COptionsSheet sheet(options, false);
  sheet.mainPage->flatButton->click();
  sheet.OkButton()->click();
  QCOMPARE(options.transparentDropWnd, 1);
  QCOMPARE(options.transparency, 200);
  QCOMPARE(options.flatButton, 0);
}

// Changes are made on both pages, and a page switch fills the sheet's copy, yet Cancel leaves the
// caller's struct equal to the saved copy.
void OptionsSheetTest::CancelChangesNothing() {
  CDatTarnel options;
  const CDatTarnel before = options;
  COptionsSheet sheet(options, true);
  sheet.mainPage->deleteSentItem->click();
  sheet.mainPage->positionGroup->button(1)->click();
  sheet.Tabs()->setCurrentIndex(1);
  sheet.dropPage->showDropWin->click();
  sheet.dropPage->transparency->setText("7");
  sheet.Tabs()->setCurrentIndex(0);  // leaving a page fills only the sheet's copy
  sheet.CancelButton()->click();
  QCOMPARE(sheet.result(), int(QDialog::Rejected));
  QVERIFY(options == before);
}

// GrabPng reports success. Three images are taken: both pages with translucency available, and the
// drop page without it.
void OptionsSheetTest::Screenshots() {
  CDatTarnel options;
  options.useExternUserAgentFile = 1;
  options.externUserAgentFile = "/home/user/.config/tarnel/agents.txt";
  COptionsSheet sheet(options, true);
  QVERIFY(tnl::ui::test::GrabPng(&sheet, "options_sheet_main"));
  sheet.Tabs()->setCurrentIndex(1);
  QVERIFY(tnl::ui::test::GrabPng(&sheet, "options_sheet_drop"));
  COptionsSheet plain(options, false);
  plain.Tabs()->setCurrentIndex(1);
  QVERIFY(tnl::ui::test::GrabPng(&plain, "options_sheet_drop_no_translucency"));
}

QTEST_MAIN(OptionsSheetTest)
#include "options_sheet_test.moc"
