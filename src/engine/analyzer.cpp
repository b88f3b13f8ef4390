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

  size_t p = 0;
  while (p < text.size() && !expander_.Stopped()) {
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
    if (option_->splitMode) break;
  }
  out_ = nullptr;
  text_ = {};
  return true;
}

}  // namespace tnl
