// The two input tabs driven as a user would: fields typed into, buttons clicked, text pasted and
// files dropped; the result read back from the document's URL list.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "document/tarnel_doc.h"
#include "support/temp_dir.h"
#include "ui/conv_edit.h"
#include "ui/dlg_text.h"
#include "ui/dlg_url.h"
#include "ui/modal_driver.h"
#include "ui/queued_observer.h"

using tnl::CTarnelDoc;
using tnl::test::ModalDriver;
using tnl::test::QueuedObserver;
using tnl::test::TempDir;
using tnl::ui::CDlgText;
using tnl::ui::CDlgURL;

namespace {

const tnl::ScreenRect kScreen{0, 0, 1920, 1080};
// A 60 s ceiling for waits on analysis, reached only when something hangs.
constexpr int kHangGuardMs = 60000;

// Copies the document's URL list in index order; each UrlAt result becomes a std::string before
// conversion.
QStringList ListOf(const CTarnelDoc& doc) {
  QStringList urls;
  for (size_t i = 0; i < doc.UrlCount(); ++i)
    urls << QString::fromStdString(std::string(doc.UrlAt(i)));
  return urls;
}

// processEvents after exposure lets pending layout and paint work run before grab().
void SaveScreenshot(QWidget& widget, const QString& name) {
  QDir().mkpath(QStringLiteral(TARNEL_SCREENSHOT_DIR));
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  QCoreApplication::processEvents();
  QVERIFY(widget.grab().save(QStringLiteral(TARNEL_SCREENSHOT_DIR "/") + name + ".png"));
}

// Drags data onto target and drops it there; answers whether the drop was taken.
bool Drop(QWidget* target, const QMimeData* data) {
  // All three events go straight to the widget at its centre through sendEvent, with no real drag
  // involved.
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // A refused enter ends the drag as a real one would: no move or drop is sent, and the answer is
  // false.
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  // QDropEvent takes its position as a QPointF.
  QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  // The answer is whether the drop itself was accepted, not the enter.
  return drop.isAccepted();
}

// Unlike replace_test's Type, every character goes through keyClicks.
void Type(QLineEdit* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

}  // namespace

class TabsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    doc_ = std::make_unique<CTarnelDoc>(dir_->Path(), kScreen);
    doc_->Options().shuffleList = 0;  // the list in the order of the text
    // The document's results come back only when the event loop runs, which QSignalSpy::wait and
    // the QTRY_ macros do while they poll.
    doc_->SetObserver(&observer_);
  }
  // The document is reset before the folder it works in; observer_ stays a member and is handed to
  // the next init().
  void cleanup() {
    doc_.reset();
    dir_.reset();
  }

  void manualTabBuildsTheTemplate_data();
  void manualTabBuildsTheTemplate();
  void manualTabAsksForAnAddress_data();
  void manualTabAsksForAnAddress();
  void singleUrlModeAddsTheAddress();
  void manualTabSplitsPastedAddress();
  void manualTabPasteMenu();
  void textTabAppendsAddedText_data();
  void textTabAppendsAddedText();
  void textTabAnalysesWithItsBoxes();
  void droppedFilesReplaceTheText();
  void boxesFollowOptionsChangedElsewhere();
  void dropsOnTheTabs();
  void screenshots();

 private:
  // Declared before doc_, so as a member it is destroyed after the document that was given its
  // address.
  QueuedObserver observer_;
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<CTarnelDoc> doc_;
};

void TabsTest::manualTabBuildsTheTemplate_data() {
  QTest::addColumn<QString>("front");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<QString>("back");
  QTest::addColumn<QString>("extra");
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QStringList>("urls");
  // The fields join as front[from-to]back, so 1 and 3 with .jpg give front[1-3].jpg and three URLs
  // in order.
  QTest::newRow("range") << "http://a/"
                         << "1"
                         << "3"
                         << ".jpg"
                         << ""
                         << "http://a/[1-3].jpg"
                         << QStringList{"http://a/1.jpg", "http://a/2.jpg", "http://a/3.jpg"};
  // Every field is trimmed before joining, so ' 8 ' and '9  ' give [8-9].
  QTest::newRow("blanks trimmed") << "  http://a/x"
                                  << " 8 "
                                  << "9  "
                                  << " .png "
                                  << ""
                                  << "http://a/x[8-9].png"
                                  << QStringList{"http://a/x8.png", "http://a/x9.png"};
  // An empty front still yields the template [1-2]x, but the analysis of it finds no URLs.
  QTest::newRow("empty front") << ""
                               << "1"
                               << "2"
                               << "x"
                               << ""
                               << "[1-2]x" << QStringList{};
  // An empty back, from or to gives no template at all, so no request starts.
  QTest::newRow("empty back") << "http://a/"
                              << "1"
                              << "2"
                              << ""
                              << ""
                              << "" << QStringList{};
  QTest::newRow("empty from") << "http://a/"
                              << ""
                              << "2"
                              << ".jpg"
                              << ""
                              << "" << QStringList{};
  // A single blank trims to empty and counts as an empty to.
  QTest::newRow("empty to") << "http://a/"
                            << "1"
                            << " "
                            << ".jpg"
                            << ""
                            << "" << QStringList{};
}

