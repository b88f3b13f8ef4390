#include "ui/dlg_base.h"

#include "document/tarnel_doc.h"

namespace tnl::ui {

CDlgBase::CDlgBase(CTarnelDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {}

TnlAnalyzeOption CDlgBase::RequestOption() const {
  TnlAnalyzeOption option = doc_.AnalyzeOption();
  option.autoRar = 1;
  return option;
}

void CDlgBase::Analyze(std::string text, const TnlAnalyzeOption& option,
                       std::optional<std::string> extraValues) {
  doc_.AnalyzeText(text, option, extraValues);
}

}  // namespace tnl::ui
