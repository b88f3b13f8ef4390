// CDlgBase: what the main view asks of each input tab, so that the start button, Shift+Enter,
// "クリア", paste and drops work the same on every tab.
#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "document/analysis.h"
#include "engine/analyze_option.h"

namespace tnl {
class CTarnelDoc;
}

namespace tnl::ui {

class CDlgBase : public QWidget {
  Q_OBJECT

 public:
  CDlgBase(CTarnelDoc& doc, QWidget* parent);

  // The tab's function: the start button and Shift+Enter.
  virtual void Execute() = 0;
  // The "クリア" button and Shift+Del.
  virtual void ClearInput() = 0;
  // Text from outside: the view's paste command, text dropped on the tab.
  virtual void AddText(const QString& text) = 0;
  // True when widget is one of the tab's own text fields (they keep Ctrl+C, Ctrl+V and Del).
  virtual bool IsInputField(const QWidget* widget) const = 0;
  // The field that takes the focus when the tab comes to the front.
  virtual QWidget* FocusField() const = 0;
  // The options the tab's boxes show were changed elsewhere (the drop window's menu): the boxes
  // follow. Also run whenever the tab shows.
  virtual void OptionsChanged() {}

 signals:
  // A request of this tab has ended (also when it was refused, cancelled or not confirmed).
  void analysisFinished(const tnl::AnalysisResult& result);

 protected:
  void showEvent(QShowEvent* event) override;
  CTarnelDoc& Doc() const { return doc_; }
  // A copy of the document's analysis options with the automatic ".rar" addition on, as both
  // tabs send it.
  TnlAnalyzeOption RequestOption() const;
  // Hands text to the document for analysis in the background (AnalysisRunner).
  void Analyze(std::string text, const TnlAnalyzeOption& option,
               std::optional<std::string> extraValues = std::nullopt);

 private:
  CTarnelDoc& doc_;
};

}  // namespace tnl::ui
