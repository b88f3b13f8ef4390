// The auto-analysis text box: its context menu, and each conversion run from that menu on the
// selection only, taken back by one undo.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QTextCursor>
#include <QtTest>

#include "document/tarnel_doc.h"
#include "support/temp_dir.h"
#include "ui/conv_edit.h"
#include "ui/dlg_text.h"

using tnl::CTarnelDoc;
using tnl::test::TempDir;
using tnl::ui::CConvEdit;
using tnl::ui::CDlgText;

namespace {

const tnl::ScreenRect kScreen{0, 0, 1920, 1080};

// Selects [start, end) in UTF-16 units of the box's text.
void Select(CConvEdit* edit, int start, int end) {
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  edit->setTextCursor(cursor);
}

// The menu entry with this text (mnemonics included), or null.
QAction* Entry(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// The conversions submenu hangs off its entry in the context menu; null when that entry is absent.
QMenu* ConversionsMenu(QMenu* menu) {
  QAction* entry = Entry(menu, QString::fromUtf8("選択したテキストの変換"));
  return entry ? entry->menu() : nullptr;
}

}  // namespace

class ConvEditTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once for all tests. The alias file is written before the document is built, so the
  // "aliases" row can expand "ex/". Every test resets the box text itself.
  void initTestCase() {
    dir_.Write("Alias.txt", "http://www.example.com/pics/,ex\n");
    doc_ = std::make_unique<CTarnelDoc>(dir_.Path(), kScreen);
    tab_ = std::make_unique<CDlgText>(*doc_, nullptr);
  }
  void cleanupTestCase() {
    tab_.reset();
    doc_.reset();
  }

  void conversionFromTheMenu_data();
  void conversionFromTheMenu();
  void menuFollowsSelectionAndClipboard();
  void editingEntries();
  void screenshots();

 private:
  // The text tab owns this box.
  CConvEdit* Edit() const { return tab_->TextBox(); }

  TempDir dir_;
  std::unique_ptr<CTarnelDoc> doc_;
  std::unique_ptr<CDlgText> tab_;
};

// Position is 1-based in the conversions submenu. In "half width", 2..9 covers only the seven
// characters inside the brackets. A selection holding the first character of a two-character
// reading leaves it as it is, and a trailing percent sign without two hex digits survives
// decoding. Each emoji is two UTF-16 units, so 2..4 is the two full-width letters between them.
// 1..7 in "across lines" covers "b\nCD\ne".
void ConvEditTest::conversionFromTheMenu_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("end");
  QTest::addColumn<int>("position");  // in the conversions menu, 1 to 9
  QTest::addColumn<QString>("expected");
  // The characters left and right of each selection would change too if they were converted.
  QTest::newRow("half width") << QString::fromUtf8("Ａ[ＡＢＣ　１２３]Ｂ") << 2 << 9 << 1
                              << QString::fromUtf8("Ａ[ABC 123]Ｂ");
  QTest::newRow("half width keeps others")
      << QString::fromUtf8("ａ＄ｂ") << 0 << 3 << 1 << QString::fromUtf8("a＄b");
  QTest::newRow("lower") << "ABCDEF" << 2 << 4 << 2 << "ABcdEF";
  QTest::newRow("upper") << QString::fromUtf8("xaＢcあx") << 1 << 5 << 3
                         << QString::fromUtf8("xAＢCあx");
  QTest::newRow("readings") << QString::fromUtf8("えーえーびーしーえー") << 2 << 8 << 4
                            << QString::fromUtf8("えーabcえー");
  QTest::newRow("digit readings") << QString::fromUtf8("いちにさん") << 0 << 5 << 4
                                  << QStringLiteral("123");
  QTest::newRow("reading cut by the selection")
      << QString::fromUtf8("えー") << 0 << 1 << 4 << QString::fromUtf8("えー");
  QTest::newRow("aliases") << "ex/a.jpg ex.jpg" << 0 << 15 << 5
                           << "http://www.example.com/pics/a.jpg ex.jpg";
  QTest::newRow("kana keys") << QString::fromUtf8("ちちこそしち") << 1 << 5 << 6
                             << QString::fromUtf8("ちabcdち");
  QTest::newRow("escape") << "[img[1-3].jpg, x]" << 1 << 16 << 7 << "[img%5B1%2D3%5D.jpg%2C%20x]";
  QTest::newRow("hex encode") << "a b\nc" << 0 << 5 << 8 << "%61%20%62%0A%63";
  QTest::newRow("hex decode") << "%61%20%62%0A%63" << 0 << 15 << 9 << "a b\nc";
  QTest::newRow("hex decode keeps a percent at the end") << "100%" << 0 << 4 << 9 << "100%";
  // Characters outside the basic plane take two units in the box and four bytes in UTF-8.
  QTest::newRow("beside wide characters")
      << QString::fromUtf8("😀ＡＢ😀Ｃ") << 2 << 4 << 1 << QString::fromUtf8("😀AB😀Ｃ");
  QTest::newRow("across lines") << "ab\nCD\nef" << 1 << 7 << 3 << "aB\nCD\nEf";
}