void TabsTest::manualTabBuildsTheTemplate() {
  QFETCH(QString, front);
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(QString, back);
  QFETCH(QString, extra);
  QFETCH(QString, pattern);
  QFETCH(QStringList, urls);
  CDlgURL tab(*doc_, nullptr);
  Type(tab.FrontField(), front);
  Type(tab.FromField(), from);
  Type(tab.ToField(), to);
  Type(tab.BackField(), back);
  Type(tab.ExtraField(), extra);
  // The template is checked before the click, so a wrong template and a wrong list fail at
  // different lines.
  QCOMPARE(tab.BuildTemplate(), pattern);
  ModalDriver modal;
  QSignalSpy finished(&tab, &CDlgURL::analysisFinished);
  QTest::mouseClick(tab.StartButton(), Qt::LeftButton);
  // An empty pattern means no request was made; a pattern without URLs (empty front) starts one
  // that finishes with nothing, so analysisFinished must still arrive.
  if (pattern.isEmpty() || urls.isEmpty()) {
    // Either no request at all, or one that yields nothing.
    if (!pattern.isEmpty()) QVERIFY(finished.wait(kHangGuardMs));
    // Not busy: nothing is left running that could change the list after the comparison.
    QVERIFY(!doc_->Busy());
  } else {
    QVERIFY(finished.wait(kHangGuardMs));
  }
  QCOMPARE(ListOf(*doc_), urls);
  // No message box appears for any row, including the ones that yield nothing.
  QCOMPARE(modal.Seen(), QStringList{});
}

void TabsTest::manualTabAsksForAnAddress_data() {
  QTest::addColumn<QString>("front");
  QTest::addColumn<bool>("single");
  QTest::newRow("http only") << "http://" << false;
  QTest::newRow("ftp with blanks") << "  ftp:// " << false;
  QTest::newRow("single http only") << "http://" << true;
  QTest::newRow("single empty") << "" << true;
}

void TabsTest::manualTabAsksForAnAddress() {
  QFETCH(QString, front);
  QFETCH(bool, single);
  CDlgURL tab(*doc_, nullptr);
  // The rows cover both modes: a front that holds only a scheme, with or without blanks, or an
  // empty front in single mode, counts as no address.
  tab.SetSingleUrlMode(single);
  Type(tab.FrontField(), front);
  Type(tab.FromField(), "1");
  Type(tab.ToField(), "3");
  Type(tab.BackField(), ".jpg");
  ModalDriver modal;
  // The single expected warning, answered with Ok.
  modal.Answer(QMessageBox::Ok);
  tab.Execute();
  QCOMPARE(modal.Seen(), QStringList{QString::fromUtf8("Tarnel: URLを入力してください")});
  // Neither busy nor holding any URL: the warning stops the run before any analysis.
  QVERIFY(!doc_->Busy());
  QCOMPARE(doc_->UrlCount(), size_t{0});
}

