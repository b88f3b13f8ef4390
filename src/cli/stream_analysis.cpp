#include "cli/stream_analysis.h"

#include <cstdio>

#include "cli/input_stream.h"
#include "engine/half_width.h"

namespace tnl::cli {
namespace {

// A line longer than this is analysed before its end comes (no address is cut: one that
// reaches the end is held back); an address held back longer than kMostHeld is cut there, so
// that endless input without a line end ("-i /dev/zero") runs in bounded memory.
constexpr size_t kLongestLine = 1 << 20;
constexpr size_t kMostHeld = 16 << 20;
// The quoted text of a dropped address is cut after this many characters.
constexpr size_t kMostQuoted = 200;

// The text of a dropped address on one line: line ends and tabs shown as spaces, trimmed, and
// at most kMostQuoted characters.
std::string Excerpt(std::string_view text) {
  std::string out;
  size_t chars = 0, pos = 0;
  for (; pos < text.size() && chars < kMostQuoted; ++chars) {
    const size_t length = CharLength(text, pos);
    const char c = text[pos];
    if (c == '\r' || c == '\n' || c == '\t') {
      out += ' ';
    } else {
      out.append(text, pos, length);
    }
    pos += length;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (pos < text.size()) out += "...";
  return out;
}

}  // namespace

StreamAnalysis::StreamAnalysis(TnlAnalyzer& analyzer, TnlOutputSink& out, bool explain)
    : analyzer_(analyzer), out_(out) {
  if (explain) analyzer_.SetDiagnostic([this](const TnlDiagnostic& d) { Explain(d); });
}

void StreamAnalysis::Feed(std::string_view text) {
  if (Stopped()) return;
  pending_.append(text);
  const size_t lineEnd = pending_.rfind('\n');
  if (lineEnd != std::string::npos) {
    Analyze(lineEnd + 1, false);
  } else if (pending_.size() > kLongestLine) {
    Analyze(pending_.size(), false);
  }
  if (pending_.size() > kMostHeld) Analyze(pending_.size(), true);
}

void StreamAnalysis::Finish() {
  if (!Stopped()) Analyze(pending_.size(), true);
}

void StreamAnalysis::Analyze(size_t length, bool last) {
  const size_t done = analyzer_.AnalyzePiece(std::string_view(pending_).substr(0, length), out_, last);
  AdvanceTo(done);
  startLine_ = line_;
  startColumn_ = column_;
  cursor_ = 0;
  pending_.erase(0, done);
}

void StreamAnalysis::AdvanceTo(size_t offset) {
  if (offset < cursor_) {  // back to where pending_ starts, and count again
    line_ = startLine_;
    column_ = startColumn_;
    cursor_ = 0;
  }
  while (cursor_ < offset && cursor_ < pending_.size()) {
    if (pending_[cursor_] == '\n') {
      ++line_;
      column_ = 1;
      ++cursor_;
    } else {
      ++column_;
      cursor_ += CharLength(pending_, cursor_);
    }
  }
}

void StreamAnalysis::Explain(const TnlDiagnostic& d) {
  if (!d.dropped && !d.cut) return;
  AdvanceTo(d.start);
  const size_t end = d.position > d.start ? d.position : d.start;
  const std::string quoted =
      Excerpt(std::string_view(pending_).substr(d.start, std::min(end, pending_.size()) - d.start));
  std::fprintf(stderr, "tarnel-cli: line %zu, column %zu: %.*s: %s\n", line_, column_,
               static_cast<int>(d.reason.size()), d.reason.data(), quoted.c_str());
}

bool StreamAnalysis::Run(InputStream& in, const std::function<void()>& flush, std::string& error) {
  TextDecoder decoder;
  std::string piece, text;
  while (!Stopped()) {
    if (!in.Read(piece, flush, error)) return false;
    text.clear();
    if (piece.empty()) {
      decoder.Finish(text);
      Feed(text);
      break;
    }
    decoder.Feed(piece, text);
    Feed(text);
  }
  Finish();
  return true;
}

}  // namespace tnl::cli
