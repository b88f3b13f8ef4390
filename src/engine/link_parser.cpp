// The link parser: reads one address token by token into literal pieces and bracket ranges and
// hands them to the expander.
#include "engine/analyzer.h"
#include "engine/ascii.h"
#include "engine/half_width.h"
#include "engine/range_values.h"
#include "engine/split.h"

#include <algorithm>
#include <vector>

namespace tnl {
namespace {

enum class Kind {
  kNone,
  kWhite,       // ' ', TAB, U+3000 (a run of them is one token)
  kOpen,        // '[' U+FF3B
  kClose,       // ']' U+FF3D
  kAmpersand,   // '&' U+FF06
  kEndMarker,   // "(*)"
  kHyphen,      // '-' '~'
  kWideHyphen,  // U+FF5E U+301C U+FF0D U+2212 "から"
  kTo,          // "to" as a whole word
  kUpTo,        // "up to" as a whole word
  kComma,       // ','
  kScheme,      // any scheme prefix
  kAddress,     // an ASCII address character
  kEnd,         // end of text, NUL or a delimiter
  kWide,        // a non-ASCII character
};

// The characters that end an address.
constexpr std::string_view kDelimiters{" \t\r\n;|#&`\"'\\,()[]<>", 19};

bool IsDelimiter(char c) { return c == '\0' || kDelimiters.find(c) != std::string_view::npos; }

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Letters of scripts other than Japanese that continue an address ("café"): Latin with
// diacritics, Greek, Cyrillic. Kanji, kana and full-width signs without a plain form end it.
bool IsOtherScriptLetter(char32_t c) {
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) || (c >= 0x400 && c <= 0x52F) ||
         (c >= 0x1E00 && c <= 0x1EFF);
}

bool IsAsciiAlnum(char c) { return IsAsciiDigit(c) || IsAsciiLetter(c); }

// HTML character references that stand for characters ending an address.
constexpr std::string_view kEndingEntities[] = {"&quot;", "&#34;", "&#39;", "&apos;", "&lt;",
                                                 "&gt;"};

// Diagnostic texts.
constexpr std::string_view kHyphenTwice = "Hyphen has already appeared";
constexpr std::string_view kRangeCharTwice = "Range char has already appeared";
constexpr std::string_view kIllegalBracket = "An illegal bracket";
constexpr std::string_view kIllegalCloseBracket = "An illegal close-bracket";
constexpr std::string_view kIllegalComma = "An illegal comma before close-bracket";
constexpr std::string_view kIllegalCharacter = "An illegal character.";
constexpr std::string_view kProtocol = "Protocol-string";
constexpr std::string_view kSplitMode = "Split-mode.";
constexpr std::string_view kNotAPair = "Not a pair of samples; the first address stands alone";
constexpr std::string_view kPunctuation = "Sentence punctuation left out";
constexpr std::string_view kUnmatchedClose = "A close-bracket that opens no range ends the address";
constexpr std::string_view kMarkup = "A bracket that holds no range ends the address";
constexpr std::string_view kCommaEnds = "A comma before words ends the address";
constexpr std::string_view kBeyondLimits =
    "A value beyond the range limits: the range gives only its two ends";
constexpr std::string_view kEndingCharacter = "A character that cannot be in an address ends it";

std::string_view StatusText(int status) {
  switch (status) {
    case TNL_EXPAND_TOO_MANY_RANGEPART:
      return "Too many range parts";
    case TNL_EXPAND_TOO_FEW_RANGEPART:
      return "Too few range parts";
    case TNL_EXPAND_NORANGECHAR:
      return "No range character";
    default:
      return "Nothing to expand";
  }
}

}  // namespace

struct TnlAnalyzer::Token {
  Kind kind = Kind::kNone;
  size_t length = 0;    // bytes
  char folded = 0;      // kWide: the ASCII equivalent, 0 when there is none
  bool letter = false;  // kWide: a letter of another script that belongs to the address
};

bool TnlAnalyzer::Matches(size_t position, std::string_view word, bool ignoreCase) const {
  return CompareWidthInsensitive(text_.substr(position), word, word.size(), ignoreCase) == 0;
}

bool TnlAnalyzer::SchemeAt(size_t position) const {
  if (position >= text_.size()) return false;
  const Utf8Char c = CharAt(text_, position);
  char first = c.code < 0x80 ? static_cast<char>(c.code) : c.valid ? ToHalfWidth(c.code) : '\0';
  if (first >= 'A' && first <= 'Z') first = static_cast<char>(first - 'A' + 'a');
  if (first == '\0' || std::string_view("hftrme").find(first) == std::string_view::npos) {
    return false;
  }
  for (std::string_view scheme : kSchemePrefixes) {
    if (Matches(position, scheme, true)) return true;
  }
  return false;
}

