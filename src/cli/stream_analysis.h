// Analysis of a text as it comes: decoded piece by piece, analysed line by line, with the
// addresses of a line delivered as soon as the line (or, for a pair, the next one) is read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/analyzer.h"
#include "engine/text_codec.h"

namespace tnl::cli {

class InputStream;

class StreamAnalysis {
 public:
  // analyzer must be set up (option, aliases, extras); explain prints each dropped or cut
  // address on standard error with its line and column.
  StreamAnalysis(TnlAnalyzer& analyzer, TnlOutputSink& out, bool explain);

  // Text (already decoded) that continues what came before.
  void Feed(std::string_view text);
  // The end of the text.
  void Finish();
  // Reads, decodes and analyses the whole input, calling flush before it waits for more. False
  // on a read error (error says why).
  bool Run(InputStream& in, const std::function<void()>& flush, std::string& error);

  // True once out asked to stop.
  bool Stopped() const { return analyzer_.Stopped(); }

 private:
  void Analyze(size_t length, bool last);
  void Explain(const TnlDiagnostic& d);
  // Moves the line and column count to offset of pending_.
  void AdvanceTo(size_t offset);

  TnlAnalyzer& analyzer_;
  TnlOutputSink& out_;
  std::string pending_;  // text not done with yet
  // Where pending_ starts in the whole text, and the count at cursor_ in pending_.
  size_t line_ = 1, column_ = 1, cursor_ = 0;
  size_t startLine_ = 1, startColumn_ = 1;  // at pending_[0], to count again from
};

}  // namespace tnl::cli
