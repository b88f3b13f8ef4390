// Runs a document analysis from any window without freezing it: asks before a very large
// expansion, shows a progress dialog with the count and a cancel button when the work takes
// longer than a moment, and reports the limits the document sets.
#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>

#include "document/analysis.h"
#include "ui/modal_guard.h"

class QProgressDialog;
class QTimer;
class QWidget;

namespace tnl {
class CTarnelDoc;
}

namespace tnl::ui {

class AnalysisRunner : public QObject {
  Q_OBJECT

 public:
  // How long a request runs before the progress dialog shows.
  static constexpr int kProgressDelayMs = 300;

  // Starts request; done (may be empty) gets what finally became of it, after the user was
  // asked and told. The runner belongs to parent and ends itself when the request has ended.
  static AnalysisRunner* Run(CTarnelDoc& doc, QWidget* parent, AnalysisRequest request,
                             std::function<void(const AnalysisResult&)> done = {});

  // Cancels a request still running.
  ~AnalysisRunner() override;

  // The progress dialog while it shows, else null.
  QProgressDialog* ProgressDialog() const { return progress_; }

  // The question before a large expansion, and the message at the hard limit.
  static QString ConfirmText(uint64_t count);
  static QString TooManyText(uint64_t count);

 private:
  AnalysisRunner(CTarnelDoc& doc, QWidget* parent, std::function<void(const AnalysisResult&)> done);
  void Start(AnalysisRequest request);
  void Finished(AnalysisRequest request, const AnalysisResult& result);
  void ShowProgress();
  void UpdateProgress();
  void CloseProgress();
  void End(const AnalysisResult& result);

  CTarnelDoc& doc_;
  QPointer<QWidget> window_;
  std::function<void(const AnalysisResult&)> done_;
  QTimer* delay_;
  QTimer* poll_;
  QProgressDialog* progress_ = nullptr;
  std::optional<ModalGuard> modal_;
  bool running_ = false;
};

}  // namespace tnl::ui