size_t TnlAnalyzer::SkipWhite(size_t position, bool lineEnds) const {
  while (position < text_.size()) {
    const Utf8Char c = CharAt(text_, position);
    if (!(c.valid && (IsBlank(c.code) || (lineEnds && (c.code == '\r' || c.code == '\n'))))) {
      break;
    }
    position += c.length;
  }
  // Past a line end, what comes next may be the rest of the address (a second sample, a list
  // item).
  if (lineEnds && position >= text_.size()) TouchEnd();
  return position;
}

TnlAnalyzer::Token TnlAnalyzer::Classify(size_t position) const {
  if (position >= text_.size()) {
    TouchEnd();  // a look ahead that needs what follows
    return {Kind::kEnd, 0};
  }
  const Utf8Char c = CharAt(text_, position);
  const char32_t code = c.valid ? c.code : 0xFFFD;
  const size_t len = c.length;
  if (IsBlank(code)) return {Kind::kWhite, len};
  if (code == '[' || code == 0xFF3B) return {Kind::kOpen, len};
  if (code == ']' || code == 0xFF3D) return {Kind::kClose, len};
  if (code == '&' || code == 0xFF06) return {Kind::kAmpersand, len};
  if ((code == '(' || code == 0xFF08) && Matches(position, "(*)", false)) {
    return {Kind::kEndMarker, BytesOfChars(text_.substr(position), 3)};
  }
  if (code == '-' || code == '~') return {Kind::kHyphen, 1};
  if (code == 0xFF5E || code == 0x301C || code == 0xFF0D || code == 0x2212) {
    return {Kind::kWideHyphen, len};
  }
  if (text_.substr(position).starts_with("から")) return {Kind::kWideHyphen, 6};
  // "to" and "up to" only as whole words: "tomorrow" is no separator.
  auto wordThenWhite = [&](std::string_view word) {
    if (!Matches(position, word, true)) return false;
    const size_t after = position + word.size();
    if (after >= text_.size()) return false;
    const Utf8Char next = CharAt(text_, after);
    return next.valid && (IsBlank(next.code) || next.code == '\r' || next.code == '\n');
  };
  if ((code == 't' || code == 'T') && wordThenWhite("to")) return {Kind::kTo, 2};
  if ((code == 'u' || code == 'U') && wordThenWhite("up to")) return {Kind::kUpTo, 5};
  if (code == ',') return {Kind::kComma, 1};
  if (SchemeAt(position)) return {Kind::kScheme, 0};
  if (code < 0x80) {
    // Control characters cannot be in an address.
    const bool ends = IsDelimiter(static_cast<char>(code)) || code < 0x20 || code == 0x7F;
    return {ends ? Kind::kEnd : Kind::kAddress, 1};
  }
  const char folded = c.valid ? ToHalfWidth(c.code) : 0;
  return {Kind::kWide, len, IsDelimiter(folded) ? '\0' : folded,
          c.valid && folded == 0 && IsOtherScriptLetter(c.code)};
}

void TnlAnalyzer::Report(std::string_view reason, size_t position, bool dropped,
                         bool cut) const {
  if (touchedEnd_ || reported_++ < skipReports_) return;  // reported in another piece
  if (!diagnostic_) return;
  // Inside a comma-list item's template the item itself is where it happened.
  if (reportItem_) {
    diagnostic_({reason, reportItem_->second, reportItem_->first, dropped, cut});
  } else {
    diagnostic_({reason, position, addressStart_, dropped, cut});
  }
}

void TnlAnalyzer::PushBuffer(const ParseState& st) {
  const bool force = option_->forceExpand != 0;
  if (!st.list && !st.bracket && !st.range && !st.white && (!st.hyphen || force)) {
    expander_.TargetList().Append(base_.Text());
  } else if (!st.list || st.bracket || st.range || st.hyphen) {
    if (!st.bracket) {
      expander_.TargetList().Append(pending_.Text());
    } else {
      expander_.RangeList().Append(pending_.Text());
      pending_.Clear();
    }
  } else {
    // A comma-list item replaces the trailing segments of the previous address.
    base_.Merge(pending_);
    expander_.TargetList().Append(base_.Text());
    pending_.Clear();
  }
  if (st.range) pending_.Clear();
}

void TnlAnalyzer::AppendAddressChar(ParseState& st, char ch) {
  if (!st.hyphen && !st.list && !st.bracket && !st.white && !st.range) {
    base_.AppendChar(ch);
  } else {
    pending_.AppendChar(ch);
  }
  st.white = false;
}

