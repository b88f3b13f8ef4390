// The drop window: drops of text, links and files in both modes, full auto to a list program
// and to a file, the menu's toggles and their twins, moving and translucency.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QtTest>

#include "frame_fixture.h"
#include "grab_png.h"
#include "modal_driver.h"
#include "ui/dlg_text.h"
#include "ui/dlg_url.h"
#include "ui/drop_icon.h"
#include "ui/drop_win.h"
#include "ui/options_sheet.h"
#include "ui/prop_drop_wnd.h"
#include "ui/prop_main_wnd.h"

using tnl::test::FrameFixture;
using tnl::test::GeneralSection;
using tnl::ui::CDlgDropWin;

namespace {

// Exercises the frame's drop window, which a FrameFixture provides: synthetic drops of text, URLs
// and local files, the context menu built by MakeMenu, window flags, opacity, dragging and the
// saved position. Drops are delivered as directly sent enter and drop events, and their effect on
// the document can arrive later, so checks wait with QTRY macros. Menu entries are found by their
// visible text with the shortcut part stripped, and every toggle is checked again on a freshly
// built menu. ModalDriver answers message boxes, file dialogs and the options sheet raised during
// drops or commands.
CDlgDropWin* DropWin(const FrameFixture& f) {
  return qobject_cast<CDlgDropWin*>(f.frame->DropWindow());
}

// Drags data over widget and drops it, as the window system would; answers whether the drop
// was taken.
bool Drop(QWidget* widget, const QMimeData& data) {
  QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &enter);
  // The drop is sent only if the enter event was accepted with a copy action; otherwise false is
  // returned, which is how refused data is detected.
  if (!enter.isAccepted() || enter.dropAction() != Qt::CopyAction) return false;
  QDropEvent drop(QPointF(4, 4), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                  Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &drop);
  return drop.isAccepted();
}

// The entry of menu (or of its submenus) whose text, without the key, is text.
QAction* Entry(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    // Qt menu text carries the shortcut after a tab, so only the part before the first tab is
    // compared. The search is depth-first into submenus, and the first match wins.
    if (action->text().section(QLatin1Char('\t'), 0, 0) == text) return action;
    if (action->menu()) {
      if (QAction* inner = Entry(action->menu(), text)) return inner;
    }
  }
  return nullptr;
}

// Collects the document's addresses in list order.
QStringList Urls(const tnl::CTarnelDoc& doc) {
  QStringList urls;
  for (size_t i = 0; i < doc.UrlCount(); ++i) urls << QString::fromStdString(std::string(doc.UrlAt(i)));
  return urls;
}

}  // namespace

class DropWinTest : public QObject {
  Q_OBJECT
 private slots:
  void AnalyseOnlyDropsBringTheMainWindow_data();
  void AnalyseOnlyDropsBringTheMainWindow();
  void DropsWithoutTextAreRefused();
  void FilesAreReadAndBinaryOnesReported();
  void AutoFillRebuildsDroppedLines();
  void FullAutoHandsTheListToTheListProgram();
  void FullAutoWithoutProgramAsksForAFile_data();
  void FullAutoWithoutProgramAsksForAFile();
  void MenuTogglesChangeOptionsAndTwins_data();
  void MenuTogglesChangeOptionsAndTwins();
  void ModeEntriesSwitchTheIcon();
  void MenuListsFollowTheDocument();
  void TopmostFollowsTheOption();
  void TransparencyTakesTheLowEightBits_data();
  void TransparencyTakesTheLowEightBits();
  void DraggingMovesAndThePositionComesBack();
  void DoubleClickShowsTheMainWindow();
  void OptionsSheetOkReachesTheDropWindow();
  void Screenshots();
};

// A bracket range in dropped text expands to one address per number, while a drop carrying only a
// URL yields that link itself.
void DropWinTest::AnalyseOnlyDropsBringTheMainWindow_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("text") << "text"
                        << QStringList{"http://example.com/a1.jpg", "http://example.com/a2.jpg"};
  QTest::newRow("link drag") << "link" << QStringList{"http://example.com/page.html"};
}

