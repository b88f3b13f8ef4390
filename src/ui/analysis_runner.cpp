/*
 * Runs one document analysis for a window and turns its outcome into dialogs. Run creates a runner
 * that deletes itself. Start arms a single-shot delay timer and hands the request to the document,
 * whose answer is queued back to this thread into Finished. If the delay fires first, ShowProgress
 * opens a window-modal dialog that the poll timer refreshes from the document's progress. Finished
 * closes the dialog and then either asks and restarts with the same request or reports a limit;
 * End passes the final result to the callback and deletes the runner.
 */
#include "ui/analysis_runner.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include "document/tarnel_doc.h"
#include "ui/message_box.h"

namespace tnl::ui {
namespace {

// How often the open progress dialog rereads the document's progress.
constexpr int kPollMs = 100;
// The dialog's range, so progress shows in thousandths; e.g. 250 of 1000 URLs gives a value of
// 250.
constexpr int kProgressSteps = 1000;

// Groups digits as the Japanese locale does, e.g. 1234567 becomes "1,234,567".
QString Count(uint64_t count) { return QLocale(QLocale::Japanese).toString(qulonglong(count)); }

}  // namespace

AnalysisRunner* AnalysisRunner::Run(CTarnelDoc& doc, QWidget* parent, AnalysisRequest request,
                                    std::function<void(const AnalysisResult&)> done) {
  // The parent owns the runner; End removes it with deleteLater once the request is over.
  auto* runner = new AnalysisRunner(doc, parent, std::move(done));
  runner->Start(std::move(request));
  return runner;
}

AnalysisRunner::AnalysisRunner(CTarnelDoc& doc, QWidget* parent,
                               std::function<void(const AnalysisResult&)> done)
    : QObject(parent), doc_(doc), window_(parent), done_(std::move(done)) {
  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  delay_->setInterval(kProgressDelayMs);
  connect(delay_, &QTimer::timeout, this, &AnalysisRunner::ShowProgress);
  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &AnalysisRunner::UpdateProgress);
}

AnalysisRunner::~AnalysisRunner() {
  // Destroying the parent stops the work this way; the document's later answer then finds the
  // QPointer null and is dropped.
  if (running_) doc_.CancelAnalysis();
  CloseProgress();
}

QString AnalysisRunner::ConfirmText(uint64_t count) {
  return QString::fromUtf8("%1 個のURLを展開します。よろしいですか？").arg(Count(count));
}

QString AnalysisRunner::TooManyText(uint64_t count) {
  // Only a count of exactly UINT64_MAX takes the "以上" form of the amount.
  const QString amount = count == UINT64_MAX ? QString::fromUtf8("%1 個以上").arg(Count(count))
                                             : QString::fromUtf8("%1 個").arg(Count(count));
  return QString::fromUtf8(kTooManyUrlsMessage) + QString::fromUtf8("（") + amount +
         QString::fromUtf8("）");
}

void AnalysisRunner::Start(AnalysisRequest request) {
  running_ = true;
  // The delay starts before the request, so an answer within kProgressDelayMs stops it in Finished
  // and no dialog ever shows.
  delay_->start();
  // The request is kept for a second, confirmed run; the document gets its own copy.
  AnalysisRequest copy = request;
  QPointer<AnalysisRunner> self(this);
  doc_.StartAnalysis(std::move(copy),
                     [self, request = std::move(request)](const AnalysisResult& result) mutable {
                       // The answer may come on the document's worker thread; the runner lives on
                       // this one.
                       QMetaObject::invokeMethod(
                           qApp,
                           [self, request = std::move(request), result]() mutable {
                             if (self) self->Finished(std::move(request), result);
                           },
                           Qt::QueuedConnection);
                     });
}

void AnalysisRunner::Finished(AnalysisRequest request, const AnalysisResult& result) {
  running_ = false;
  // The timers stop and the dialog closes first, so no progress dialog stays over the message
  // boxes below.
  delay_->stop();
  CloseProgress();
  // The window that owns the runner may close while a message box is open.
  QPointer<AnalysisRunner> self(this);
  switch (result.status) {
    case AnalysisStatus::kNeedsConfirmation: {
      const bool yes = Ask(window_, ConfirmText(result.count), QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::No) == QMessageBox::Yes;
      // The runner may have been deleted while Ask ran its event loop.
      if (!self) return;
      if (yes) {
        // Same runner, same request with confirmed set; done is not called until that second run
        // ends.
        request.confirmed = true;
        Start(std::move(request));
        return;
      }
      break;
    }
    case AnalysisStatus::kTooMany:
      ShowWarning(window_, TooManyText(result.count));
      break;
    case AnalysisStatus::kOutOfMemory:
      ShowError(window_, QString::fromUtf8("メモリが足りないため、URLを展開できませんでした"));
      break;
    case AnalysisStatus::kDone:
    case AnalysisStatus::kCancelled:
    case AnalysisStatus::kBusy:
      break;
  }
  // Every case but a confirmed restart reaches here; a "no" ends with the kNeedsConfirmation
  // result itself.
  if (self) End(result);
}

void AnalysisRunner::End(const AnalysisResult& result) {
  if (done_) done_(result);
  // deleteLater rather than delete, since End runs inside Finished's own call.
  deleteLater();
}

void AnalysisRunner::ShowProgress() {
  // The delay may fire after the request ended, or for a restarted run while a dialog is already
  // open.
  if (!running_ || progress_) return;
  progress_ = new QProgressDialog(window_);
  progress_->setWindowTitle(QStringLiteral("Tarnel"));
  progress_->setCancelButtonText(QString::fromUtf8("キャンセル"));
  progress_->setWindowModality(Qt::WindowModal);
  // With both off, reaching the maximum neither hides nor resets the dialog; only CloseProgress
  // closes it.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // Shows at once, since the delay timer already waited.
  progress_->setMinimumDuration(0);
  progress_->setMinimumWidth(360);
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    doc_.CancelAnalysis();
    // The dialog stays open with this label until the answer reaches Finished.
    if (progress_) progress_->setLabelText(QString::fromUtf8("キャンセルしています..."));
  });
  // The main window's shortcuts stay off while the dialog shows.
  modal_.emplace();
  poll_->start();
  progress_->show();
  // Fills the label now instead of after the first poll.
  UpdateProgress();
}

void AnalysisRunner::UpdateProgress() {
  // After a cancel the label set by the cancel handler is kept.
  if (!progress_ || progress_->wasCanceled()) return;
  const AnalysisProgress now = doc_.Progress();
  // A total of zero means there is no count yet; a 0..0 range shows a busy bar.
  if (now.total == 0) {
    progress_->setRange(0, 0);
    progress_->setLabelText(QString::fromUtf8("URLを数えています..."));
    return;
  }
  // Clamped so the value below never passes kProgressSteps.
  const uint64_t produced = std::min(now.produced, now.total);
  progress_->setLabelText(QString::fromUtf8("URLを展開しています... %1 / %2 個")
                              .arg(Count(produced), Count(now.total)));
  progress_->setRange(0, kProgressSteps);
  // Last: on a modal dialog setValue runs the event loop, where the request may end and the
  // dialog go.
  progress_->setValue(static_cast<int>(produced * kProgressSteps / now.total));
}

void AnalysisRunner::CloseProgress() {
  poll_->stop();
  if (progress_) {
    progress_->hide();
    // deleteLater, because this may run while the dialog's own event processing is on the stack.
    progress_->deleteLater();
    progress_ = nullptr;
  }
  // Releases the guard even when no dialog was ever shown.
  modal_.reset();
}

}  // namespace tnl::ui