// The steps shared by every hyphen-like separator; start is the separator token, position is
// just after it.
size_t TnlAnalyzer::Separator(ParseState& st, size_t start, size_t position) {
  if (!st.bracket && !st.hyphen) {
    // Whether the two samples make a pair is known only once the second has been read.
    pair_ = PairSnapshot{start, SkipWhite(position, true),
                         !st.white && Classify(start).kind == Kind::kHyphen,
                         base_, pending_, expander_.TargetList(), expander_.RangeList(),
                         expander_.RangeChar(), st};
  }
  expander_.SetRangeChar('-');
  if (!st.white) PushBuffer(st);
  position = SkipWhite(position, true);  // the second sample may stand on the next line
  if (!st.bracket) {
    if (st.hyphen) {
      Drop(st, position, kHyphenTwice);
    } else {
      st.hyphen = true;
      st.white = false;
    }
  } else if (st.range) {
    Drop(st, position, kRangeCharTwice);
  } else {
    st.range = true;
  }
  return position;
}

bool TnlAnalyzer::PairHolds() const {
  return pair_ && pair_->targets.Count() + (pair_->state.white ? 0 : 1) == 1 &&
         pair_->ranges.Count() == 0 && LooksLikeSequence(base_.Text(), pending_.Text());
}

void TnlAnalyzer::ReportBeyondLimits(std::string_view first, std::string_view last,
                                     size_t position) const {
  TnlRangeValues values;
  bool beyond = false;
  ExpandRange(values, first, last, &beyond);
  if (beyond) Report(kBeyondLimits, position, false, true);
}

// Two samples that make no sequence: the first address stands alone, and the text after the
// separator is read afresh. A forced hyphen inside a word is then an ordinary character.
size_t TnlAnalyzer::Unpair(ParseState& st) {
  PairSnapshot snap = std::move(*pair_);
  pair_.reset();
  st = snap.state;
  base_ = std::move(snap.base);
  pending_ = std::move(snap.pending);
  expander_.TargetList() = std::move(snap.targets);
  expander_.RangeList() = std::move(snap.ranges);
  expander_.SetRangeChar(snap.rangeChar);
  if (snap.glued) {
    plainHyphenAt_ = snap.separator;
    return snap.separator;
  }
  if (!st.white) DropTrailingPunctuation(&Receiving(st) == &base_ ? base_ : pending_);
  st.stop = true;
  Report(option_->splitMode ? kSplitMode : kNotAPair, snap.separator, false,
         !option_->splitMode);
  FinishItem(st, snap.separator, !st.white, snap.separator);
  if (!option_->splitMode) pending_.Clear();
  return snap.resume;
}

// Pushes the last piece and expands what the address (or list item) holds so far.
void TnlAnalyzer::FinishItem(ParseState& st, size_t position, bool push, size_t itemEnd) {
  if (st.list) {
    FinishListItem(itemEnd);
    return;
  }
  // A comma-list item with nothing in it ("a.jpg," or "a.jpg, http://...") makes no address.
  if (st.list && !st.bracket && !st.range && !st.hyphen && pending_.Empty() &&
      expander_.TargetList().Count() == 0 && expander_.RangeList().Count() == 0) {
    return;
  }
  if (push) PushBuffer(st);
  if (expander_.TargetList().Count() == 1) {
    // Made as it stands: the end of the address, which sentence punctuation is no part of
    // ("http://h?[...]" when the bracket is dropped).
    TnlUrlBuffer piece;
    piece.Assign(*expander_.TargetList().PopFront());
    DropTrailingPunctuation(piece);
    expander_.TargetList().Append(piece.Text());
  }
  const int status = expander_.ExpandExecute(*out_, base_, pending_);
  if (status != TNL_EXPAND_SUCCESS) Report(StatusText(status), position, true);
}

void TnlAnalyzer::EndAddress(ParseState& st, size_t position, std::string_view reason, bool cut) {
  st.stop = true;
  Report(option_->splitMode ? kSplitMode : reason, position, false, cut && !option_->splitMode);
  FinishItem(st, position, !st.white, position);
  if (!option_->splitMode) pending_.Clear();
}

size_t TnlAnalyzer::Drop(ParseState& st, size_t position, std::string_view reason) {
  st.stop = true;
  Report(reason, position, true);
  return position;
}

// After a run of white space outside brackets only a hyphen-like separator continues the
// address; anything else ("see http://h/a.jpg for details") ends it at the white space.
bool TnlAnalyzer::WhiteEndsAddress(const ParseState& st, size_t position) const {
  const Token next = Classify(position);
  switch (next.kind) {
    case Kind::kHyphen:
    case Kind::kWideHyphen:
    case Kind::kTo:
    case Kind::kUpTo:
      return false;
    // These end the address anyway.
    case Kind::kEnd:
    case Kind::kEndMarker:
      return false;
    case Kind::kWide:
      return next.folded != 0 || next.letter;
    case Kind::kScheme:
      return st.hyphen;  // after the second sample a new address begins
    default:
      return true;
  }
}