// ShuffleList=0 keeps the expected order fixed. The count is still zero right after Drop, so the
// hand-off is deferred. QTRY then waits for the list, and the hidden main window must have been
// shown.
void DropWinTest::AnalyseOnlyDropsBringTheMainWindow() {
  QFETCH(QString, kind);
  QFETCH(QStringList, expected);
  FrameFixture f(GeneralSection("FullAuto=0\nShuffleList=0\n"), /*showMain=*/false);
  QVERIFY(!f.frame->isVisible());
  CDlgDropWin* drop = DropWin(f);
  QVERIFY(drop && drop->isVisible());
  QMimeData data;
  if (kind == "text") {
    data.setText("see http://example.com/a[1-2].jpg");
  } else {
    data.setUrls({QUrl("http://example.com/page.html")});  // a link without a text form
  }
  QVERIFY(Drop(drop, data));
  QCOMPARE(f.doc->UrlCount(), size_t(0));  // handed on later, not inside the drop
  QTRY_COMPARE(Urls(*f.doc), expected);
  QVERIFY(f.frame->isVisible());
}

// PNG-only data carries no text or URLs, so the enter is refused. The short wait gives any
// deferred handling time to act before the test checks that nothing was added and the main window
// stayed hidden.
void DropWinTest::DropsWithoutTextAreRefused() {
  FrameFixture f(GeneralSection("FullAuto=0\n"), false);
  QMimeData data;
  data.setData("image/png", QByteArray("\x89PNG", 4));
  QVERIFY(!Drop(DropWin(f), data));
  QTest::qWait(50);
  QCOMPARE(f.doc->UrlCount(), size_t(0));
  QVERIFY(!f.frame->isVisible());
}

// image.bin starts with GIF header bytes and holds an address, yet none of its addresses may be
// taken, while two.txt after it is still read. The driver answers Ok to the single message box,
// whose title must match.
void DropWinTest::FilesAreReadAndBinaryOnesReported() {
  FrameFixture f(GeneralSection("FullAuto=0\nShuffleList=0\n"), false);
  f.dir.Write("one.txt", "http://example.com/one.zip\n");
  f.dir.Write("image.bin", std::string("GIF89a\x01\x02\x03http://example.com/no.zip", 31));
  f.dir.Write("two.txt", "http://example.com/two.zip\n");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(f.dir.Path() + "/one.txt")),
                QUrl::fromLocalFile(QString::fromStdString(f.dir.Path() + "/image.bin")),
                QUrl::fromLocalFile(QString::fromStdString(f.dir.Path() + "/two.txt"))});
  tnl::test::ModalDriver driver;
  driver.Answer(QMessageBox::Ok);
  QVERIFY(Drop(DropWin(f), data));
  QTRY_COMPARE_WITH_TIMEOUT(
      Urls(*f.doc), QStringList({"http://example.com/one.zip", "http://example.com/two.zip"}), 60000);
  QCOMPARE(driver.Seen(), QStringList({QString::fromUtf8("Tarnel: 有効なテキストファイルではありません")}));
}

// With AutoFillOnDrop and FillZero, the single address p10.jpg is filled out from p01 to p10, ten
// addresses padded to two digits. The line without an address adds nothing.
void DropWinTest::AutoFillRebuildsDroppedLines() {
  FrameFixture f(GeneralSection("FullAuto=0\nShuffleList=0\nAutoFillOnDrop=1\nFillZero=1\n"), false);
  QMimeData data;
  data.setText("http://example.com/p10.jpg\nnot an address\n");
  QVERIFY(Drop(DropWin(f), data));
  QTRY_COMPARE(f.doc->UrlCount(), size_t(10));
  QCOMPARE(Urls(*f.doc).first(), QString("http://example.com/p01.jpg"));
  QCOMPARE(Urls(*f.doc).last(), QString("http://example.com/p10.jpg"));
}

