// Arbitrary text through the analyzer. The first byte chooses the options. Checks that nothing
// crashes, that no address is empty, ends in sentence punctuation or holds white space or a
// control character, that the diagnostic positions lie inside the text and that counting
// beforehand agrees with what is produced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/alias_table.h"
#include "engine/analyzer.h"

namespace {

// Sentence punctuation, plain and full-width, that no address ends with.
bool EndsInPunctuation(std::string_view text) {
  if (text.empty()) return false;
  if (std::string_view(".,:;!?").find(text.back()) != std::string_view::npos) return true;
  for (std::string_view wide : {"．", "，", "：", "；", "！", "？"}) {
    if (text.ends_with(wide)) return true;
  }
  return false;
}

// White space or a control character: ASCII ones, C1 controls, no-break and ideographic space.
bool HoldsBlankOrControl(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c == 0x7F) return true;
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == 0xC2 && next >= 0x80 && next <= 0xA0) return true;
  }
  return text.find("\u3000") != std::string_view::npos;
}

class CheckingSink : public tnl::TnlOutputSink {
 public:
  explicit CheckingSink(bool partsAllowed) : partsAllowed_(partsAllowed) {}
  bool Put(std::string_view text) override {
    if (!partsAllowed_ && (text.empty() || EndsInPunctuation(text) || HoldsBlankOrControl(text))) {
      std::abort();
    }
    ++count;
    return true;
  }
  bool PutNull() override {
    if (!partsAllowed_) std::abort();
    ++count;
    return true;
  }
  uint64_t count = 0;

 private:
  bool partsAllowed_;
};

const tnl::TnlAliasTable& Aliases() {
  static const tnl::TnlAliasTable table = [] {
    tnl::TnlStringArray lines;
    lines.Add("http://h/pics/,pc,p");
    lines.Add("ftp://f/,公開");
    lines.Add("h/noscheme/,ns");
    tnl::TnlAliasTable t;
    t.BuildFromLines(lines);
    return t;
  }();
  return table;
}

// Expansions beyond this are only counted.
constexpr uint64_t kMaxMade = 100000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  tnl::TnlAnalyzeOption option;
  option.autoRar = flags & 1;
  option.forceExpand = (flags >> 1) & 1;
  option.splitMode = (flags >> 2) & 1;
  option.firstNumber = (flags & 8) ? 0 : 1;
  tnl::TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  if (flags & 16) analyzer.SetExtraValues("x;y/z");
  if (flags & 64) analyzer.SetAliasTable(&Aliases());
  analyzer.SetDiagnostic([&](const tnl::TnlDiagnostic& d) {
    if (d.position > text.size() || d.start > d.position || d.reason.empty()) std::abort();
  });

  const std::optional<uint64_t> count = analyzer.CountResults(text);
  if (!count) return 0;
  if (*count <= kMaxMade) {
    CheckingSink sink(option.splitMode != 0);
    analyzer.Analyze(text, sink);
    if (sink.count != *count) std::abort();
  }
  if (flags & 32) {
    analyzer.ExtractAndSplit(text);
    if (analyzer.Count() != 0 && analyzer.Count() != 4) std::abort();
  }
  return 0;
}