// Whether the token at position ends the address (or the first of two samples): white space, a
// line end, the end of the text, the end marker, the next address, a character that cannot be in
// an address, an unmatched ']', markup in brackets, a character reference for a character that
// ends it, a comma outside a query, or a separator that needs no white space before it.
bool TnlAnalyzer::EndsAddressAt(const ParseState& st, size_t position) const {
  const Token tok = Classify(position);
  switch (tok.kind) {
    case Kind::kEnd:
    case Kind::kWhite:
    case Kind::kEndMarker:
    case Kind::kScheme:
      return true;
    case Kind::kWide:
      return tok.folded == 0 && !tok.letter;
    case Kind::kClose:
      return !st.bracket;
    case Kind::kOpen:
      return !st.bracket && BracketIsMarkup(position);
    case Kind::kComma:
      return !st.bracket && !InQuery(st);
    case Kind::kWideHyphen:
      return !st.bracket;
    case Kind::kHyphen:
      return !st.bracket && option_->forceExpand && !InHost(st);
    case Kind::kAmpersand:
      for (std::string_view entity : kEndingEntities) {
        if (text_.substr(position).starts_with(entity)) return true;
      }
      return false;
    default:
      return false;
  }
}

// The end of the run of sentence punctuation ('.', ':', '!', '?', plain or full-width, and ','
// in a query) at position, and whether the address ends right after it.
std::pair<size_t, bool> TnlAnalyzer::TrailingPunctuation(const ParseState& st,
                                                         size_t position) const {
  const bool query = InQuery(st);
  size_t end = position;
  while (end < text_.size()) {
    const Token tok = Classify(end);
    const char plain = tok.kind == Kind::kAddress           ? text_[end]
                       : tok.kind == Kind::kWide            ? tok.folded
                       : tok.kind == Kind::kComma && query ? ','
                                                            : '\0';
    if (plain != '.' && plain != ',' && plain != ':' && plain != '!' && plain != '?') break;
    end += tok.length;
  }
  return {end, end != position && EndsAddressAt(st, end)};
}

// Leaves out the sentence punctuation that a buffer ends with.
void TnlAnalyzer::DropTrailingPunctuation(TnlUrlBuffer& buffer) {
  size_t keep = buffer.Length();
  while (keep > 0 && std::string_view(".,:!?").find(buffer.Text()[keep - 1]) !=
                         std::string_view::npos) {
    --keep;
  }
  if (keep < buffer.Length()) buffer.TruncateAndAppend(keep, {});
}

// A '[' whose content cannot be a range: board markup ("[/url]", "[img]", "[quote]") or a note
// in brackets. Content with '/', '=', ':', sentence punctuation, a character that ends an
// address, white space other than around the range separator ("[1 - 3]" is a range), or a run of
// more than three letters; or a bracket that is never closed. A comma or a nested bracket is left
// to the bracket's own errors.
bool TnlAnalyzer::BracketIsMarkup(size_t position) const {
  size_t letters = 0;
  bool blank = false;         // white space since the last character
  bool separator = true;      // that character was a range separator (or the bracket)
  size_t separators = 0;
  std::string values[2];      // the first and the last value
  // An empty value stands for 0 beside a number ("[-3]"); beside anything else, or on both
  // sides ("[-]"), the bracket gives an empty text and no range.
  auto noRange = [&] {
    if (separators == 0) return false;
    const bool empty0 = values[0].empty(), empty1 = values[1].empty();
    return (empty0 && empty1) || (empty0 && !AllDigits(values[1])) ||
           (empty1 && !AllDigits(values[0]));
  };
  for (size_t p = position + CharLength(text_, position); p < text_.size();) {
    const Token tok = Classify(p);
    char plain = '\0';
    switch (tok.kind) {
      case Kind::kClose:
        return (blank && !separator) || noRange();
      case Kind::kOpen:
      case Kind::kComma:
        return false;
      case Kind::kWhite:
        blank = true;
        p += tok.length;
        continue;
      case Kind::kHyphen:
      case Kind::kWideHyphen:
      case Kind::kAmpersand:
        blank = false;
        separator = true;
        ++separators;
        letters = 0;
        p += tok.length;
        continue;
      case Kind::kWide:
        if (tok.folded == 0 && !tok.letter) return true;
        plain = tok.folded;
        break;
      case Kind::kAddress:
      case Kind::kTo:
      case Kind::kUpTo:
        plain = text_[p];
        break;
      default:  // the end, the end marker, a scheme
        return true;
    }
    if (blank && !separator) return true;
    if (std::string_view("/=:.!?").find(plain) != std::string_view::npos && plain != '\0') {
      return true;
    }
    blank = separator = false;
    if (separators < 2) values[separators] += plain;
    letters = IsAsciiLetter(plain) ? letters + 1 : 0;
    if (letters > 3) return true;
    p += tok.kind == Kind::kWide ? tok.length : 1;
  }
  TouchEnd();   // what follows may close it
  return true;  // never closed
}