// In full auto with a list program set, the test program's --copy-to option writes the list it
// receives to copy. The three expanded addresses must arrive there, while the main list stays
// empty and the main window hidden.
void DropWinTest::FullAutoHandsTheListToTheListProgram() {
  tnl::test::TempDir out;
  const std::string copy = out.Path() + "/received.txt";
  FrameFixture f(GeneralSection(std::string("FullAuto=1\nShuffleList=0\nSelectedDownloader=0\n") +
                                "ListAppPath=" + TARNEL_FAKE_LIST_PROGRAM + "\n" +
                                "ListAppOption=--copy-to " + copy + "\n"),
                 false);
  QMimeData data;
  data.setText("http://example.com/f[1-3].zip");
  QVERIFY(Drop(DropWin(f), data));
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QString::fromStdString(copy)), 30000);
  QCOMPARE(QString::fromStdString(out.Read("received.txt")).split('\n', Qt::SkipEmptyParts),
           QStringList({"http://example.com/f1.zip", "http://example.com/f2.zip",
                        "http://example.com/f3.zip"}));
  QCOMPARE(f.doc->UrlCount(), size_t(0));  // the main list is left alone
  QVERIFY(!f.frame->isVisible());
}

// Runs the full-auto file prompt once cancelled and once with a file chosen.
void DropWinTest::FullAutoWithoutProgramAsksForAFile_data() {
  QTest::addColumn<bool>("choose");
  QTest::newRow("cancelled") << false;
  QTest::newRow("file chosen") << true;
}

// Without ListAppPath, full auto asks for a file. The driver either selects the target and invokes
// the dialog's accept slot through the meta-object system, or rejects it. Pending reaching zero
// means the dialog was answered. The address analysed beforehand must stay the only one in the
// list, and the file exists only when chosen.
void DropWinTest::FullAutoWithoutProgramAsksForAFile() {
  QFETCH(bool, choose);
  FrameFixture f(GeneralSection("FullAuto=1\nShuffleList=0\nSelectedDownloader=0\n"), false);
  f.Analyze("http://example.com/kept.html");  // already in the list: must stay
  const QString target = QString::fromStdString(f.dir.Path() + "/dropped.txt");
  tnl::test::ModalDriver driver;
  driver.Act([choose, target](QDialog* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (choose && files) {
      files->selectFile(target);
      QMetaObject::invokeMethod(files, "accept");
    } else {
      dialog->reject();
    }
  });
  QMimeData data;
  data.setText("http://example.com/d[1-2].txt");
  QVERIFY(Drop(DropWin(f), data));
  // A file dialog is slow to come up under the sanitizers.
  QTRY_COMPARE_WITH_TIMEOUT(driver.Pending(), size_t(0), 60000);
  QTest::qWait(50);
  QCOMPARE(driver.Seen().size(), 1);
  QCOMPARE(Urls(*f.doc), QStringList({"http://example.com/kept.html"}));
  QCOMPARE(QFileInfo::exists(target), choose);
  if (choose) {
    QCOMPARE(QString::fromStdString(f.dir.Read("dropped.txt")).split('\n', Qt::SkipEmptyParts),
             QStringList({"http://example.com/d1.txt", "http://example.com/d2.txt"}));
  }
  QVERIFY(DropWin(f)->isVisible());  // back after the dialog
}

// Each row pairs a menu text, with its & mnemonic, with the name of a CDatTarnel field.
void DropWinTest::MenuTogglesChangeOptionsAndTwins_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("option");
  QTest::newRow("shuffle") << QString::fromUtf8("シャッフルしてから登録(&S)") << "shuffleList";
  QTest::newRow("auto fill") << QString::fromUtf8("開始番号の自動補完(&L)") << "autoFillOnDrop";
  QTest::newRow("fill zero") << QString::fromUtf8("自動補完では桁数を揃える(&Z)") << "fillZero";
  QTest::newRow("force") << QString::fromUtf8("強制的に展開する(&W)") << "forceToExpand";
  QTest::newRow("on top") << QString::fromUtf8("常に前面に表示(&A)") << "foregroundDropWnd";
}

