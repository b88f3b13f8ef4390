// Text replace in the auto-analysis box, driven through the replace dialog and the questions as
// a user answers them.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QtTest>

#include "document/tarnel_doc.h"
#include "support/temp_dir.h"
#include "ui/conv_edit.h"
#include "ui/dlg_text.h"
#include "ui/modal_driver.h"
#include "ui/replace_dlg.h"

using tnl::CTarnelDoc;
using tnl::test::ModalDriver;
using tnl::test::TempDir;
using tnl::ui::CConvEdit;
using tnl::ui::CDlgText;
using tnl::ui::CReplaceDlg;

namespace {

// Screen rectangle handed to every CTarnelDoc that init() builds.
const tnl::ScreenRect kScreen{0, 0, 1920, 1080};

// One user's entries in the replace dialog: the two texts, the two check boxes, and whether
// Replace All (all true) or the single Replace button is clicked. Q_DECLARE_METATYPE below lets it
// serve as a data column.
struct Choice {
  QString search;
  QString replacement;
  bool matchCase = false;
  bool confirm = true;
  bool all = false;
};

// Key clicks for ASCII; other characters come in as an input method commits them.
void Type(QLineEdit* field, const QString& text) {
  // Clearing first leaves the field holding exactly text, whatever history entry the combo box
  // filled in when it opened.
  field->clear();
  for (QChar ch : text) {
    // QTest::keyClicks is used only for ASCII; characters from 0x80 up, such as あ, are put in with
    // insert() as committed text.
    if (ch.unicode() < 0x80) {
      QTest::keyClicks(field, QString(ch));
    } else {
      field->insert(QString(ch));
    }
  }
}

// Fills the dialog as a user would (typing, ticking, then the button) and closes it.
void FillAndClose(QDialog* dialog, const Choice& choice) {
  // ModalDriver hands over each modal dialog in turn; anything that is not the replace dialog is
  // rejected, which closes it so the run goes on.
  auto* dlg = qobject_cast<CReplaceDlg*>(dialog);
  if (!dlg) {
    dialog->reject();
    return;
  }
  Type(dlg->SearchBox()->lineEdit(), choice.search);
  Type(dlg->ReplaceBox()->lineEdit(), choice.replacement);
  // click() is used rather than setChecked(), so the box's clicked signal fires as for a user; a
  // box that already matches the choice is left alone.
  if (dlg->CaseBox()->isChecked() != choice.matchCase) dlg->CaseBox()->click();
  if (dlg->ConfirmBox()->isChecked() != choice.confirm) dlg->ConfirmBox()->click();
  // The clicked button closes the dialog: Replace All when all is set, otherwise the single
  // Replace.
  QTest::mouseClick(choice.all ? dlg->ReplaceAllButton() : dlg->ReplaceButton(), Qt::LeftButton);
}

// The anchor goes to start and the position to end, so the selection spans [start, end); 3 and 6
// in abcabc select the second abc.
void Select(CConvEdit* edit, int start, int end) {
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  edit->setTextCursor(cursor);
}

// Texts that ModalDriver::Seen() records: the replace dialog, the question asked for each match,
// and the closing notice. outcomes() expects them in that order.
const QString kDialog = QString::fromUtf8("テキストの置換");
const QString kAsk = QString::fromUtf8("Tarnel: 置換しますか？");
const QString kDone = QString::fromUtf8("Tarnel: 置換が終了しました");

}  // namespace

// Lets Choice pass through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Choice)

class ReplaceTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function and every data row, so each starts with a fresh folder,
  // document and text tab, and no histories or settings carry over.
  void init() {
    dir_ = std::make_unique<TempDir>();
    doc_ = std::make_unique<CTarnelDoc>(dir_->Path(), kScreen);
    tab_ = std::make_unique<CDlgText>(*doc_, nullptr);
  }
  // Torn down in reverse order of creation: the tab is built on the document, and the document on
  // the folder.
  void cleanup() {
    tab_.reset();
    doc_.reset();
    dir_.reset();
  }

  // outcomes_data() fills the rows, and outcomes() runs once per row.
  void outcomes_data();
  void outcomes();
  void confirmationSelectsEachMatchWhereItNowStands();
  void cancelOrEmptySearchDoNothing();
  void histories();
  void enterReplacesTheFirstMatch();
  void screenshot();

 private:
  // The text box inside the tab; the tests call ReplaceText and undo on it.
  CConvEdit* Edit() const { return tab_->TextBox(); }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<CTarnelDoc> doc_;
  std::unique_ptr<CDlgText> tab_;
};