// After ", " a list item follows only when it looks like a piece of a path ("2.jpg", "b/3.jpg",
// "[2-3].jpg"); ", then click" ends the address at the comma.
bool TnlAnalyzer::CommaStartsItem(size_t position) const {
  position = SkipWhite(position, true);
  if (SchemeAt(position) || Matches(position, "www.", false) || Matches(position, "ftp.", false)) {
    return false;  // a new address, not an item
  }
  for (size_t p = position; p < text_.size();) {
    const Token tok = Classify(p);
    if (tok.kind == Kind::kOpen) return true;
    if (tok.kind == Kind::kWide && tok.folded == 0 && !tok.letter) return false;
    if (tok.kind != Kind::kAddress && tok.kind != Kind::kWide && tok.kind != Kind::kHyphen &&
        tok.kind != Kind::kTo && tok.kind != Kind::kUpTo && tok.kind != Kind::kWideHyphen) {
      return false;
    }
    const char plain = tok.kind == Kind::kWide ? tok.folded : text_[p];
    if (plain == '.' || plain == '/') return true;
    p += tok.kind == Kind::kAddress || tok.kind == Kind::kTo || tok.kind == Kind::kUpTo ||
                 tok.kind == Kind::kHyphen
             ? 1
             : CharLength(text_, p);
  }
  TouchEnd();  // the item may go on in what follows
  return false;
}

// A word starts at the start of the text, after white space or after a character that ends an
// address ('/' and '.' do not: "setup/", "backup.www.old").
bool TnlAnalyzer::IsWordStart(size_t position) const {
  if (position == 0) return true;
  size_t start = position - 1;
  for (size_t k = 0; k < 3 && start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80;
       ++k) {
    --start;
  }
  if (CharAt(text_, start).length != position - start) start = position - 1;
  const Token tok = Classify(start);
  switch (tok.kind) {
    case Kind::kAddress:
    case Kind::kHyphen:
    case Kind::kTo:
    case Kind::kUpTo:
    case Kind::kScheme:
    case Kind::kAmpersand:
      return false;
    case Kind::kWide:
      return tok.folded == 0 && !tok.letter;
    default:
      return true;
  }
}

// "www.example.com", "www.host/x.html", "ftp.host/pub/f.zip"; not "www.old" or "ftp.exe".
bool TnlAnalyzer::HostNameFollows(size_t position) const {
  position += BytesOfChars(text_.substr(position), 4);
  bool any = false;
  for (size_t p = position; p < text_.size();) {
    const Token tok = Classify(p);
    const char plain = tok.kind == Kind::kAddress || tok.kind == Kind::kHyphen ? text_[p]
                       : tok.kind == Kind::kWide                             ? tok.folded
                                                                             : '\0';
    if (plain == '/') return any;
    if (plain == '.') {
      if (!any) return false;
      const size_t next = p + tok.length;
      if (next >= text_.size()) return false;
      const Token after = Classify(next);
      const char c = after.kind == Kind::kAddress ? text_[next]
                     : after.kind == Kind::kWide  ? after.folded
                                                  : '\0';
      return IsAsciiAlnum(c) || after.letter;
    }
    if (!IsAsciiAlnum(plain) && plain != '-' && !tok.letter) return false;
    any = true;
    p += tok.kind == Kind::kWide ? tok.length : 1;
  }
  return false;
}

// After the scheme (and a login) a host begins with a letter or digit of any script, or with a
// bracket: "http://.", "http://?" and "http://-h.com" are no addresses.
bool TnlAnalyzer::HostAt(size_t position) const {
  // A login ("user:pass@") comes before the host.
  for (size_t p = position; p < text_.size();) {
    const Token tok = Classify(p);
    if (tok.kind != Kind::kAddress) break;
    if (text_[p] == '/') break;
    if (text_[p] == '@') {
      position = p + 1;
      break;
    }
    ++p;
  }
  if (position >= text_.size()) return false;
  const Token tok = Classify(position);
  switch (tok.kind) {
    case Kind::kAddress:
      return IsAsciiAlnum(text_[position]);
    case Kind::kOpen:
      return true;
    case Kind::kWide:
      // Letters of any script; kanji and kana end the address, which then makes nothing.
      return IsAsciiAlnum(tok.folded) || tok.letter || tok.folded == 0;
    default:
      return false;
  }
}