// Two rounds toggle the option off its start and back. Each round checks that the entry's check
// mark matches the field before the trigger, that the field flips, that the main window's twin box
// follows where there is one, and that a newly built menu shows the new state. The map holds
// pointers into the live Options, so reads see current values.
void DropWinTest::MenuTogglesChangeOptionsAndTwins() {
  QFETCH(QString, entry);
  QFETCH(QString, option);
  FrameFixture f;
  tnl::CDatTarnel& options = f.doc->Options();
  const QMap<QString, int*> fields{{"shuffleList", &options.shuffleList},
                                   {"autoFillOnDrop", &options.autoFillOnDrop},
                                   {"fillZero", &options.fillZero},
                                   {"forceToExpand", &options.forceToExpand},
                                   {"foregroundDropWnd", &options.foregroundDropWnd}};
  // The twin box in the main window that shows the same option, where there is one.
  QCheckBox* twin = nullptr;
  if (option == "shuffleList") twin = f.View().ShuffleBox();
  // The twin is looked up only when the tab exists and the option matches. For shuffleList,
  // fillZero and forceToExpand a twin must then have been found.
  if (auto* tab = f.View().findChild<tnl::ui::CDlgURL*>(); tab && option == "fillZero") {
    twin = tab->FillZeroBox();
  }
  if (auto* tab = f.View().findChild<tnl::ui::CDlgText*>(); tab && option == "forceToExpand") {
    twin = tab->ForceBox();
  }
  if (option == "shuffleList" || option == "fillZero" || option == "forceToExpand") QVERIFY(twin);
  int* field = fields.value(option);
  QVERIFY(field);
  for (int round = 0; round < 2; ++round) {
    const bool before = *field != 0;
    std::unique_ptr<QMenu> menu = DropWin(f)->MakeMenu();
    QAction* action = Entry(menu.get(), entry);
    QVERIFY(action && action->isCheckable());
    QCOMPARE(action->isChecked(), before);
    action->trigger();
    QCOMPARE(*field != 0, !before);
    if (twin) QCOMPARE(twin->isChecked(), !before);
    QCOMPARE(Entry(DropWin(f)->MakeMenu().get(), entry)->isChecked(), !before);
  }
}

// Starting in full auto, choosing the analyse-only entry sets fullAuto to 0 and changes the icon
// image. The two entries are checked exclusively, and switching back must restore exactly the
// first image. Reassigning menu destroys the earlier one.
void DropWinTest::ModeEntriesSwitchTheIcon() {
  FrameFixture f(GeneralSection("FullAuto=1\n"));
  CDlgDropWin* drop = DropWin(f);
  QVERIFY(drop->FullAutoIcon());
  const QImage fullAutoLook = drop->Icon()->pixmap().toImage();
  std::unique_ptr<QMenu> menu = drop->MakeMenu();
  QVERIFY(Entry(menu.get(), QString::fromUtf8("フルオート(&F)"))->isChecked());
  Entry(menu.get(), QString::fromUtf8("解析・展開のみ(&A)"))->trigger();
  QCOMPARE(f.doc->Options().fullAuto, 0);
  QVERIFY(!drop->FullAutoIcon());
  QVERIFY(drop->Icon()->pixmap().toImage() != fullAutoLook);
  menu = drop->MakeMenu();
  QVERIFY(Entry(menu.get(), QString::fromUtf8("解析・展開のみ(&A)"))->isChecked());
  QVERIFY(!Entry(menu.get(), QString::fromUtf8("フルオート(&F)"))->isChecked());
  Entry(menu.get(), QString::fromUtf8("フルオート(&F)"))->trigger();
  QCOMPARE(f.doc->Options().fullAuto, 1);
  QCOMPARE(drop->Icon()->pixmap().toImage(), fullAutoLook);
}

