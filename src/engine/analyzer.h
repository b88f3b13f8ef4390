// TnlAnalyzer: finds the addresses in a text, repairs their schemes and expands them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/alias_table.h"
#include "engine/analyze_option.h"
#include "engine/expand_main.h"
#include "engine/output_sink.h"
#include "engine/string_array.h"
#include "engine/tokenizer.h"
#include "engine/url_buffer.h"

namespace tnl {

// Why an address stopped where it did. Nothing depends on it; it serves diagnosis.
struct TnlDiagnostic {
  std::string_view reason;  // e.g. "An illegal bracket"
  size_t position = 0;      // byte offset in the text where it happened
  size_t start = 0;         // byte offset where the address began
  bool dropped = false;     // the address (or comma-list item) produced nothing
};
using TnlDiagnosticCallback = std::function<void(const TnlDiagnostic&)>;

class TnlAnalyzer {
 public:
  // The caller's option record; it must outlive the calls. Without one every call fails.
  void SetOption(TnlAnalyzeOption* option) { option_ = option; }
  // Aliases looked up where no address starts, while the option's expandAliases is on. The
  // table belongs to the caller and must not be rebuilt during a call; null: no aliases.
  void SetAliasTable(const TnlAliasTable* table) { aliases_ = table; }
  // Extra values added after the values of the innermost bracket, separated by ';', ',', '/',
  // space, tab or line ends.
  void SetExtraValues(std::string_view text);
  void SetDiagnostic(TnlDiagnosticCallback callback) { diagnostic_ = std::move(callback); }

  // Every address of text, in text order, into the output array (emptied first). False when no
  // option record is set.
  bool Analyze(std::string_view text);
  // The same, streamed into out; ends early when out asks to stop (see Stopped).
  bool Analyze(std::string_view text, TnlOutputSink& out);
  // True when the last analysis ended because its sink asked to stop.
  bool Stopped() const { return expander_.Stopped(); }
  // The four split parts (common1, first, last, common2) of the first address. Sets the option
  // record's expandAliases = 0, autoRar = 1 and splitMode = 1.
  bool ExtractAndSplit(std::string_view text);
  // How many addresses Analyze would produce, without producing them; nullopt when no option
  // record is set or the number exceeds 64 bits. largest, when given, receives the most results
  // of any one address (also on overflow, when it fits).
  std::optional<uint64_t> CountResults(std::string_view text, uint64_t* largest = nullptr);

  const TnlStringArray& Output() const { return output_; }
  size_t Count() const { return output_.Count(); }
  const std::string* GetAt(size_t i) const { return output_.GetAt(i); }

 private:
  struct ParseState;
  struct Token;

  bool Run(std::string_view text, TnlOutputSink& out);
  // The expansion of an alias (followed by '/') at the start of text, if aliases are in use.
  const std::string* LookupAlias(std::string_view text, size_t& matched) const;
  // Parses one address from position; the base address already holds its scheme. Returns where
  // scanning resumes.
  size_t ParseLinks(size_t position);
  void PushBuffer(const ParseState& st);
  Token Classify(size_t position) const;
  bool Matches(size_t position, std::string_view word, bool ignoreCase) const;
  bool SchemeAt(size_t position) const;
  size_t SkipWhite(size_t position, bool lineEnds) const;
  bool WhiteEndsAddress(const ParseState& st, size_t position) const;
  void AppendAddressChar(ParseState& st, char ch);
  size_t Separator(ParseState& st, size_t position);
  void FinishItem(ParseState& st, size_t position, bool push);
  void EndAddress(ParseState& st, size_t position, std::string_view reason);
  size_t Drop(ParseState& st, size_t position, std::string_view reason);
  void Report(std::string_view reason, size_t position, bool dropped) const;

  TnlExpandMain expander_;
  TnlAnalyzeOption* option_ = nullptr;
  const TnlAliasTable* aliases_ = nullptr;
  TnlTokenizer extras_{";,/ \t\r\n"};
  TnlUrlBuffer base_;     // the literal part of the address being parsed
  TnlUrlBuffer pending_;  // text read after a bracket, hyphen, comma or white space
  TnlStringArray output_;
  TnlDiagnosticCallback diagnostic_;

  // During one run.
  std::string_view text_;
  TnlOutputSink* out_ = nullptr;
  size_t addressStart_ = 0;
};

}  // namespace tnl
