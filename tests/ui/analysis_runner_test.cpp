// Analyses started through the runner: the question before a large expansion, the hard limit,
// and the progress dialog whose cancel button leaves the list as it was.
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include "document/tarnel_doc.h"
#include "support/temp_dir.h"
#include "ui/analysis_runner.h"
#include "ui/modal_driver.h"
#include "ui/modal_guard.h"
#include "ui/queued_observer.h"

using tnl::AnalysisRequest;
using tnl::AnalysisResult;
using tnl::AnalysisStatus;
using tnl::CTarnelDoc;
using tnl::test::ModalDriver;
using tnl::test::QueuedObserver;
using tnl::test::TempDir;
using tnl::ui::AnalysisRunner;

namespace {

const tnl::ScreenRect kScreen{0, 0, 1920, 1080};
// Limit for each wait, so a hung expansion fails the test instead of blocking it; it is long
// enough for the million-row cases.
constexpr int kHangGuardMs = 120000;

// URLs in list order, used to compare the list before and after a run.
QStringList ListOf(const CTarnelDoc& doc) {
  QStringList urls;
  for (size_t i = 0; i < doc.UrlCount(); ++i) urls << QString::fromStdString(doc.UrlAt(i));
  return urls;
}

}  // namespace

class AnalysisRunnerTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test. It creates a new folder and document, and turns shuffling off so rows
  // keep their expansion order. It shows a parent window for dialogs and adds three seed rows,
  // whose snapshot every test compares against.
  void init() {
    dir_ = std::make_unique<TempDir>();
    doc_ = std::make_unique<CTarnelDoc>(dir_->Path(), kScreen);
    doc_->Options().shuffleList = 0;
    doc_->SetObserver(&observer_);
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
    window_->show();
    // Something already in the list, which no outcome below may change.
    QCOMPARE(doc_->AnalyzeText("http://p/[1-3]", doc_->AnalyzeOption()).added, size_t{3});
    before_ = ListOf(*doc_);
  }
  // Released in reverse order: the window, then the document, then the folder the document uses.
  void cleanup() {
    window_.reset();
    doc_.reset();
    dir_.reset();
  }

  void smallRequestAddsItsRows();
  void answeringNoChangesNothing();
  void answeringYesExpandsEverything();
  void tooManyIsRefused();
  void cancellingLeavesTheListAsItWas();

 private:
  // Runs text through the runner and waits for its end.
  AnalysisResult Run(const std::string& text) {
    // Blocks until the completion callback fires. The wait is inside a lambda because the QTRY
    // macros return from the enclosing function on failure, which cannot happen in a function that
    // returns a value. A timeout yields kBusy.
    AnalysisRequest request;
    request.text = text;
    request.option = doc_->AnalyzeOption();
    std::optional<AnalysisResult> result;
    AnalysisRunner::Run(*doc_, window_.get(), request,
                        [&](const AnalysisResult& r) { result = r; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), kHangGuardMs); }();
    return result.value_or(AnalysisResult{AnalysisStatus::kBusy, 0, 0});
  }

  QueuedObserver observer_;
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<CTarnelDoc> doc_;
  std::unique_ptr<QWidget> window_;
  QStringList before_;
};

// Below the question threshold: no message box, and the two rows are appended after the three seed
// rows.
void AnalysisRunnerTest::smallRequestAddsItsRows() {
  ModalDriver modal;
  const AnalysisResult result = Run("http://q/[1-2]");
  QCOMPARE(result.status, AnalysisStatus::kDone);
  QCOMPARE(result.added, size_t{2});
  QCOMPARE(ListOf(*doc_), before_ + QStringList({"http://q/1", "http://q/2"}));
  QCOMPARE(modal.Seen(), QStringList{});
}

// 1,000,001 URLs need confirmation. Answering No returns kNeedsConfirmation, adds nothing and
// leaves no modal open.
void AnalysisRunnerTest::answeringNoChangesNothing() {
  ModalDriver modal;
  modal.Answer(QMessageBox::No);
  const AnalysisResult result = Run("http://h/[1-1000001].jpg");
  QCOMPARE(result.status, AnalysisStatus::kNeedsConfirmation);
  QCOMPARE(
      modal.Seen(),
      QStringList{QString::fromUtf8("Tarnel: 1,000,001 個のURLを展開します。よろしいですか？")});
  QCOMPARE(ListOf(*doc_), before_);
  QCOMPARE(doc_->CountItems(), size_t{3});
  QVERIFY(!tnl::ui::ModalOpen());
}

