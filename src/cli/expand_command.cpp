// tarnel-cli expand: every address of a text, one per line, streamed to standard output.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/input_stream.h"
#include "cli/keep_limit.h"
#include "cli/line_writer.h"
#include "cli/stream_analysis.h"
#include "document/list_pipeline.h"
#include "document/url_store.h"
#include "engine/alias_table.h"
#include "engine/analyzer.h"
#include "engine/text_codec.h"

namespace tnl::cli {
namespace {

const char kUsage[] =
    "tarnel-cli expand [options] [TEXT...]\n"
    "    Analyses TEXT (arguments joined by line breaks), or standard input, and prints every\n"
    "    address produced, one per line, in order, each as soon as the line that ends it is\n"
    "    read.\n"
    "  -i, --input FILE    read the text from FILE ('-': standard input); UTF-8, CP932, or\n"
    "                      UTF-16 with a byte-order mark\n"
    "  --no-alias          do not expand aliases\n"
    "  --alias-file FILE   alias file (default: Alias.txt in the application folder, if any)\n"
    "  --no-auto-rar       no automatic .rar addition (on by default)\n"
    "  --force             forced expansion: '-' and '~' separate samples without spaces\n"
    "  --extra TEXT        extra values after each innermost bracket (';' ',' '/' or space)\n"
    "  --first-number N    first guessed number, 0 or 1 (default 1)\n"
    "  --explain           also print, on standard error, each dropped or cut address with\n"
    "                      its reason, line and column\n"
    "  --unique            print each address once (the first time it comes)\n"
    "  --shuffle           print the addresses in a random order (before --unique)\n"
    "  --filter EXTS       only addresses whose extension is listed; EXTS separated by ';',\n"
    "                      ',' or blanks, with or without a leading '.' or '*.' (\"jpg png\")\n"
    "  --exclude EXTS      only addresses with an extension that is not listed\n";

// exclude is 0 for --filter and 1 for --exclude. A second filter is refused, as is a list that
// normalizes to nothing, such as "*.".
bool SetFilter(ListTreatment& treatment, const std::string& extensions, int exclude,
               std::string& error) {
  if (treatment.filter) {
    error = "give one --filter or --exclude";
    return false;
  }
  const std::string normalized = NormalizeExtensions(extensions);
  if (normalized.empty()) {
    error = "no extension in '" + extensions + "'";
    return false;
  }
  treatment.filter.emplace().Set(normalized, exclude);
  return true;
}

// Parses the options, chooses between argument texts and an input stream, loads aliases, builds
// the output chain and streams the analysis through it.
int RunExpand(Context& context, Args& args) {
  std::vector<std::string> texts;
  std::string inputFile, extra, number, aliasFile, error;
  bool haveInput = false, haveExtra = false, haveAliasFile = false, explain = false;
  TnlAnalyzeOption option;
  // Automatic .rar addition starts on; only --no-auto-rar clears it.
  option.autoRar = 1;
  ListTreatment treatment;
  std::string extensions;
  while (!args.Done()) {
    if (args.Option("-i", "--input", inputFile)) {
      haveInput = true;
    } else if (args.Option(nullptr, "--filter", extensions)) {
      if (!SetFilter(treatment, extensions, 0, error)) return Fail("expand: " + error);
    } else if (args.Option(nullptr, "--exclude", extensions)) {
      if (!SetFilter(treatment, extensions, 1, error)) return Fail("expand: " + error);
    } else if (args.Option(nullptr, "--alias-file", aliasFile)) {
      haveAliasFile = true;
    } else if (args.Option(nullptr, "--extra", extra)) {
      haveExtra = true;
    } else if (args.Option(nullptr, "--first-number", number)) {
      const std::optional<unsigned> n = ParseFirstNumber(number, error);
      if (!n) return Fail("expand: " + error);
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
      return Fail("expand: unknown option '" + args.Peek() + "' (see tarnel-cli expand --help)");
    } else {
      texts.push_back(args.Next());
    }
  }
  if (haveInput && !texts.empty()) return Fail("expand: give TEXT or --input FILE, not both");

  InputStream input;
  // Only opened when no text was given; without --input, nullopt selects standard input.
  if (texts.empty() && !input.Open(haveInput ? std::optional(inputFile) : std::nullopt, error)) {
    return Fail("expand: " + error);
  }
  TnlAliasTable aliases;
  if (option.expandAliases) {
    if (haveAliasFile) {
      std::string text;
      // An explicit alias file that cannot be read is fatal, while problems with the default file
      // are only reported by LoadDefaultAliases.
      if (!ReadTextFile(aliasFile, text, &error)) {
        return Fail("expand: cannot read " + aliasFile + ": " + error);
      }
      aliases.LoadAliases(aliasFile);  // an empty file defines no alias
    } else {
      LoadDefaultAliases(context.AppFolderToRead(), aliases);
    }
  }

  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.SetAliasTable(&aliases);
  if (haveExtra) analyzer.SetExtraValues(extra);
  LineWriter writer(STDOUT_FILENO);
  SinkPipelineOut pipelineOut(writer);
  TnlUrlStore store;
  std::optional<ListPipeline> treated;
  // The pipeline exists only when a treatment is asked for, and it gets the store only for
  // --unique.
  if (treatment.unique || treatment.shuffle || treatment.filter) {
    // The size can be counted only for argument texts; standard input is streamed, so its size is
    // unknown in advance.
    if (treatment.unique && !texts.empty()) {
      // The results of one address are as a rule all different, so the store can start at the
      // size of the largest: counting is arithmetic, far cheaper than growing the store there.
      std::string text;
      for (const std::string& t : texts) text += t + '\n';
      uint64_t largest = 0;
      analyzer.CountResults(text, &largest);
      treatment.expectedUnique = largest;
    }
    treated.emplace(treatment, pipelineOut, treatment.unique ? &store : nullptr);
  }
  // What --unique and --shuffle keep is limited; plain output streams through.
  KeepLimit limit(treated ? static_cast<TnlOutputSink&>(*treated) : writer,
                  [&] { return store.CountLive() + (treated ? treated->HeldCount() : 0); });
  // With --unique or --shuffle, output goes through limit, then treated, then pipelineOut, then
  // writer. With --filter alone, treated receives it directly; otherwise writer does. KeepLimit
  // counts what is kept as live store entries plus held items.
  TnlOutputSink& sink = treatment.unique || treatment.shuffle ? static_cast<TnlOutputSink&>(limit)
                        : treated                             ? static_cast<TnlOutputSink&>(*treated)
                                                              : writer;
  // Explanations may come by the hundred thousand: a system call each would cost more than the
  // analysis. They are flushed with the output, whenever the input waits, and at the end.
  static char explanations[1 << 16];
  // The buffer is static, so it stays valid for as long as stderr may use it, after this function
  // returns too.
  if (explain) std::setvbuf(stderr, explanations, _IOFBF, sizeof explanations);
  StreamAnalysis analysis(analyzer, sink, explain);
  if (!texts.empty()) {
    // Texts are joined by a line break between them, not after the last; Finish ends the last
    // line.
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) analysis.Feed("\n");
      analysis.Feed(texts[i]);
    }
    analysis.Finish();
  } else if (!analysis.Run(input,
                           [&writer, &treated] {
                             if (treated) treated->Settle();
                             writer.Flush();
                             std::fflush(stderr);
                           },
                           error)) {
    // Output produced before the error is still written.
    writer.Flush();
    return Fail("expand: " + error);
  }
  if (!limit.Error().empty()) {
    writer.Flush();
    return Fail("expand: " + limit.Error());
  }
  // Emits what the pipeline still holds, such as shuffled items, before the final flush.
  if (treated) treated->Finish();
  // A failed final flush exits with kExitOutput rather than kExitUsage.
  if (!writer.Flush()) {
    return Fail("cannot write standard output: " + Reason(writer.Error()), kExitOutput);
  }
  return 0;
}

}  // namespace

extern const Command kExpandCommand = {"expand", kUsage, RunExpand};

}  // namespace tnl::cli
