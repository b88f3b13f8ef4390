// The link parser: reads one address token by token into literal pieces and bracket ranges and
// hands them to the expander.
#include "engine/analyzer.h"
#include "engine/half_width.h"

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

// Diagnostic texts.
constexpr std::string_view kHyphenTwice = "Hyphen has already appeared";
constexpr std::string_view kRangeCharTwice = "Range char has already appeared";
constexpr std::string_view kIllegalBracket = "An illegal bracket";
constexpr std::string_view kIllegalCloseBracket = "An illegal close-bracket";
constexpr std::string_view kIllegalComma = "An illegal comma before close-bracket";
constexpr std::string_view kIllegalCharacter = "An illegal character.";
constexpr std::string_view kProtocol = "Protocol-string";
constexpr std::string_view kSplitMode = "Split-mode.";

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
  size_t length = 0;  // bytes
  char folded = 0;    // kWide: the ASCII equivalent, 0 when there is none
};

struct TnlAnalyzer::ParseState {
  bool hyphen = false;   // a separator outside brackets was read: the second sample follows
  bool white = false;    // the last token was white space
  bool list = false;     // a comma outside brackets was read: later text is a list item
  bool bracket = false;  // inside a bracket
  bool range = false;    // a range separator was read in the current or last bracket
  bool stop = false;     // the address is finished
  Kind previous = Kind::kNone;
};

bool TnlAnalyzer::Matches(size_t position, std::string_view word, bool ignoreCase) const {
  return CompareWidthInsensitive(text_.substr(position), word, word.size(), ignoreCase) == 0;
}

bool TnlAnalyzer::SchemeAt(size_t position) const {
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
  return position;
}

TnlAnalyzer::Token TnlAnalyzer::Classify(size_t position) const {
  if (position >= text_.size()) return {Kind::kEnd, 0};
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
  if (code < 0x80) return {IsDelimiter(static_cast<char>(code)) ? Kind::kEnd : Kind::kAddress, 1};
  const char folded = c.valid ? ToHalfWidth(c.code) : 0;
  return {Kind::kWide, len, IsDelimiter(folded) ? '\0' : folded};
}

void TnlAnalyzer::Report(std::string_view reason, size_t position, bool dropped) const {
  if (diagnostic_) diagnostic_({reason, position, addressStart_, dropped});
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

// The steps shared by every hyphen-like separator; position is just after it.
size_t TnlAnalyzer::Separator(ParseState& st, size_t position) {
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

// Pushes the last piece and expands what the address (or list item) holds so far.
void TnlAnalyzer::FinishItem(ParseState& st, size_t position, bool push) {
  // A comma-list item with nothing in it ("a.jpg," or "a.jpg, http://...") makes no address.
  if (st.list && !st.bracket && !st.range && !st.hyphen && pending_.Empty() &&
      expander_.TargetList().Count() == 0 && expander_.RangeList().Count() == 0) {
    return;
  }
  if (push) PushBuffer(st);
  const int status = expander_.ExpandExecute(*out_, base_, pending_);
  if (status != TNL_EXPAND_SUCCESS) Report(StatusText(status), position, true);
}

void TnlAnalyzer::EndAddress(ParseState& st, size_t position, std::string_view reason) {
  st.stop = true;
  Report(option_->splitMode ? kSplitMode : reason, position, false);
  FinishItem(st, position, !st.white);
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
      return next.folded != 0;
    case Kind::kScheme:
      return st.hyphen;  // after the second sample a new address begins
    default:
      return true;
  }
}

size_t TnlAnalyzer::ParseLinks(size_t pos) {
  expander_.Reset();
  pending_.Clear();
  const bool force = option_->forceExpand != 0;
  ParseState st;
  while (!st.stop) {
    const Token tok = Classify(pos);
    Kind kind = tok.kind;
    switch (tok.kind) {
      case Kind::kAddress:
        AppendAddressChar(st, text_[pos]);
        pos += 1;
        break;
      case Kind::kWide:
        if (tok.folded == 0) {
          EndAddress(st, pos, kIllegalCharacter);
        } else {
          AppendAddressChar(st, tok.folded);
          pos += tok.length;
        }
        break;
      case Kind::kHyphen:
      case Kind::kTo:
      case Kind::kUpTo:
        // '-' and '~' separate after white space, inside brackets and when forced; the words
        // only after white space. Otherwise their first character belongs to the address.
        if (st.white || (tok.kind == Kind::kHyphen && (st.bracket || force))) {
          pos = Separator(st, pos + tok.length);
        } else {
          AppendAddressChar(st, text_[pos]);
          pos += 1;
        }
        break;
      case Kind::kWideHyphen:
        if (!st.bracket && st.previous == Kind::kWide && !st.white && !force) {
          // Inside full-width text '～' and '－' are characters of the address; "から" ends it.
          kind = Kind::kWide;
          const Utf8Char c = CharAt(text_, pos);
          const char folded = ToHalfWidth(c.code);
          if (folded == 0) {
            EndAddress(st, pos, kIllegalCharacter);
          } else {
            AppendAddressChar(st, folded);
            pos += c.length;
          }
        } else {
          pos = Separator(st, pos + tok.length);
        }
        break;
      case Kind::kAmpersand:
        if (!st.bracket) {
          AppendAddressChar(st, '&');
          pos += tok.length;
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
        EndAddress(st, pos, kIllegalCharacter);
        break;
      case Kind::kOpen:
        if (!st.white && !st.bracket && !st.hyphen) {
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
          pos = Drop(st, pos + tok.length, kIllegalCloseBracket);
        } else {
          PushBuffer(st);
          st.bracket = false;
          pos += tok.length;
        }
        break;
      case Kind::kComma:
        if (st.bracket) {
          pos = Drop(st, pos + tok.length, kIllegalComma);
          break;
        }
        pos = SkipWhite(pos + tok.length, true);
        FinishItem(st, pos, true);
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
      case Kind::kScheme:
        if (st.hyphen) {
          // The second sample's scheme is read, less its first letters, as ordinary text.
          pos += CharLength(text_, pos);
        } else {
          st.stop = true;
          Report(kProtocol, pos, false);
          FinishItem(st, pos, !st.white);
        }
        break;
      case Kind::kEnd:
        EndAddress(st, pos, kIllegalCharacter);
        break;
      case Kind::kWhite: {
        const size_t after = SkipWhite(pos, false);
        if (!st.bracket && WhiteEndsAddress(st, after)) {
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
    st.previous = kind;
  }
  return pos;
}

}  // namespace tnl
