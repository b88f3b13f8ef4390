// tarnel-cli split: the four parts of the first address of a text, as the manual-expansion tab
// fills its fields from them.
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "engine/analyzer.h"

namespace tnl::cli {
namespace {

const char kUsage[] =
    "tarnel-cli split [--first-number N] TEXT\n"
    "    Prints the four split parts of the first address (common part before, first value,\n"
    "    last value, common part after), separated by tabs, then a line end. N, the first\n"
    "    guessed number, is 0 or 1 (default 1).\n";

// Takes --first-number anywhere among the arguments and exactly one TEXT; a later --first-number
// replaces an earlier one.
int RunSplit(Context& context, Args& args) {
  (void)context;
  std::string error;
  TnlAnalyzeOption option;
  std::string number, text;
  bool haveText = false;
  while (!args.Done()) {
    if (args.Option(nullptr, "--first-number", number)) {
      const std::optional<unsigned> n = ParseFirstNumber(number, error);
      if (!n) return Fail("split: " + error);
      option.firstNumber = *n;
    } else if (!args.Error().empty()) {
      return Fail("split: " + args.Error());
    } else {
      // After a "--", a TEXT that begins with a dash can still be given.
      args.Flag(nullptr, nullptr);  // takes a "--" that ends the options
      if (args.Done()) break;
      if (args.NextIsOption()) {
        return Fail("split: unknown option '" + args.Peek() + "' (see tarnel-cli split --help)");
      }
      // A second TEXT is refused rather than joined to the first.
      if (haveText) return Fail("split: give one TEXT (quote it when it holds spaces)");
      text = args.Next();
      haveText = true;
    }
  }
  if (!haveText) return Fail("split: TEXT is missing (see tarnel-cli split --help)");

  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.ExtractAndSplit(text);
  std::string line;
  // A part that GetAt does not give leaves its field empty, so the line always has exactly three
  // tabs; for example, parts a, 1, 9 and b print as a, tab, 1, tab, 9, tab, b.
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) line += '\t';
    if (const std::string* part = analyzer.GetAt(i)) line += *part;
  }
  line += '\n';
  // The status of the write becomes the command's exit status.
  return WriteStandardOutput(line);
}

}  // namespace

extern const Command kSplitCommand = {"split", kUsage, RunSplit};

}  // namespace tnl::cli
