#include "engine/analyzer.h"

#include <utility>

#include "engine/half_width.h"

namespace tnl {
namespace {

// Drops everything: counting needs a sink but produces nothing.
class NullSink : public TnlOutputSink {
 public:
  bool Put(std::string_view) override { return true; }
};

}  // namespace

// Passes results on, less the first `skip` of the address in hand (those it delivered in an
// earlier piece), and none once the address has looked at the end of the text (muted).
struct TnlAnalyzer::Piece : TnlOutputSink {
  explicit Piece(TnlOutputSink& out) : out(out) {}
  bool Put(std::string_view text) override { return muted || seen++ < skip || out.Put(text); }
  bool PutNull() override { return muted || seen++ < skip || out.PutNull(); }

  TnlOutputSink& out;
  size_t skip = 0;
  size_t seen = 0;
  size_t addresses = 0;
  bool muted = false;
};

size_t TnlAnalyzer::AnalyzePiece(std::string_view text, TnlOutputSink& out, bool last) {
  Piece piece(out);
  piece.skip = std::exchange(heldDelivered_, 0);
  skipReports_ = std::exchange(heldReported_, 0);
  piece_ = &piece;
  more_ = !last;
  Run(text, piece);
  more_ = false;
  piece_ = nullptr;
  skipReports_ = 0;
  return done_;
}

void TnlAnalyzer::BeginAddress() {
  reported_ = 0;
  touchedEnd_ = false;
  if (!piece_) return;
  if (piece_->addresses++ > 0) piece_->skip = skipReports_ = 0;
  piece_->seen = 0;
  piece_->muted = false;
}

void TnlAnalyzer::TouchEnd() const {
  if (!more_ || touchedEnd_) return;
  // What the address delivers from here on may depend on text still to come.
  touchedEnd_ = true;
  heldDelivered_ = piece_ ? piece_->seen : 0;
  heldReported_ = reported_;
  if (piece_) piece_->muted = true;
}

void TnlAnalyzer::SetExtraValues(std::string_view text) { extras_.Split(text); }

bool TnlAnalyzer::Analyze(std::string_view text) {
  output_.RemoveAll();
  return Run(text, output_);
}

bool TnlAnalyzer::Analyze(std::string_view text, TnlOutputSink& out) { return Run(text, out); }

bool TnlAnalyzer::ExtractAndSplit(std::string_view text) {
  output_.RemoveAll();
  if (!option_) return false;
  option_->expandAliases = 0;
  option_->autoRar = 1;
  option_->splitMode = 1;
  return Run(text, output_);
}

std::optional<uint64_t> TnlAnalyzer::CountResults(std::string_view text, uint64_t* largest) {
  if (!option_) return std::nullopt;
  TnlResultCount count;
  NullSink sink;
  // Counting is no analysis of its own: it reports nothing.
  TnlDiagnosticCallback diagnostic = std::exchange(diagnostic_, nullptr);
  expander_.SetCounter(&count);
  Run(text, sink);
  expander_.SetCounter(nullptr);
  diagnostic_ = std::move(diagnostic);
  if (largest) *largest = count.largest;
  if (count.overflow) return std::nullopt;
  return count.total;
}

const std::string* TnlAnalyzer::LookupAlias(std::string_view text, size_t& matched) const {
  if (!option_->expandAliases || !aliases_) return nullptr;
  return aliases_->Lookup(text, matched, /*requireSlash=*/true);
}

bool TnlAnalyzer::Run(std::string_view text, TnlOutputSink& out) {
  if (!option_) return false;
  expander_.SetSplitMode(option_->splitMode != 0);
  expander_.SetFirstNumber(option_->firstNumber);
  expander_.SetAutoRar(option_->autoRar != 0);
  expander_.SetExtraValues(&extras_);
  text_ = text;
  out_ = &out;
  expander_.Resume();
  touchedEnd_ = false;
  done_ = text.size();
  // Without a line end after it, a position near the end of a piece may start an address
  // ("ht" + "tp://") or an alias that only the next piece shows.
  constexpr size_t kLongestStart = 64;
  const size_t lastLineEnd = more_ ? text.rfind('\n') : std::string_view::npos;

  size_t p = 0;
  while (p < text.size() && !expander_.Stopped()) {
    if (more_ && (lastLineEnd == std::string_view::npos || p > lastLineEnd) &&
        text.size() - p < kLongestStart) {
      done_ = p;
      break;
    }
    const std::string_view rest = text.substr(p);
    addressStart_ = p;
    // "ttp://" and "hxxp://" are repaired to "http://", "ttps://" and "hxxps://" to "https://".
    static constexpr struct {
      std::string_view written, repaired;
    } kDefanged[] = {{"ttp://", "http://"},
                     {"hxxp://", "http://"},
                     {"ttps://", "https://"},
                     {"hxxps://", "https://"}};
    size_t defanged = 0, matched = 0;
    std::string_view repaired;
    for (const auto& d : kDefanged) {
      if (CompareWidthInsensitive(rest, d.written, d.written.size(), true) == 0) {
        defanged = BytesOfChars(rest, d.written.size());
        repaired = d.repaired;
        break;
      }
    }
    base_.Clear();
    size_t scheme = 0;
    if (defanged != 0) {
      base_.Assign(repaired);
      scheme = defanged;
    } else {
      scheme = base_.AppendScheme(rest);
    }
    if (scheme != 0) {
      if (HostAt(p + scheme)) {
        p = ParseLinks(p + scheme);
      } else {
        Report("No host after the scheme", p + scheme, true);
        p += scheme;
        continue;
      }
    } else if (IsWordStart(p) && (CompareWidthInsensitive(rest, "www.", 4, false) == 0 ||
                                  CompareWidthInsensitive(rest, "ftp.", 4, false) == 0) &&
               HostNameFollows(p)) {
      base_.Assign(CompareWidthInsensitive(rest, "www.", 4, false) == 0 ? "http://" : "ftp://");
      p = ParseLinks(p);
    } else if (const std::string* expansion = IsWordStart(p) ? LookupAlias(rest, matched)
                                                              : nullptr) {
      // "pc/a.jpg" with the alias line "http://h/pics/,pc" reads as "http://h/pics/a.jpg".
      base_.Clear();
      const size_t scheme = base_.AppendScheme(*expansion);
      base_.AppendString(std::string_view(*expansion).substr(scheme));
      p = ParseLinks(p + matched);
    } else {
      p += CharLength(text, p);
      continue;
    }
    if (touchedEnd_) {
      done_ = addressStart_;  // read again with what follows
      break;
    }
    if (option_->splitMode) break;
  }
  out_ = nullptr;
  text_ = {};
  return true;
}

}  // namespace tnl