namespace {

std::string_view TrimWhite(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                        s.back() == '\n' || s.ends_with("\u3000"))) {
    s.remove_suffix(s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'
                        ? 1
                        : 3);
  }
  return s;
}

// Where the path slashes of a template end ('/' or '／' outside brackets, after the scheme's
// "//"): the byte offset just after each, the one after the host first.
std::vector<size_t> PathSlashes(std::string_view s) {
  std::vector<size_t> slashes;
  const size_t scheme = s.find("://");
  size_t p = scheme == std::string_view::npos ? 0 : scheme + 3;
  int depth = 0;
  while (p < s.size()) {
    const Utf8Char c = CharAt(s, p);
    const char plain = !c.valid ? '\0' : c.code < 0x80 ? static_cast<char>(c.code)
                                                       : ToHalfWidth(c.code);
    if (plain == '[') ++depth;
    if (plain == ']' && depth > 0) --depth;
    if (plain == '/' && depth == 0) slashes.push_back(p + c.length);
    p += c.length;
  }
  return slashes;
}

}  // namespace

// A comma-list item replaces as many trailing path segments of the previous item as written
// (brackets included) as it has segments of its own, at most the whole path, and the result is
// expanded as a whole: "http://h/a/p[1-2]/q.zip,[4-5].png" gives p1/4.png ... p2/5.png.
void TnlAnalyzer::FinishListItem(size_t itemEnd) {
  expander_.TargetList().Clear();
  expander_.RangeList().Clear();
  const std::string_view item = TrimWhite(text_.substr(itemStart_, itemEnd - itemStart_));
  if (item.empty()) return;
  // A second sample in the item takes no part in what the next item replaces.
  const std::string_view first =
      pair_ && pair_->separator >= itemStart_
          ? TrimWhite(text_.substr(itemStart_, pair_->separator - itemStart_))
          : item;
  const std::vector<size_t> slashes = PathSlashes(previous_);
  std::string kept;
  if (slashes.empty()) {
    kept = previous_ + "/";
  } else {
    const size_t k = PathSlashes("://" + std::string(first)).size();
    const size_t j = slashes.size() > k ? slashes.size() - k - 1 : 0;
    kept = previous_.substr(0, slashes[j]);
  }
  const std::string whole = kept + std::string(item);
  previous_ = kept + std::string(first);
  ExpandTemplate(whole, itemStart_, itemEnd);
}

// Parses and expands one address template on its own, as if it were the whole text.
void TnlAnalyzer::ExpandTemplate(const std::string& tmpl, size_t itemStart, size_t itemEnd) {
  const std::string_view text = text_;
  TnlUrlBuffer base = base_, pending = pending_;
  std::optional<PairSnapshot> pair = std::move(pair_);
  const size_t plainHyphen = plainHyphenAt_, bodyStart = bodyStart_, start = itemStart_;
  std::string prefix = prefix_, previous = previous_;
  const auto reportItem = reportItem_;
  reportItem_ = std::make_pair(itemStart, itemEnd);
  const bool more = std::exchange(more_, false);  // the template is complete
  text_ = tmpl;
  base_.Clear();
  ParseLinks(base_.AppendScheme(tmpl));
  text_ = text;
  base_ = std::move(base);
  pending_ = std::move(pending);
  pair_ = std::move(pair);
  plainHyphenAt_ = plainHyphen;
  bodyStart_ = bodyStart;
  itemStart_ = start;
  prefix_ = std::move(prefix);
  previous_ = std::move(previous);
  reportItem_ = reportItem;
  more_ = more;
}

// The buffer that the next address character goes to.
const TnlUrlBuffer& TnlAnalyzer::Receiving(const ParseState& st) const {
  return !st.hyphen && !st.list && !st.bracket && !st.white && !st.range ? base_ : pending_;
}

// Commas in a query ("?a=1,2,3") belong to the address.
bool TnlAnalyzer::InQuery(const ParseState& st) const {
  const std::string& text = Receiving(st).Text();
  return text.find('?') != std::string::npos;
}

// Still in the host: no '/' since the scheme.
bool TnlAnalyzer::InHost(const ParseState& st) const {
  const std::string& text = Receiving(st).Text();
  const size_t scheme = text.find("://");
  return scheme != std::string::npos && text.find('/', scheme + 3) == std::string::npos;
}