// Text after the selection never changes, so the caret ends at expected.size() - (text.size() -
// end). For "lower" that is 6 - (6 - 4) = 4. setPlainText clears the undo history, so after one
// undo nothing is left to undo, which shows the conversion was a single step.
void ConvEditTest::conversionFromTheMenu() {
  QFETCH(QString, text);
  QFETCH(int, start);
  QFETCH(int, end);
  QFETCH(int, position);
  QFETCH(QString, expected);
  CConvEdit* edit = Edit();
  edit->setPlainText(text);
  Select(edit, start, end);
  QMenu* conversions = ConversionsMenu(edit->PrepareContextMenu());
  QVERIFY(conversions);
  QAction* action = conversions->actions().value(position - 1);
  QVERIFY(action && action->isEnabled());
  action->trigger();
  QCOMPARE(edit->toPlainText(), expected);
  // The caret stands after the converted text, nothing selected.
  QVERIFY(!edit->textCursor().hasSelection());
  QCOMPARE(edit->textCursor().position(), expected.size() - (text.size() - end));
  // One undo gives the text back exactly, and there is no second step to undo.
  edit->undo();
  QCOMPARE(edit->toPlainText(), text);
  QVERIFY(!edit->document()->isUndoAvailable());
}

// PrepareContextMenu refreshes and returns the same menu each time, which is why the lambda can
// keep reading "menu" after later calls.
void ConvEditTest::menuFollowsSelectionAndClipboard() {
  CConvEdit* edit = Edit();
  edit->setPlainText(QString());
  QApplication::clipboard()->clear();
  QMenu* menu = edit->PrepareContextMenu();
  const QStringList texts = {QString::fromUtf8("元に戻す(&U)"),
                             QString(),
                             QString::fromUtf8("切り取り(&T)"),
                             QString::fromUtf8("コピー(&C)"),
                             QString::fromUtf8("貼り付け(&P)"),
                             QString::fromUtf8("削除(&D)"),
                             QString(),
                             QString::fromUtf8("すべて選択(&A)"),
                             QString(),
                             QString::fromUtf8("選択したテキストの変換"),
                             QString::fromUtf8("選択したテキストの置換(&E)...")};
  QStringList shown;
  for (QAction* action : menu->actions())
    shown << (action->isSeparator() ? QString() : action->text());
  QCOMPARE(shown, texts);
  auto enabled = [&] {
    QString flags;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator())
        flags += action->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return flags;
  };
  // undo cut copy paste delete select-all convert replace
  QCOMPARE(enabled(), QStringLiteral("00000000"));

  // After typing, with "x" on the clipboard, undo, paste and select-all are enabled, while cut,
  // copy, delete, convert and replace wait for a selection.
  QTest::keyClicks(edit, "abc");
  QApplication::clipboard()->setText(QStringLiteral("x"));
  edit->PrepareContextMenu();
  QCOMPARE(enabled(), QStringLiteral("10010100"));

  // Opened once with nothing selected, the conversions come back whole with a selection.
  Select(edit, 0, 2);
  edit->PrepareContextMenu();
  QCOMPARE(enabled(), QStringLiteral("11111111"));
  QMenu* conversions = ConversionsMenu(menu);
  QStringList names;
  for (QAction* action : conversions->actions()) names << action->text();
  QCOMPARE(names,
           (QStringList{
               QString::fromUtf8("全角→半角変換(&1)"), QString::fromUtf8("大文字→小文字変換(&2)"),
               QString::fromUtf8("小文字→大文字変換(&3)"), QString::fromUtf8("英数字読み変換(&4)"),
               QString::fromUtf8("エイリアス変換(&5)"), QString::fromUtf8("みかか変換(&6)"),
               QString::fromUtf8("展開記号をエスケープ(&7)"),
               QString::fromUtf8("16進エンコード(&8)"), QString::fromUtf8("16進デコード(&9)")}));
}