void ReplaceTest::outcomes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("start");  // the selection; -1: the whole text from the main menu
  QTest::addColumn<int>("end");
  QTest::addColumn<Choice>("choice");
  QTest::addColumn<QString>("answers");  // Y, N, C to each "置換しますか？"
  QTest::addColumn<QString>("expected");
  // Rows that answer questions expect one undo to leave the replaced text as it is, while rows
  // without questions expect the original text back.
  QTest::addColumn<QString>("afterUndo");

  // Fields in order: search, replacement, matchCase, confirm, all.
  const Choice one{"a", "b", false, true, false};
  const Choice allQuiet{"a", "b", false, false, true};
  const Choice allAsking{"a", "b", false, true, true};
  // -1 as start makes outcomes() call ReplaceText(true) on the whole text; an empty answers string
  // means no question is expected.
  QTest::newRow("first only") << "a-a-a" << -1 << -1 << one << ""
                              << "b-a-a"
                              << "a-a-a";
  // With all false, the confirm box makes no difference: one replacement and no question either
  // way.
  QTest::newRow("first only, confirm box off")
      << "a-a-a" << -1 << -1 << Choice{"a", "b", false, false, false} << ""
      << "b-a-a"
      << "a-a-a";
  // Replace All without questions changes every match, and a single undo restores all three, so
  // the replacements form one undo step.
  QTest::newRow("all as one edit") << "a-a-a" << -1 << -1 << allQuiet << ""
                                   << "b-b-b"
                                   << "a-a-a";
  // YNY answers the three matches in turn: the first and third are replaced and the middle one is
  // kept, so a-a-a becomes b-a-b.
  QTest::newRow("all asking") << "a-a-a" << -1 << -1 << allAsking << "YNY"
                              << "b-a-b"
                              << "b-a-b";
  // Cancel at the second question stops the run: only the first match has changed, the third is
  // never asked about, and the closing notice still appears.
  QTest::newRow("all asking, cancelled") << "a-a-a" << -1 << -1 << allAsking << "YC"
                                         << "b-a-a"
                                         << "b-a-a";
  // matchCase false: the search A also hits a.
  QTest::newRow("case ignored") << "a-A" << -1 << -1 << Choice{"A", "b", false, false, true} << ""
                                << "b-b"
                                << "a-A";
  QTest::newRow("case kept") << "a-A" << -1 << -1 << Choice{"A", "b", true, false, true} << ""
                             << "a-b"
                             << "a-A";
  // The selection 0..3 covers abc, so only the c at 2 changes and the c at 5 is left.
  QTest::newRow("inside the selection")
      << "abcabc" << 0 << 3 << Choice{"c", "X", false, false, true} << ""
      << "abXabc"
      << "abcabc";
  // Not Replace All: the first match at or after the selection start is replaced, at 5, not the
  // one at 2.
  QTest::newRow("first inside the selection")
      << "abcabc" << 3 << 6 << Choice{"c", "X", false, false, false} << ""
      << "abcabX"
      << "abcabc";
  // No match: the text is unchanged, yet the closing notice is still expected.
  QTest::newRow("nothing matched")
      << "abc" << -1 << -1 << Choice{"z", "y", false, false, true} << ""
      << "abc"
      << "abc";
  // An empty replacement removes both a, leaving -.
  QTest::newRow("empty replacement deletes")
      << "a-a" << -1 << -1 << Choice{"a", "", false, false, true} << ""
      << "-"
      << "a-a";
  // The non-ASCII search goes through the insert() path of Type; the emoji between matches has to
  // come out unchanged.
  QTest::newRow("wide characters") << QString::fromUtf8("あいあ😀あ") << -1 << -1
                                   << Choice{QString::fromUtf8("あ"), "x", false, false, true} << ""
                                   << QString::fromUtf8("xいx😀x") << QString::fromUtf8("あいあ😀あ");
}