// Answering Yes appends every row after the seeds, so the first new URL is at index 3 and the last
// at 1,000,003.
void AnalysisRunnerTest::answeringYesExpandsEverything() {
  ModalDriver modal;
  modal.Answer(QMessageBox::Yes);
  const AnalysisResult result = Run("http://h/[1-1000001].jpg");
  QCOMPARE(result.status, AnalysisStatus::kDone);
  QCOMPARE(result.added, size_t{1000001});
  QCOMPARE(doc_->UrlCount(), size_t{1000004});
  QCOMPARE(QString::fromStdString(doc_->UrlAt(3)), QStringLiteral("http://h/1.jpg"));
  QCOMPARE(QString::fromStdString(doc_->UrlAt(1000003)), QStringLiteral("http://h/1000001.jpg"));
  QCOMPARE(modal.Seen().size(), 1);
  // Whatever showed meanwhile is gone, and the shortcuts are back.
  QTRY_VERIFY_WITH_TIMEOUT(window_->findChildren<QProgressDialog*>().isEmpty(), kHangGuardMs);
  QVERIFY(!tnl::ui::ModalOpen());
}

// 200,000,000 is over the hard limit. Only a notice is shown, with no question, and nothing is
// added.
void AnalysisRunnerTest::tooManyIsRefused() {
  ModalDriver modal;
  modal.Answer(QMessageBox::Ok);
  const AnalysisResult result = Run("http://h/[1-200000000]");
  QCOMPARE(result.status, AnalysisStatus::kTooMany);
  QCOMPARE(modal.Seen(),
           QStringList{QString::fromUtf8("Tarnel: 展開するURLが多すぎます（200,000,000 個）")});
  QCOMPARE(ListOf(*doc_), before_);
}

// Order matters. The test waits until the progress dialog exists, and the QPointer becomes null if
// the runner finished first, so that case ends the wait and fails. While the expansion runs it
// takes a screenshot, checks that a second request is refused, and only then clicks cancel.
void AnalysisRunnerTest::cancellingLeavesTheListAsItWas() {
  ModalDriver modal;
  modal.Answer(QMessageBox::Yes);
  AnalysisRequest request;
  request.text = "http://h/img[00000001-10000000].jpg";
  request.option = doc_->AnalyzeOption();
  std::optional<AnalysisResult> result;
  AnalysisRunner* runner = AnalysisRunner::Run(*doc_, window_.get(), request,
                                               [&](const AnalysisResult& r) { result = r; });
  QPointer<AnalysisRunner> alive(runner);
  QTRY_VERIFY_WITH_TIMEOUT(!alive || alive->ProgressDialog(), kHangGuardMs);
  QVERIFY2(alive, "the expansion ended before its progress dialog showed");
  QProgressDialog* progress = runner->ProgressDialog();
  QVERIFY(QTest::qWaitForWindowExposed(progress));
  QVERIFY(tnl::ui::ModalOpen());
  QDir().mkpath(QStringLiteral(TARNEL_SCREENSHOT_DIR));
  QVERIFY(progress->grab().save(QStringLiteral(TARNEL_SCREENSHOT_DIR "/progress_dlg.png")));

  // A second request meanwhile is turned away without a word.
  AnalysisRequest second;
  second.text = "http://z/1";
  std::optional<AnalysisResult> refused;
  // Sent while the first runner is still busy; its callback reports kBusy.
  AnalysisRunner::Run(*doc_, window_.get(), second, [&](const AnalysisResult& r) { refused = r; });
  QTRY_VERIFY_WITH_TIMEOUT(refused.has_value(), kHangGuardMs);
  QCOMPARE(refused->status, AnalysisStatus::kBusy);

  // The progress dialog's only push button is its cancel button.
  auto* cancel = progress->findChild<QPushButton*>();
  QVERIFY(cancel);
  QCOMPARE(cancel->text(), QString::fromUtf8("キャンセル"));
  QTest::mouseClick(cancel, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), kHangGuardMs);
  QCOMPARE(result->status, AnalysisStatus::kCancelled);
  QCOMPARE(ListOf(*doc_), before_);
  QCOMPARE(doc_->CountItems(), size_t{3});
  QVERIFY(!tnl::ui::ModalOpen());
  QCOMPARE(
      modal.Seen(),
      QStringList{QString::fromUtf8("Tarnel: 10,000,000 個のURLを展開します。よろしいですか？")});
}

QTEST_MAIN(AnalysisRunnerTest)
#include "analysis_runner_test.moc"
