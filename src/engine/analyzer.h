// TnlAnalyzer: finds the addresses in a text, repairs their schemes and expands them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
  bool cut = false;         // the address was kept, shorter than the text around it suggests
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
  // Streaming: text is the start of a longer text, the rest to come (unless last). Analyses
  // every address that what follows cannot change and answers how many bytes of text are done
  // with; the caller keeps the rest and gives it again, followed by the next piece. An address
  // that reaches the end of text is held back (a pair's second sample may be on the next line);
  // what it delivered before that is not delivered again. Give whole lines where possible: near
  // the end of a piece without a line end an address start may be held back too.
  size_t AnalyzePiece(std::string_view text, TnlOutputSink& out, bool last);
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
  // The parser's flags for one address.
  struct ParseState {
    bool hyphen = false;   // a separator outside brackets was read: the second sample follows
    bool white = false;    // the last token was white space
    bool list = false;     // a comma outside brackets was read: later text is a list item
    bool bracket = false;  // inside a bracket
    bool range = false;    // a range separator was read in the current or last bracket
    bool stop = false;     // the address is finished
    int previous = 0;      // kind of the previous token
  };
  struct Token;

  struct Piece;

  bool Run(std::string_view text, TnlOutputSink& out);
  // Called as each address begins: the counts of what a held-back address delivered apply to
  // the first address of a piece only.
  void BeginAddress();
  // Called where the parse looks at the end of a text that more text follows: the address in
  // hand delivers and reports nothing more, and is read again with what follows.
  void TouchEnd() const;
  // The expansion of an alias (followed by '/') at the start of text, if aliases are in use.
  const std::string* LookupAlias(std::string_view text, size_t& matched) const;
  // Parses one address from position; the base address already holds its scheme. Returns where
  // scanning resumes.
  size_t ParseLinks(size_t position);
  // Whether an address that was just given its scheme has a host at position.
  bool HostAt(size_t position) const;
  // Whether a word starts at position: www., ftp. and aliases count only there.
  bool IsWordStart(size_t position) const;
  // Whether "www." or "ftp." at position is followed by a host that holds a further dot or
  // is followed by '/'.
  bool HostNameFollows(size_t position) const;
  void PushBuffer(const ParseState& st);
  Token Classify(size_t position) const;
  bool Matches(size_t position, std::string_view word, bool ignoreCase) const;
  bool SchemeAt(size_t position) const;
  size_t SkipWhite(size_t position, bool lineEnds) const;
  bool WhiteEndsAddress(const ParseState& st, size_t position) const;
  void AppendAddressChar(ParseState& st, char ch);
  size_t Separator(ParseState& st, size_t start, size_t position);
  bool EndsAddressAt(const ParseState& st, size_t position) const;
  std::pair<size_t, bool> TrailingPunctuation(const ParseState& st, size_t position) const;
  static void DropTrailingPunctuation(TnlUrlBuffer& buffer);
  bool BracketIsMarkup(size_t position) const;
  bool CommaStartsItem(size_t position) const;
  const TnlUrlBuffer& Receiving(const ParseState& st) const;
  bool InQuery(const ParseState& st) const;
  bool InHost(const ParseState& st) const;
  bool FollowsSlash(const ParseState& st) const;
  bool PairHolds() const;
  void ReportBeyondLimits(std::string_view first, std::string_view last, size_t position) const;
  size_t Unpair(ParseState& st);
  void FinishItem(ParseState& st, size_t position, bool push, size_t itemEnd);
  void FinishListItem(size_t itemEnd);
  void ExpandTemplate(const std::string& tmpl, size_t itemStart, size_t itemEnd);
  void EndAddress(ParseState& st, size_t position, std::string_view reason, bool cut = false);
  size_t Drop(ParseState& st, size_t position, std::string_view reason);
  void Report(std::string_view reason, size_t position, bool dropped, bool cut = false) const;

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
  // Where the separator of the pair being read stands, and the parse as it was before it.
  struct PairSnapshot {
    size_t separator = 0;  // the separator token
    size_t resume = 0;     // just after it and the white space that follows
    bool glued = false;    // a forced '-' or '~' inside a word
    TnlUrlBuffer base, pending;
    TnlStringList targets, ranges;
    char rangeChar = 0;
    ParseState state;
  };
  std::optional<PairSnapshot> pair_;
  size_t plainHyphenAt_ = static_cast<size_t>(-1);  // a forced hyphen that made no pair

  // Streaming (AnalyzePiece).
  Piece* piece_ = nullptr;     // during AnalyzePiece
  bool more_ = false;          // more text follows the text in hand
  // The address in hand looked at the end of the text (TouchEnd): it is held back.
  mutable bool touchedEnd_ = false;
  size_t done_ = 0;            // bytes of the text in hand that are done with
  mutable size_t heldDelivered_ = 0;  // results the held-back address delivered already
  mutable size_t heldReported_ = 0;   // diagnostics it reported already
  mutable size_t reported_ = 0;      // diagnostics of the address in hand
  mutable size_t skipReports_ = 0;   // of those, how many were reported before
  // Comma lists: where the address text and the current item begin, the scheme or alias
  // expansion before it, and the previous item as written.
  size_t bodyStart_ = 0, itemStart_ = 0;
  std::string prefix_, previous_;
  // While a list item's template is expanded: the item (start, end) that reports point at.
  std::optional<std::pair<size_t, size_t>> reportItem_;
};

}  // namespace tnl