void ReplaceTest::outcomes() {
  QFETCH(QString, text);
  QFETCH(int, start);
  QFETCH(int, end);
  QFETCH(Choice, choice);
  QFETCH(QString, answers);
  QFETCH(QString, expected);
  QFETCH(QString, afterUndo);
  // setPlainText clears the editor's undo history, so the undo at the end can reach only the
  // replacement.
  Edit()->setPlainText(text);
  if (start >= 0) Select(Edit(), start, end);
  ModalDriver modal;
  // All replies are queued before ReplaceText runs, because every modal blocks inside that call:
  // Act fills the first dialog, and each Answer replies to the next message box in order.
  modal.Act([choice](QDialog* dialog) { FillAndClose(dialog, choice); });
  QStringList seen{kDialog};
  // Y maps to Yes, N to No and anything else (C) to Cancel; one question is expected per answer.
  for (QChar answer : answers) {
    modal.Answer(answer == 'Y'   ? QMessageBox::Yes
                 : answer == 'N' ? QMessageBox::No
                                 : QMessageBox::Cancel);
    seen << kAsk;
  }
  modal.Answer(QMessageBox::Ok);
  seen << kDone;
  // start < 0 passes true for the whole text; otherwise false limits the run to the selection set
  // above.
  Edit()->ReplaceText(start < 0);
  // Seen() must match exactly, so an extra or missing question fails even when the text is right.
  QCOMPARE(modal.Seen(), seen);
  QCOMPARE(Edit()->toPlainText(), expected);
  Edit()->undo();
  QCOMPARE(Edit()->toPlainText(), afterUndo);
}

void ReplaceTest::confirmationSelectsEachMatchWhereItNowStands() {
  Edit()->setPlainText(QStringLiteral("a-a-a"));
  ModalDriver modal;
  // Replace All with questions, and a replacement longer than the search so that later matches
  // shift.
  modal.Act([](QDialog* dialog) { FillAndClose(dialog, {"a", "xyz", false, true, true}); });
  QList<int> selections;
  for (int i = 0; i < 3; ++i) {
    // Each question records the editor's selection while the question is open, then clicks Yes.
    modal.Act([&](QDialog* dialog) {
      selections << Edit()->textCursor().selectionStart() << Edit()->textCursor().selectionEnd();
      qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Yes)->click();
    });
  }
  modal.Answer(QMessageBox::Ok);
  Edit()->ReplaceText(true);
  QCOMPARE(Edit()->toPlainText(), QStringLiteral("xyz-xyz-xyz"));
  // The pairs are start and end for each match. After the first a becomes xyz, the second a moves
  // from 2 to 4 and the third from 4 to 8 (then 6 to 8 after the second), so each match is
  // selected where it now stands.
  QCOMPARE(selections, (QList<int>{0, 1, 4, 5, 8, 9}));
}