bool TnlAnalyzer::FollowsSlash(const ParseState& st) const {
  const std::string& text = Receiving(st).Text();
  return !st.white && !st.bracket && !text.empty() && text.back() == '/';
}

size_t TnlAnalyzer::ParseLinks(size_t pos) {
  if (!reportItem_) BeginAddress();  // a list item's template is part of the address in hand
  expander_.Reset();
  pending_.Clear();
  pair_.reset();
  bodyStart_ = itemStart_ = pos;
  prefix_ = base_.Text();
  plainHyphenAt_ = static_cast<size_t>(-1);
  const bool force = option_->forceExpand != 0;
  ParseState st;
  size_t punctuationChecked = 0;
  // At the end of an item: two samples that make no sequence are no pair.
  auto pairFails = [&] { return st.hyphen && pair_ && !PairHolds(); };
  size_t furthest = pos;  // a forced hyphen that made no pair sends the parse back
  while (!st.stop) {
    if (more_ && pos >= text_.size()) {
      TouchEnd();  // what follows may continue the address: it is read again with it
      break;
    }
    if (pos < furthest) punctuationChecked = 0;
    const bool again = pos < furthest;
    furthest = std::max(furthest, pos);
    const Token tok = Classify(pos);
    Kind kind = tok.kind;
    // Sentence punctuation at the end is left out ("see http://h/a.jpg."). A run that turns
    // out to continue the address is not looked at again.
    if (!st.bracket && pos >= punctuationChecked &&
        (tok.kind == Kind::kAddress || tok.kind == Kind::kWide ||
         (tok.kind == Kind::kComma && InQuery(st)))) {
      const auto [end, ends] = TrailingPunctuation(st, pos);
      if (ends) {
        if (!again) Report(kPunctuation, pos, false, true);
        pos = end;
        continue;
      }
      punctuationChecked = end;
    }
    switch (tok.kind) {
      case Kind::kAddress:
        AppendAddressChar(st, text_[pos]);
        pos += 1;
        break;
      case Kind::kWide:
        if (tok.letter) {
          for (size_t k = 0; k < tok.length; ++k) AppendAddressChar(st, text_[pos + k]);
          pos += tok.length;
        } else if (tok.folded == 0) {
          if (pairFails()) {
            pos = Unpair(st);
            break;
          }
          EndAddress(st, pos, kEndingCharacter, true);
        } else {
          AppendAddressChar(st, tok.folded);
          pos += tok.length;
        }
        break;
      case Kind::kHyphen:
      case Kind::kTo:
      case Kind::kUpTo:
        // '-' and '~' separate after white space, inside brackets and when forced (but never
        // inside the host); the words only after white space. Otherwise their first character
        // belongs to the address.
        if (st.white ||
            (tok.kind == Kind::kHyphen &&
             (st.bracket || (force && pos != plainHyphenAt_ && !InHost(st))))) {
          if (st.hyphen && !st.bracket && pairFails()) {
            pos = Unpair(st);
            break;
          }
          pos = Separator(st, pos, pos + tok.length);
        } else {
          AppendAddressChar(st, text_[pos]);
          pos += 1;
        }
        break;
      case Kind::kWideHyphen:
        if (!st.bracket && st.previous == static_cast<int>(Kind::kWide) && !st.white && !force) {
          // Inside full-width text '～' and '－' are characters of the address; "から" ends it.
          kind = Kind::kWide;
          const Utf8Char c = CharAt(text_, pos);
          const char folded = ToHalfWidth(c.code);
          if (folded == 0) {
            if (pairFails()) {
              pos = Unpair(st);
              break;
            }
            EndAddress(st, pos, kIllegalCharacter);
          } else {
            AppendAddressChar(st, folded);
            pos += c.length;
          }
        } else {
          if (st.hyphen && !st.bracket && pairFails()) {
            pos = Unpair(st);
            break;
          }
          pos = Separator(st, pos, pos + tok.length);
        }
        break;
      case Kind::kAmpersand:
        if (!st.bracket) {
          if (EndsAddressAt(st, pos)) {  // "&quot;", "&lt;" ...
            if (pairFails()) {
              pos = Unpair(st);
              break;
            }
            EndAddress(st, pos, kIllegalCharacter);
            break;
          }
          AppendAddressChar(st, '&');
          // In page sources "&amp;" stands for '&'.
          pos += text_.substr(pos).starts_with("&amp;") ? 5 : tok.length;
        } else if (st.range) {
          pos = Drop(st, pos + tok.length, kRangeCharTwice);
        } else {
          st.range = true;
          expander_.SetRangeChar('&');
          if (!st.white) PushBuffer(st);
          pos = SkipWhite(pos + tok.length, true);
        }
        break;
      case Kind::kEndMarker:
        pos += tok.length;
        if (pairFails()) {
          pos = Unpair(st);
          break;
        }
        EndAddress(st, pos, kIllegalCharacter);
        break;
      case Kind::kOpen:
        if (!st.bracket && BracketIsMarkup(pos)) {
          if (pairFails()) {
            pos = Unpair(st);
            break;
          }
          EndAddress(st, pos, kMarkup, true);
        } else if (!st.white && !st.bracket && !st.hyphen) {
          PushBuffer(st);
          st.bracket = true;
          st.range = false;
          pos += tok.length;
        } else {
          pos = Drop(st, pos + tok.length, kIllegalBracket);
        }
        break;
      case Kind::kClose:
        if (!st.bracket) {
          // "[url=http://h/a.jpg]": the bracket belongs to the text around the address.
          if (pairFails()) {
            pos = Unpair(st);
            break;
          }
          EndAddress(st, pos, kUnmatchedClose, true);
        } else {
          PushBuffer(st);
          st.bracket = false;
          const TnlStringList& ranges = expander_.RangeList();
          if (st.range && ranges.Count() >= 2 && ranges.Count() % 2 == 0) {
            ReportBeyondLimits(*ranges.TextAt(ranges.Count() - 2),
                               *ranges.TextAt(ranges.Count() - 1), pos);
          }
          pos += tok.length;
        }
        break;
      case Kind::kComma: {
        if (st.bracket) {
          pos = Drop(st, pos + tok.length, kIllegalComma);
          break;
        }
        if (InQuery(st)) {
          AppendAddressChar(st, ',');
          pos += tok.length;
          break;
        }
        const size_t after = pos + tok.length;
        const bool spaced = after >= text_.size() || SkipWhite(after, true) != after;
        if (spaced && !CommaStartsItem(after)) {
          if (pairFails()) {
            pos = Unpair(st);
            break;
          }
          EndAddress(st, pos, kCommaEnds, SkipWhite(after, true) < text_.size());
          break;
        }
        if (pairFails()) {
          pos = Unpair(st);
          break;
        }
        if (!st.list) {
          // The first item as written, less a second sample: what later items replace parts of.
          const size_t firstEnd = pair_ ? pair_->separator : pos;
          previous_ = prefix_ + std::string(TrimWhite(text_.substr(bodyStart_, firstEnd - bodyStart_)));
        }
        const size_t commaAt = pos;
        pos = SkipWhite(after, true);
        FinishItem(st, pos, true, commaAt);
        pair_.reset();
        itemStart_ = pos;
        if (option_->splitMode) {
          st.stop = true;
          Report(kSplitMode, pos, false);
        } else {
          pending_.Clear();
          st.white = st.hyphen = st.range = false;
          st.list = true;
          expander_.SetRangeChar(0);
        }
        break;
      }
      case Kind::kScheme:
        if (FollowsSlash(st)) {
          // An address inside an address (archive and redirect links) is part of it.
          for (std::string_view scheme : kSchemePrefixes) {
            if (!Matches(pos, scheme, true)) continue;
            const size_t end = pos + BytesOfChars(text_.substr(pos), scheme.size());
            while (pos < end) {
              const Utf8Char c = CharAt(text_, pos);
              AppendAddressChar(st, c.code < 0x80 ? static_cast<char>(c.code)
                                                  : ToHalfWidth(c.code));
              pos += c.length;
            }
            break;
          }
        } else if (st.hyphen) {
          // The second sample's scheme is read, less its first letters, as ordinary text.
          pos += CharLength(text_, pos);
        } else {
          st.stop = true;
          Report(kProtocol, pos, false);
          FinishItem(st, pos, !st.white, pos);
        }
        break;
      case Kind::kEnd:
        if (pairFails()) {
          pos = Unpair(st);
          break;
        }
        {
          // White space, quotes and angle brackets end addresses in the ordinary way.
          const bool cut = pos < text_.size() &&
                           std::string_view("\t\r\n \"'<>()\0", 10).find(text_[pos]) ==
                               std::string_view::npos;
          EndAddress(st, pos, cut ? kEndingCharacter : kIllegalCharacter, cut);
        }
        break;
      case Kind::kWhite: {
        const size_t after = SkipWhite(pos, false);
        if (!st.bracket && WhiteEndsAddress(st, after)) {
          if (pairFails()) {
            pos = Unpair(st);
            break;
          }
          EndAddress(st, pos, kIllegalCharacter);
          pos = after;
          break;
        }
        PushBuffer(st);
        st.white = true;
        pos = after;
        break;
      }
      case Kind::kNone:
        break;
    }
    st.previous = static_cast<int>(kind);
  }
  return pos;
}

}  // namespace tnl
