// tarnel-cli split: the four parts of the first address of a text, as the manual-expansion tab
// fills its fields from them.
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "engine/analyzer.h"

namespace tnl::cli {

int RunSplit(Context& context, Args& args) {
  (void)context;
  TnlAnalyzeOption option;
  std::string number, text;
  bool haveText = false;
  while (!args.Done()) {
    if (args.Option(nullptr, "--first-number", number)) {
      const std::optional<unsigned> n = ParseUnsigned(number);
      if (!n) return Fail("split: --first-number needs a number, not '" + number + "'");
      option.firstNumber = *n;
    } else if (!args.Error().empty()) {
      return Fail("split: " + args.Error());
    } else {
      args.Flag(nullptr, nullptr);  // takes a "--" that ends the options
      if (args.Done()) break;
      if (args.NextIsOption()) {
        return Fail("split: unknown option '" + args.Peek() + "' (see tarnel-cli --help)");
      }
      if (haveText) return Fail("split: give one TEXT (quote it when it holds spaces)");
      text = args.Next();
      haveText = true;
    }
  }
  if (!haveText) return Fail("split: TEXT is missing (see tarnel-cli --help)");

  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.ExtractAndSplit(text);
  std::string line;
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) line += '\t';
    if (const std::string* part = analyzer.GetAt(i)) line += *part;
  }
  line += '\n';
  if (std::fputs(line.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "tarnel-cli: cannot write standard output\n");
    return 1;
  }
  return 0;
}

}  // namespace tnl::cli