void ReplaceTest::cancelOrEmptySearchDoNothing() {
  Edit()->setPlainText(QStringLiteral("a-a"));
  ModalDriver modal;
  modal.Act([](QDialog* dialog) {
    auto* dlg = qobject_cast<CReplaceDlg*>(dialog);
    // The Cancel button after typing closes the dialog without replacing.
    QTest::keyClicks(dlg->SearchBox()->lineEdit(), "a");
    QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
  });
  Edit()->ReplaceText(true);
  modal.Act([](QDialog* dialog) {
    auto* dlg = qobject_cast<CReplaceDlg*>(dialog);
    QTest::keyClicks(dlg->SearchBox()->lineEdit(), "a");
    // Escape closes the dialog the same way.
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  Edit()->ReplaceText(true);
  // An empty search with Replace All: neither a question nor the closing notice follows.
  modal.Act([](QDialog* dialog) { FillAndClose(dialog, {"", "b", false, false, true}); });
  Edit()->ReplaceText(true);
  QCOMPARE(modal.Seen(), (QStringList{kDialog, kDialog, kDialog}));
  QCOMPARE(Edit()->toPlainText(), QStringLiteral("a-a"));
  // None of the three runs stored the search string, so cancelling or an empty search leaves the
  // history untouched.
  QVERIFY(doc_->GetSettings().searchHistory.empty());
}

void ReplaceTest::histories() {
  auto& search = doc_->GetSettings().searchHistory;
  auto& replace = doc_->GetSettings().replaceHistory;
  // Preset histories, which the dialog lists when it opens.
  search = {"s1", "s2", "s3"};
  replace = {"r1", "r2"};
  Edit()->setPlainText(QStringLiteral("s1 s2"));
  ModalDriver modal;
  QStringList shown;
  bool caseTicked = true, confirmTicked = false;
  modal.Act([&](QDialog* dialog) {
    auto* dlg = qobject_cast<CReplaceDlg*>(dialog);
    for (int i = 0; i < dlg->SearchBox()->count(); ++i) shown << dlg->SearchBox()->itemText(i);
    shown << dlg->SearchBox()->currentText() << dlg->ReplaceBox()->currentText();
    caseTicked = dlg->CaseBox()->isChecked();
    confirmTicked = dlg->ConfirmBox()->isChecked();
    // The confirm box is left unticked: the next opening ticks it again.
    FillAndClose(dialog, {"s1", "", false, false, true});
  });
  modal.Answer(QMessageBox::Ok);
  Edit()->ReplaceText(true);
  // The search combo lists s1 to s3 oldest first and shows s3, the last entry, as its text; the
  // replace combo shows r2, its last entry.
  QCOMPARE(shown, (QStringList{"s1", "s2", "s3", "s3", "r2"}));
  // The case box opens unticked and the confirm box ticked.
  QVERIFY(!caseTicked);
  QVERIFY(confirmTicked);
  // s1 is replaced by nothing, which leaves the leading blank.
  QCOMPARE(Edit()->toPlainText(), QStringLiteral(" s2"));
  // A search string already there moves to the end; an empty replacement is not kept.
  QCOMPARE(search, (std::vector<std::string>{"s2", "s3", "s1"}));
  QCOMPARE(replace, (std::vector<std::string>{"r1", "r2"}));

  // Second opening: the confirm box is checked again after the first run left it off, and new
  // strings are added at the end of both histories.
  modal.Act([&](QDialog* dialog) {
    auto* dlg = qobject_cast<CReplaceDlg*>(dialog);
    confirmTicked = dlg->ConfirmBox()->isChecked();
    FillAndClose(dialog, {"new", "r9", false, false, true});
  });
  modal.Answer(QMessageBox::Ok);
  Edit()->ReplaceText(true);
  QVERIFY(confirmTicked);
  QCOMPARE(search, (std::vector<std::string>{"s2", "s3", "s1", "new"}));
  QCOMPARE(replace, (std::vector<std::string>{"r1", "r2", "r9"}));
}

void ReplaceTest::enterReplacesTheFirstMatch() {
  Edit()->setPlainText(QStringLiteral("a-a"));
  ModalDriver modal;
  modal.Act([](QDialog* dialog) {
    auto* dlg = qobject_cast<CReplaceDlg*>(dialog);
    QTest::keyClicks(dlg->SearchBox()->lineEdit(), "a");
    QTest::keyClicks(dlg->ReplaceBox()->lineEdit(), "b");
    // Return in the replace field acts as the Replace button: the first match only, with no
    // question.
    QTest::keyClick(dlg->ReplaceBox()->lineEdit(), Qt::Key_Return);
  });
  modal.Answer(QMessageBox::Ok);
  Edit()->ReplaceText(true);
  QCOMPARE(modal.Seen(), (QStringList{kDialog, kDone}));
  QCOMPARE(Edit()->toPlainText(), QStringLiteral("b-a"));
}

void ReplaceTest::screenshot() {
  CReplaceDlg dialog;
  // Prepare gets two lists, which fill the dialog's combo boxes before the picture is taken.
  dialog.Prepare({"img", "http://"}, {"pic"});
  dialog.show();
  // Waiting until the window is exposed, so grab() captures a painted dialog.
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // mkpath creates the folder and also succeeds when it already exists.
  QDir().mkpath(QStringLiteral(TARNEL_SCREENSHOT_DIR));
  QVERIFY(dialog.grab().save(QStringLiteral(TARNEL_SCREENSHOT_DIR "/replace_dlg.png")));
}

QTEST_MAIN(ReplaceTest)
#include "replace_test.moc"
