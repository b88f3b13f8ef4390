// tarnel-cli expand: every address of a text, one per line, streamed to standard output.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "document/list_pipeline.h"
#include "engine/alias_table.h"
#include "engine/analyzer.h"
#include "engine/half_width.h"
#include "engine/text_codec.h"

namespace tnl::cli {
namespace {

// Writes each address and a line end through one large buffer, so that millions of addresses
// cost neither memory nor a system call each. Nothing more can be delivered once standard output
// fails, and an expansion may have billions of addresses to go: Put then asks to stop.
class StdoutSink : public TnlOutputSink {
 public:
  bool Put(std::string_view text) override {
    if (error_) return false;
    if (text.size() + 1 > sizeof buffer_ - used_) {
      if (!Flush()) return false;
      if (text.size() + 1 > sizeof buffer_) return Write(text.data(), text.size()) && Write("\n", 1);
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    buffer_[used_++] = '\n';
    return true;
  }

  bool Flush() {
    const bool written = Write(buffer_, used_);
    used_ = 0;
    return written;
  }

  // The system's reason for the first failed write; 0 while all went out.
  int Error() const { return error_; }

 private:
  bool Write(const char* data, size_t size) {
    while (size > 0 && !error_) {
      const ssize_t n = ::write(STDOUT_FILENO, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = n < 0 ? errno : EIO;
        break;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return !error_;
  }

  char buffer_[1 << 16];
  size_t used_ = 0;
  int error_ = 0;
};

// Line and column (both from 1, the column in characters) of a byte offset.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  size_t column = 1;
  for (size_t i = lineStart; i < offset && i < text.size(); i += CharLength(text, i)) ++column;
  return {line, column};
}

// The text of a dropped address on one line: line ends and tabs shown as spaces, trimmed.
std::string Excerpt(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

int RunExpand(Context& context, Args& args) {
  std::vector<std::string> texts;
  std::string inputFile, extra, number, aliasFile;
  bool haveInput = false, haveExtra = false, haveAliasFile = false, explain = false;
  TnlAnalyzeOption option;
  option.autoRar = 1;
  ListTreatment treatment;
  std::string extensions;
  while (!args.Done()) {
    if (args.Option("-i", "--input", inputFile)) {
      haveInput = true;
    } else if (args.Option(nullptr, "--filter", extensions)) {
      if (treatment.filter) return Fail("expand: give one --filter or --exclude");
      treatment.filter.emplace().Set(extensions, 0);
    } else if (args.Option(nullptr, "--exclude", extensions)) {
      if (treatment.filter) return Fail("expand: give one --filter or --exclude");
      treatment.filter.emplace().Set(extensions, 1);
    } else if (args.Option(nullptr, "--alias-file", aliasFile)) {
      haveAliasFile = true;
    } else if (args.Option(nullptr, "--extra", extra)) {
      haveExtra = true;
    } else if (args.Option(nullptr, "--first-number", number)) {
      const std::optional<unsigned> n = ParseUnsigned(number);
      if (!n) return Fail("expand: --first-number needs a number, not '" + number + "'");
      option.firstNumber = *n;
    } else if (!args.Error().empty()) {
      return Fail("expand: " + args.Error());
    } else if (args.Flag(nullptr, "--no-alias")) {
      option.DisableAliases();
    } else if (args.Flag(nullptr, "--no-auto-rar")) {
      option.autoRar = 0;
    } else if (args.Flag(nullptr, "--force")) {
      option.forceExpand = 1;
    } else if (args.Flag(nullptr, "--explain")) {
      explain = true;
    } else if (args.Flag(nullptr, "--unique")) {
      treatment.unique = true;
    } else if (args.Flag(nullptr, "--shuffle")) {
      treatment.shuffle = true;
    } else if (args.Done()) {
      break;  // a lone "--"
    } else if (args.NextIsOption()) {
      return Fail("expand: unknown option '" + args.Peek() + "' (see tarnel-cli --help)");
    } else {
      texts.push_back(args.Next());
    }
  }
  if (haveInput && !texts.empty()) return Fail("expand: give TEXT or --input FILE, not both");

  std::string text;
  if (haveInput) {
    if (!ReadTextFile(inputFile, text)) return Fail("expand: cannot read " + inputFile);
  } else if (!texts.empty()) {
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) text += '\n';
      text += texts[i];
    }
  } else {
    std::string bytes;
    if (!ReadStandardInput(bytes)) {
      return Fail(std::string("expand: cannot read standard input: ") + std::strerror(errno));
    }
    text = DecodeFileText(bytes);
  }

  TnlAliasTable aliases;
  if (option.expandAliases) {
    if (haveAliasFile) {
      std::string bytes;
      if (!ReadFileBytes(aliasFile, bytes)) return Fail("expand: cannot read " + aliasFile);
      aliases.LoadAliases(aliasFile);  // an empty file defines no alias
    } else if (const std::string folder = context.AppFolder(); !folder.empty()) {
      aliases.LoadAliases(folder + "/Alias.txt");  // a missing default file defines none
    }
  }

  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.SetAliasTable(&aliases);
  if (haveExtra) analyzer.SetExtraValues(extra);
  if (explain) {
    analyzer.SetDiagnostic([&text](const TnlDiagnostic& d) {
      if (!d.dropped && !d.cut) return;
      const auto [line, column] = LineAndColumn(text, d.start);
      const size_t end = d.position > d.start ? d.position : d.start;
      std::fprintf(stderr, "tarnel-cli: line %zu, column %zu: %.*s: %s\n", line, column,
                   static_cast<int>(d.reason.size()), d.reason.data(),
                   Excerpt(std::string_view(text).substr(d.start, end - d.start)).c_str());
    });
  }
  StdoutSink sink;
  // Counting reads the whole text once more: worth it for a short text, where a template is
  // what makes a long run, not for a long list of addresses.
  constexpr size_t kMostCountedText = 64 << 10;
  if (treatment.unique && text.size() <= kMostCountedText) {
    // The results of one address are as a rule all different, so the store can start at the
    // size of the largest: counting is arithmetic, far cheaper than growing the store there.
    uint64_t largest = 0;
    analyzer.CountResults(text, &largest);
    treatment.expectedUnique = largest;
  }
  if (treatment.unique || treatment.shuffle || treatment.filter) {
    SinkPipelineOut out(sink);
    ListPipeline pipeline(treatment, out);
    analyzer.Analyze(text, pipeline);
    pipeline.Finish();
  } else {
    analyzer.Analyze(text, sink);
  }
  if (!sink.Flush()) {
    return Fail(std::string("cannot write standard output: ") + std::strerror(sink.Error()),
                kExitOutput);
  }
  return 0;
}

}  // namespace tnl::cli