void TabsTest::singleUrlModeAddsTheAddress() {
  CDlgURL tab(*doc_, nullptr);
  // Shown, so the enabled states and label texts are those of a visible tab.
  tab.show();
  QCOMPARE(tab.StartButton()->text(), QString::fromUtf8("展開開始"));
  // One click on the radio switches the mode: the button text, the front label and the range
  // fields all change together.
  QTest::mouseClick(tab.SingleRadio(), Qt::LeftButton);
  QVERIFY(tab.SingleUrlMode());
  QCOMPARE(tab.StartButton()->text(), QString::fromUtf8("追加"));
  QCOMPARE(tab.FrontLabel()->text(), QStringLiteral("URL"));
  // Every range input is disabled, including the fill-zero box and the extra field.
  for (QWidget* w : std::initializer_list<QWidget*>{tab.FromField(), tab.ToField(), tab.BackField(),
                                                    tab.FillZeroBox(), tab.ExtraField()}) {
    QVERIFY(!w->isEnabled());
  }
  // What the range fields still hold plays no part in single-URL mode.
  Type(tab.FromField(), "1");
  Type(tab.ToField(), "5");
  Type(tab.BackField(), ".jpg");
  Type(tab.FrontField(), "http://h/one.zip");
  QTest::mouseClick(tab.StartButton(), Qt::LeftButton);
  // QTRY_ because the URL reaches the document through the event loop.
  QTRY_COMPARE_WITH_TIMEOUT(ListOf(*doc_), QStringList{"http://h/one.zip"}, kHangGuardMs);

  // Returning to expand mode restores the button text and label and enables the fields again.
  QTest::mouseClick(tab.ExpandRadio(), Qt::LeftButton);
  QCOMPARE(tab.StartButton()->text(), QString::fromUtf8("展開開始"));
  QCOMPARE(tab.FrontLabel()->text(), QString::fromUtf8("共通（前）"));
  QVERIFY(tab.FromField()->isEnabled());
  QVERIFY(tab.ExtraField()->isEnabled());
}

void TabsTest::manualTabSplitsPastedAddress() {
  doc_->SetFillZero(true);
  CDlgURL tab(*doc_, nullptr);
  QVERIFY(tab.FillZeroBox()->isChecked());
  // With fill-zero on, from is padded to the width of to, so 1 becomes 001 beside 100; the
  // trailing newline does not reach any field.
  tab.AddText(QStringLiteral("http://a/img[1-100].jpg\n"));
  QCOMPARE(tab.FrontField()->text(), QStringLiteral("http://a/img"));
  QCOMPARE(tab.FromField()->text(), QStringLiteral("001"));
  QCOMPARE(tab.ToField()->text(), QStringLiteral("100"));
  QCOMPARE(tab.BackField()->text(), QStringLiteral(".jpg"));
  // Unticking "FillZero" stores the option and drops the padding at once.
  tab.FillZeroBox()->click();
  QCOMPARE(doc_->Options().fillZero, 0);
  QCOMPARE(tab.FromField()->text(), QStringLiteral("1"));

  // In single mode the whole trimmed text goes into front, and the range fields keep what they
  // held.
  tab.SetSingleUrlMode(true);
  tab.AddText(QStringLiteral(" http://a/b.zip "));
  QCOMPARE(tab.FrontField()->text(), QStringLiteral("http://a/b.zip"));
  QCOMPARE(tab.FromField()->text(), QStringLiteral("1"));

  // ClearInput puts front back to the scheme prefix and empties the other four fields.
  tab.ClearInput();
  QCOMPARE(tab.FrontField()->text(), QStringLiteral("http://"));
  for (QLineEdit* f : {tab.FromField(), tab.ToField(), tab.BackField(), tab.ExtraField()}) {
    QCOMPARE(f->text(), QString());
  }
}

void TabsTest::manualTabPasteMenu() {
  CDlgURL tab(*doc_, nullptr);
  // The clipboard is set first, because the paste action reads it when triggered.
  QApplication::clipboard()->setText(QStringLiteral("http://z/p[01-12].gif"));
  QMenu* menu = tab.PasteMenu();
  // The menu holds exactly one action, the paste entry.
  QCOMPARE(menu->actions().size(), 1);
  QCOMPARE(menu->actions().first()->text(), QString::fromUtf8("貼り付け(&P)"));
  menu->actions().first()->trigger();
  QCOMPARE(tab.FrontField()->text(), QStringLiteral("http://z/p"));
  QCOMPARE(tab.ToField()->text(), QStringLiteral("12"));
  QCOMPARE(tab.BackField()->text(), QStringLiteral(".gif"));
}

void TabsTest::textTabAppendsAddedText_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("added");
  QTest::addColumn<QString>("after");
  // The added text always lands on a line of its own and ends with a newline, whatever the box
  // held before.
  QTest::newRow("empty box") << ""
                             << "http://a/"
                             << "http://a/\n";
  QTest::newRow("no line end") << "x"
                               << "y"
                               << "x\ny\n";
  QTest::newRow("line end") << "x\n"
                            << "y"
                            << "x\ny\n";
  // CRLF in the added text becomes LF.
  QTest::newRow("windows line ends") << "x"
                                     << "a\r\nb"
                                     << "x\na\nb\n";
}