// After a profile is pushed and FillSettingList is called, the menu lists it, and triggering it is
// expected to select index 1 in the setting box. The first downloader entry must be checked.
// QVERIFY2 reports whichever fixed entry text is missing.
void DropWinTest::MenuListsFollowTheDocument() {
  FrameFixture f;
  tnl::CDatDLSetting profile;
  profile.name = "pictures";
  f.doc->GetSettings().profiles.push_back(profile);
  f.View().FillSettingList();
  std::unique_ptr<QMenu> menu = DropWin(f)->MakeMenu();
  QAction* pictures = Entry(menu.get(), "pictures");
  QVERIFY(pictures);
  pictures->trigger();
  QCOMPARE(f.View().SettingBox()->currentIndex(), 1);
  // The target tool: the current one is checked.
  QAction* current = Entry(menu.get(), QString::fromStdString(f.doc->DownloaderMenu()[0].name));
  QVERIFY(current && current->isChecked());
  for (const char* text : {"メインウィンドウの表示(&M)", "Tarnelの設定(&O)...",
                           "ダウンロード設定(&B)...", "フィルタリストの編集(&F)...",
                           "Tarnelの終了(&X)", "拡張子フィルタ", "DL設定", "対象ツール",
                           "ドロップウィンドウでの処理方法"}) {
    QVERIFY2(Entry(menu.get(), QString::fromUtf8(text)), text);
  }
}

