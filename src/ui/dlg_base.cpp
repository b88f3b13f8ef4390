/*
 * A base widget for pages that analyse text: each show calls OptionsChanged, and Analyze hands a
 * request to an AnalysisRunner parented to the page and re-emits its final result as
 * analysisFinished.
 */
#include "ui/dlg_base.h"

#include <QPointer>

#include "document/tarnel_doc.h"
#include "ui/analysis_runner.h"

namespace tnl::ui {

CDlgBase::CDlgBase(CTarnelDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {}

void CDlgBase::showEvent(QShowEvent* event) {
  OptionsChanged();
  QWidget::showEvent(event);
}

TnlAnalyzeOption CDlgBase::RequestOption() const {
  TnlAnalyzeOption option = doc_.AnalyzeOption();
  // Requests always carry autoRar set to 1, whatever the document's option holds.
  option.autoRar = 1;
  return option;
}

void CDlgBase::Analyze(std::string text, const TnlAnalyzeOption& option,
                       std::optional<std::string> extraValues) {
  AnalysisRequest request;
  request.text = std::move(text);
  request.option = option;
  request.extraValues = std::move(extraValues);
  QPointer<CDlgBase> self(this);
  // The runner is a child of this widget, so destroying the widget destroys the runner, which
  // cancels a running request.
  AnalysisRunner::Run(doc_, this, std::move(request), [self](const AnalysisResult& result) {
    if (self) emit self->analysisFinished(result);
  });
}

}  // namespace tnl::ui