void TabsTest::textTabAppendsAddedText() {
  QFETCH(QString, before);
  QFETCH(QString, added);
  QFETCH(QString, after);
  CDlgText tab(*doc_, nullptr);
  tab.TextBox()->setPlainText(before);
  tab.AddText(added);
  QCOMPARE(tab.TextBox()->toPlainText(), after);
}

void TabsTest::textTabAnalysesWithItsBoxes() {
  CDlgText tab(*doc_, nullptr);
  // The NoAlias box starts unticked, and the Force box starts as forceToExpand says.
  QVERIFY(!tab.NoAliasBox()->isChecked());
  QCOMPARE(tab.ForceBox()->isChecked(), doc_->Options().forceToExpand != 0);
  // A click writes the box's state into the option, and so does setChecked(false) below, so the
  // option follows the box either way.
  tab.ForceBox()->click();
  QCOMPARE(doc_->Options().forceToExpand != 0, tab.ForceBox()->isChecked());
  tab.ForceBox()->setChecked(false);
  QCOMPARE(doc_->Options().forceToExpand, 0);

  tab.TextBox()->setFocus();
  // The address is typed inside a sentence; the analysis picks it out of the surrounding words.
  QTest::keyClicks(tab.TextBox(), "see http://h/a[1-2].txt here");
  QTest::mouseClick(tab.StartButton(), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(ListOf(*doc_), (QStringList{"http://h/a1.txt", "http://h/a2.txt"}),
                            kHangGuardMs);
  // Clear empties the box.
  QTest::mouseClick(tab.ClearButton(), Qt::LeftButton);
  QCOMPARE(tab.TextBox()->toPlainText(), QString());
}

void TabsTest::droppedFilesReplaceTheText() {
  // A CRLF text file, a binary file and an LF text file, read in the order given.
  dir_->Write("one.txt", "http://a/1\r\n");
  dir_->Write("bin.dat", std::string("MZ\x01\x02", 4));
  dir_->Write("two.txt", "http://a/2\n");
  CDlgText tab(*doc_, nullptr);
  tab.TextBox()->setPlainText("old");
  ModalDriver modal;
  modal.Answer(QMessageBox::Ok);
  // The binary file is skipped with one message, and the two text files replace old, joined with
  // LF.
  tab.ReadFiles({QString::fromStdString(*dir_ / "one.txt"),
                 QString::fromStdString(*dir_ / "bin.dat"),
                 QString::fromStdString(*dir_ / "two.txt")});
  QCOMPARE(modal.Seen(),
           QStringList{QString::fromUtf8("Tarnel: 有効なテキストファイルではありません")});
  QCOMPARE(tab.TextBox()->toPlainText(), QStringLiteral("http://a/1\nhttp://a/2\n"));

  // Nothing usable leaves the box as it was.
  modal.Answer(QMessageBox::Ok);
  // Only the binary file: the message appears again and the box keeps its text.
  tab.ReadFiles({QString::fromStdString(*dir_ / "bin.dat")});
  QCOMPARE(tab.TextBox()->toPlainText(), QStringLiteral("http://a/1\nhttp://a/2\n"));
  // No answers left over: both queued replies were used, so each read showed exactly one message.
  QCOMPARE(modal.Pending(), size_t{0});
}

void TabsTest::boxesFollowOptionsChangedElsewhere() {
  doc_->SetForceToExpand(false);
  doc_->SetFillZero(true);
  CDlgText text(*doc_, nullptr);
  CDlgURL url(*doc_, nullptr);
  // Fill-zero on: 1 is padded to 001 beside 100.
  url.AddText(QStringLiteral("http://a/[1-100]"));
  QCOMPARE(url.FromField()->text(), QStringLiteral("001"));

  // As the drop window's menu toggles them.
  doc_->SetForceToExpand(true);
  doc_->SetFillZero(false);
  // The options change on the document first, then each tab is told through OptionsChanged.
  text.OptionsChanged();
  url.OptionsChanged();
  QVERIFY(text.ForceBox()->isChecked());
  QVERIFY(!url.FillZeroBox()->isChecked());
  // The padding is also dropped from the range already in the field.
  QCOMPARE(url.FromField()->text(), QStringLiteral("1"));

  // A tab that comes into view shows them too.
  doc_->SetForceToExpand(false);
  // Showing the tab alone brings its box in line with the option, and showing writes nothing back,
  // so the option stays 0.
  text.show();
  QVERIFY(!text.ForceBox()->isChecked());
  QCOMPARE(doc_->Options().forceToExpand, 0);
}

void TabsTest::dropsOnTheTabs() {
  dir_->Write("a.txt", "http://a/1\n");
  dir_->Write("b.txt", "http://a/2\n");
  dir_->Write("c.bin", std::string("\x7f"
                                   "ELF\x02\x01",
                                   6));
  CDlgText tab(*doc_, nullptr);
  // Sized and shown so the tab and its viewport have a real centre to drop on.
  tab.resize(500, 250);
  tab.show();
  tab.TextBox()->setPlainText("old");
  // Builds MIME data holding the named files as local URLs, in the order given; the caller owns
  // the result.
  auto files = [&](std::initializer_list<const char*> names) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const char* name : names)
      urls << QUrl::fromLocalFile(QString::fromStdString(*dir_ / name));
    data->setUrls(urls);
    return data;
  };
  ModalDriver modal;
  // Onto the text box: both files, the first one's text first.
  std::unique_ptr<QMimeData> two(files({"a.txt", "b.txt"}));
  // Drops onto the viewport, the widget that receives drags for the text box.
  QVERIFY(Drop(tab.TextBox()->viewport(), two.get()));
  // QTRY_ because the dropped files are read after the drop returns.
  QTRY_COMPARE_WITH_TIMEOUT(tab.TextBox()->toPlainText(),
                            QStringLiteral("http://a/1\nhttp://a/2\n"), kHangGuardMs);
  // Onto the tab beside the box: the binary file is reported once the drop is over.
  modal.Answer(QMessageBox::Ok);
  std::unique_ptr<QMimeData> mixed(files({"b.txt", "c.bin"}));
  // Onto the tab itself: the text file replaces the box, and the binary file brings the message.
  QVERIFY(Drop(&tab, mixed.get()));
  QTRY_COMPARE_WITH_TIMEOUT(tab.TextBox()->toPlainText(), QStringLiteral("http://a/2\n"),
                            kHangGuardMs);
  QCOMPARE(modal.Seen(),
           QStringList{QString::fromUtf8("Tarnel: 有効なテキストファイルではありません")});
  // Text dropped onto the tab is added on a line of its own.
  QMimeData text;
  text.setText(QStringLiteral("http://t/"));
  // Dropped text, not files, is added at once, so it is checked without QTRY_.
  QVERIFY(Drop(&tab, &text));
  QCOMPARE(tab.TextBox()->toPlainText(), QStringLiteral("http://a/2\nhttp://t/\n"));

  // Text dropped onto the manual tab fills its fields; files are not taken there.
  CDlgURL url(*doc_, nullptr);
  url.show();
  QMimeData address;
  address.setText(QStringLiteral("http://u/p[1-9].png"));
  // The manual tab splits the dropped text into its fields as a paste does.
  QVERIFY(Drop(&url, &address));
  QCOMPARE(url.FrontField()->text(), QStringLiteral("http://u/p"));
  QCOMPARE(url.ToField()->text(), QStringLiteral("9"));
  std::unique_ptr<QMimeData> onlyFiles(files({"a.txt"}));
  // File URLs are refused there, so Drop answers false.
  QVERIFY(!Drop(&url, onlyFiles.get()));
}

void TabsTest::screenshots() {
  CDlgText text(*doc_, nullptr);
  text.resize(620, 260);
  text.TextBox()->setPlainText(QString::fromUtf8(
      "ここに解析するテキストを貼り付けます\nhttp://example.com/img[001-100].jpg\n"));
  text.show();
  // Every picture is taken after show() and exposure, inside SaveScreenshot.
  SaveScreenshot(text, "tab_text");
  CDlgURL url(*doc_, nullptr);
  url.resize(620, 260);
  url.AddText(QStringLiteral("http://example.com/img[1-100].jpg"));
  url.show();
  SaveScreenshot(url, "tab_url");
  // The same widget in single mode, then back in expand mode.
  url.SetSingleUrlMode(true);
  SaveScreenshot(url, "tab_url_single");
  url.SetSingleUrlMode(false);
  // The minimumSizeHint pictures show each layout at its smallest size.
  url.resize(url.minimumSizeHint());
  SaveScreenshot(url, "tab_url_smallest");
  text.resize(text.minimumSizeHint());
  SaveScreenshot(text, "tab_text_smallest");
}

QTEST_MAIN(TabsTest)
#include "tabs_test.moc"