// Each value gets a fresh fixture. The topmost hint must match ForegroundDropWnd and flip on
// toggle. Because setWindowFlags hides a Qt widget, the window must have been shown again, with
// its frameless and tool flags kept.
void DropWinTest::TopmostFollowsTheOption() {
  for (const int on : {0, 1}) {
    FrameFixture f(GeneralSection("ForegroundDropWnd=" + std::to_string(on) + "\n"));
    CDlgDropWin* drop = DropWin(f);
    QCOMPARE(drop->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on == 1);
    Entry(drop->MakeMenu().get(), QString::fromUtf8("常に前面に表示(&A)"))->trigger();
    QCOMPARE(drop->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on == 0);
    QVERIFY(drop->isVisible());  // changing the flags does not hide it
    QVERIFY(drop->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(drop->windowFlags().testFlag(Qt::Tool));
  }
}

// Only the low eight bits of alpha count: 300 - 256 = 44. When transparency is off or unsupported,
// the window stays fully opaque at 255.
void DropWinTest::TransparencyTakesTheLowEightBits_data() {
  QTest::addColumn<bool>("supported");
  QTest::addColumn<bool>("transparent");
  QTest::addColumn<int>("alpha");
  QTest::addColumn<int>("shown");  // the opacity, out of 255
  QTest::newRow("half") << true << true << 128 << 128;
  QTest::newRow("off: opaque") << true << false << 128 << 255;
  QTest::newRow("300 is 44") << true << true << 300 << 44;
  QTest::newRow("unsupported") << false << true << 128 << 255;
}

// A standalone drop window is built with the supported flag. Its opacity is read back scaled to
// 255 and rounded, so 128 gives 128/255 and then 128 again.
void DropWinTest::TransparencyTakesTheLowEightBits() {
  QFETCH(bool, supported);
  QFETCH(bool, transparent);
  QFETCH(int, alpha);
  QFETCH(int, shown);
  FrameFixture f;
  CDlgDropWin drop(*f.doc, *f.frame, supported);
  drop.SetTransparency(transparent, alpha);
  QCOMPARE(qRound(drop.windowOpacity() * 255), shown);
}

// A mouse move whose global position is (60, 40) past the press point, with the left button held,
// must move the window by exactly that. Shutdown(true) writes the ini, which is copied to keep
// before the fixture's directory goes away at the end of the block. The 12 replaced characters are
// the length of "DropWinPos=0", and with "DropWinPos=2" a new fixture must come back at the moved
// position.
void DropWinTest::DraggingMovesAndThePositionComesBack() {
  QPoint moved;
  tnl::test::TempDir keep;
  {
    FrameFixture f(GeneralSection("DropWinPos=0\n"), false);
    CDlgDropWin* drop = DropWin(f);
    drop->move(100, 100);
    QVERIFY(QTest::qWaitForWindowExposed(drop));
    const QPoint start = drop->pos();
    tnl::ui::CDropIcon* icon = drop->Icon();
    QTest::mousePress(icon, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(icon->mapToGlobal(QPoint(10, 10)) + QPoint(60, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(icon, &move);
    QTest::mouseRelease(icon, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    moved = drop->pos();
    QCOMPARE(moved, start + QPoint(60, 40));
    f.frame->Shutdown(true);
    keep.Write("Tarnel.ini", f.dir.Read("Tarnel.ini"));
  }
  std::string ini = keep.Read("Tarnel.ini");
  ini.replace(ini.find("DropWinPos=0"), 12, "DropWinPos=2");
  FrameFixture again(ini, false);
  QCOMPARE(DropWin(again)->pos(), moved);
}

// With an empty ini and the main window hidden, double-clicking the icon must show the main
// window.
void DropWinTest::DoubleClickShowsTheMainWindow() {
  FrameFixture f("", false);
  QVERIFY(!f.frame->isVisible());
  QTest::mouseDClick(DropWin(f)->Icon(), Qt::LeftButton);
  QVERIFY(f.frame->isVisible());
}

// The driver unchecks the main page's flat-button box, switches to tab 1, unchecks the drop page's
// topmost box and presses OK. The option must be stored, the drop window must lose its topmost
// hint and stay visible, and the send-all button must no longer be flat.
void DropWinTest::OptionsSheetOkReachesTheDropWindow() {
  FrameFixture f(GeneralSection("ForegroundDropWnd=1\nFlatButton=1\n"));
  tnl::test::ModalDriver driver;
  driver.Act([](QDialog* dialog) {
    auto* sheet = qobject_cast<tnl::ui::COptionsSheet*>(dialog);
    if (!sheet) return dialog->reject();
    sheet->mainPage->flatButton->setChecked(false);
    sheet->Tabs()->setCurrentIndex(1);
    sheet->dropPage->foregroundDropWnd->setChecked(false);
    sheet->OkButton()->click();
  });
  f.frame->OnCommand(tnl::ui::Command::kOptions);
  QCOMPARE(driver.Seen(), QStringList({QString::fromUtf8("Tarnelの設定")}));
  QCOMPARE(f.doc->Options().foregroundDropWnd, 0);
  QVERIFY(!DropWin(f)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QVERIFY(!f.View().SendAllButton()->isFlat());
  QVERIFY(DropWin(f)->isVisible());  // back after the sheet
}

// Both modes are grabbed after SetMode. For translucency, the window is painted at opacity 128/255
// at the centre of a pixmap three times its size, over 8-pixel squares. Because x and y step by 8,
// ((x + y) / 8) % 2 alternates square by square.
void DropWinTest::Screenshots() {
  FrameFixture f(GeneralSection("FullAuto=1\n"), false);
  CDlgDropWin* drop = DropWin(f);
  QVERIFY(tnl::ui::test::GrabPng(drop, "drop_window_full_auto"));
  drop->SetMode(false);
  QVERIFY(tnl::ui::test::GrabPng(drop, "drop_window_analyse_only"));
  // Translucency is the compositor's work: show the window at alpha 128 over a checkered desktop.
  drop->SetMode(true);
  const QPixmap window = drop->grab();
  QPixmap desktop(window.size() * 3);
  QPainter painter(&desktop);
  for (int y = 0; y < desktop.height(); y += 8) {
    for (int x = 0; x < desktop.width(); x += 8) {
      painter.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? Qt::white : Qt::darkGray);
    }
  }
  painter.setOpacity(128 / 255.0);
  painter.drawPixmap(window.width(), window.height(), window);
  painter.end();
  QVERIFY(desktop.save(QStringLiteral(TARNEL_SCREENSHOT_DIR) + "/drop_window_translucent.png"));
}

// main() comes from QTEST_MAIN; the .moc include is needed for the Q_OBJECT class defined here.
QTEST_MAIN(DropWinTest)
#include "drop_win_test.moc"