// Each entry is triggered only after the menu is refreshed, so its enabled state matches the
// current selection.
void ConvEditTest::editingEntries() {
  CConvEdit* edit = Edit();
  edit->setPlainText(QStringLiteral("one two"));
  QMenu* menu = edit->PrepareContextMenu();
  Entry(menu, QString::fromUtf8("すべて選択(&A)"))->trigger();
  QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("one two"));

  Select(edit, 0, 4);
  edit->PrepareContextMenu();
  Entry(menu, QString::fromUtf8("コピー(&C)"))->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one "));
  Entry(menu, QString::fromUtf8("削除(&D)"))->trigger();
  QCOMPARE(edit->toPlainText(), QStringLiteral("two"));
  edit->PrepareContextMenu();
  Entry(menu, QString::fromUtf8("元に戻す(&U)"))->trigger();
  QCOMPARE(edit->toPlainText(), QStringLiteral("one two"));

  Select(edit, 4, 7);
  edit->PrepareContextMenu();
  Entry(menu, QString::fromUtf8("切り取り(&T)"))->trigger();
  QCOMPARE(edit->toPlainText(), QStringLiteral("one "));
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("two"));
  // Pasting at the start puts "two" in front of "one ".
  edit->moveCursor(QTextCursor::Start);
  edit->PrepareContextMenu();
  Entry(menu, QString::fromUtf8("貼り付け(&P)"))->trigger();
  QCOMPARE(edit->toPlainText(), QStringLiteral("twoone "));

  // Ctrl+C in the box copies the selected text.
  Select(edit, 0, 3);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("two"));
}

// Shows the menu at a fixed offset and opens the submenu at the menu's right edge for the
// screenshots, then hides both so no popup stays open after the test.
void ConvEditTest::screenshots() {
  QDir().mkpath(QStringLiteral(TARNEL_SCREENSHOT_DIR));
  CConvEdit* edit = Edit();
  tab_->resize(620, 260);
  tab_->show();
  edit->setPlainText(QString::fromUtf8("ｈｔｔｐ：／／ｅｘａｍｐｌｅ．ｃｏｍ／ａ．ｊｐｇ"));
  Select(edit, 0, 10);
  QMenu* menu = edit->PrepareContextMenu();
  menu->popup(edit->mapToGlobal(QPoint(40, 40)));
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QVERIFY(menu->grab().save(QStringLiteral(TARNEL_SCREENSHOT_DIR "/conv_edit_menu.png")));
  QMenu* conversions = ConversionsMenu(menu);
  conversions->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
  QVERIFY(QTest::qWaitForWindowExposed(conversions));
  QVERIFY(
      conversions->grab().save(QStringLiteral(TARNEL_SCREENSHOT_DIR "/conv_edit_conversions.png")));
  conversions->hide();
  menu->hide();
}

QTEST_MAIN(ConvEditTest)
#include "conv_edit_test.moc"
