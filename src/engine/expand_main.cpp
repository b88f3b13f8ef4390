#include "engine/expand_main.h"

#include "engine/split.h"

namespace tnl {
namespace {

using Count = std::optional<uint64_t>;

Count Mul(Count a, Count b) {
  uint64_t r;
  if (!a || !b || __builtin_mul_overflow(*a, *b, &r)) return std::nullopt;
  return r;
}

Count Add(Count a, Count b) {
  uint64_t r;
  if (!a || !b || __builtin_add_overflow(*a, *b, &r)) return std::nullopt;
  return r;
}

// A piece that is a scheme and nothing else ("http://") is no address.
bool IsBareScheme(std::string_view piece) {
  if (piece.empty()) return true;
  for (std::string_view scheme : kSchemePrefixes) {
    if (piece == scheme) return true;
  }
  return false;
}

}  // namespace

void TnlResultCount::Add(std::optional<uint64_t> n) {
  uint64_t r;
  if (n && *n > largest) largest = *n;
  if (!n || __builtin_add_overflow(total, *n, &r)) {
    overflow = true;
    total = UINT64_MAX;
  } else {
    total = r;
  }
}

void TnlExpandMain::Reset() {
  targets_.Clear();
  ranges_.Clear();
  pieces_.clear();
  values_.clear();
  rangeChar_ = 0;
}

int TnlExpandMain::ExpandExecute(TnlOutputSink& out, const TnlUrlBuffer& base,
                                 const TnlUrlBuffer& pending) {
  int status = TNL_EXPAND_SUCCESS;
  if (stopped_) {
    targets_.Clear();
    ranges_.Clear();
    return status;
  }
  if (targets_.Count() == 1) {
    const std::string piece = *targets_.PopFront();
    ranges_.Clear();
    if (IsBareScheme(piece)) return TNL_EXPAND_NOTHING;
    if (counter_) {
      counter_->Add(splitMode_ ? 4 : 1);
    } else if (splitMode_) {
      TnlSplitEntries entries;
      SplitURL(piece, firstNumber_, entries);
      for (const auto& entry : entries) {
        if (!stopped_) Deliver(out, entry ? &*entry : nullptr);
      }
    } else {
      Deliver(out, &piece);
    }
    return TNL_EXPAND_SUCCESS;
  }

  if (targets_.Count() == 2 && ranges_.Count() == 0) {
    // Two samples: their common and varying parts make a one-bracket template.
    TnlSplitParts parts;
    SplitString(base.Text(), pending.Text(), parts);
    targets_.Clear();
    targets_.Append(parts.common1);
    targets_.Append(parts.common2);
    ranges_.Append(parts.first);
    ranges_.Append(parts.last);
    if (!splitMode_ && parts.common1.empty() && parts.first.empty() && parts.last.empty() &&
        parts.common2.empty()) {
      status = TNL_EXPAND_NOTHING;  // identical samples, or no usable split
    }
  }

  if (status == TNL_EXPAND_SUCCESS && splitMode_) {
    if (counter_) {
      counter_->Add(4);
    } else {
      const std::string* parts[] = {targets_.TextAt(0), ranges_.TextAt(0), ranges_.TextAt(1),
                                    targets_.TextAt(1)};
      for (const std::string* part : parts) {
        if (!stopped_) Deliver(out, part);
      }
    }
  } else if (status == TNL_EXPAND_SUCCESS) {
    status = RunRanges(out);
  }
  // Every comma-list item is a template of its own: nothing of this one may reach the next.
  targets_.Clear();
  ranges_.Clear();
  return status;
}

int TnlExpandMain::RunRanges(TnlOutputSink& out) {
  values_.clear();
  pieces_.clear();
  const size_t ranges = ranges_.Count() / 2;
  if (ranges > kMaxRanges || ranges + 1 > targets_.Count()) return TNL_EXPAND_TOO_MANY_RANGEPART;
  if (ranges + 1 < targets_.Count()) return TNL_EXPAND_TOO_FEW_RANGEPART;
  values_.resize(ranges);
  for (size_t i = 0; i < ranges; ++i) {
    const std::string first = *ranges_.PopFront();
    const std::string last = *ranges_.PopFront();
    ExpandRange(values_[i], first, last);
  }
  while (auto piece = targets_.PopFront()) pieces_.push_back(std::move(*piece));
  innerFirst_.reset();
  if (!values_.empty() && values_.back().Count() > 0) innerFirst_ = values_.back().ValueAt(0);
  if (rangeChar_ != '-' && rangeChar_ != '&') return TNL_EXPAND_NORANGECHAR;

  const std::optional<uint64_t> count = CountRanges();
  if (counter_) {
    counter_->Add(count);
    return TNL_EXPAND_SUCCESS;
  }
  // Stepping through billions of outer values for an inner bracket without any would take
  // ages and make nothing; otherwise every step of every loop produces at least one address.
  if (count == 0u) return TNL_EXPAND_SUCCESS;
  if (rangeChar_ == '&') return ExpandHelper2(out);
  std::string buffer = pieces_[0];
  return ExpandHelper(out, buffer, 0);
}

// Nested: the first bracket is the outermost. buffer holds everything before bracket level.
int TnlExpandMain::ExpandHelper(TnlOutputSink& out, std::string& buffer, size_t level) {
  const TnlRangeValues& values = values_[level];
  const std::string& suffix = pieces_[level + 1];
  const bool innermost = level + 1 == values_.size();
  const size_t mark = buffer.size();
  const uint64_t count = values.Count();
  int status = TNL_EXPAND_SUCCESS;
  for (uint64_t i = 0; i < count && !stopped_; ++i) {
    buffer.resize(mark);
    values.AppendValue(i, buffer);
    buffer += suffix;
    if (innermost) {
      Emit(out, buffer);
    } else {
      status = ExpandHelper(out, buffer, level + 1);
    }
  }
  if (innermost) {
    for (size_t e = 0; extras_ && e < extras_->Count() && !stopped_; ++e) {
      buffer.resize(mark);
      buffer += extras_->At(e);
      buffer += suffix;
      Emit(out, buffer);
    }
    buffer.resize(mark);
    if (autoRar_ && !stopped_) AddRarAddress(out, buffer, level);
  }
  buffer.resize(mark);
  return status;
}

// After a split archive ("f.r00" ...), the ".rar" volume that comes first. buffer holds the
// text before the innermost bracket and is left as it was.
void TnlExpandMain::AddRarAddress(TnlOutputSink& out, std::string& buffer, size_t level) {
  if (!innerFirst_) return;
  const std::string& first = *innerFirst_;
  const std::string& suffix = pieces_[level + 1];
  const size_t mark = buffer.size();
  if (first == "r00") {
    buffer += "rar";
  } else if (first == "00" && buffer.ends_with('r')) {
    buffer += "ar";
  } else if (first == "0" && buffer.ends_with("r0")) {
    buffer.back() = 'a';
    buffer += 'r';
  } else {
    return;
  }
  buffer += suffix;
  Emit(out, buffer);
  buffer.resize(mark);
  if (first == "0") buffer.back() = '0';
}

// Parallel: every bracket takes the first bracket's i-th value.
int TnlExpandMain::ExpandHelper2(TnlOutputSink& out) {
  const TnlRangeValues& values = values_[0];
  std::string buffer, value;
  for (uint64_t i = 0; i < values.Count() && !stopped_; ++i) {
    value.clear();
    values.AppendValue(i, value);
    buffer = pieces_[0];
    for (size_t k = 1; k < pieces_.size(); ++k) {
      buffer += value;
      buffer += pieces_[k];
    }
    Emit(out, buffer);
  }
  return TNL_EXPAND_SUCCESS;
}

// Combinations of the values of brackets 0 .. k-1.
std::optional<uint64_t> TnlExpandMain::Combinations(size_t k) const {
  Count n = 1;
  for (size_t i = 0; i < k; ++i) n = Mul(n, values_[i].Count());
  return n;
}

// Combinations of brackets 0 .. k-1 for which the text before bracket k (pieces and values up
// to pieces_[k]) ends with s.
std::optional<uint64_t> TnlExpandMain::CombinationsEndingWith(size_t k, std::string_view s) const {
  const std::string& piece = pieces_[k];
  if (piece.size() >= s.size()) return piece.ends_with(s) ? Combinations(k) : 0;
  if (!s.ends_with(piece)) return 0;
  if (k == 0) return 0;
  const std::string_view rest = s.substr(0, s.size() - piece.size());
  const TnlRangeValues& values = values_[k - 1];
  // Values that hold all of rest ...
  Count n = Mul(values.CountEndingWith(rest), Combinations(k - 1));
  // ... and shorter values that hold its end, leaving the beginning to the text before them.
  for (size_t len = 0; len < rest.size(); ++len) {
    const uint64_t same = values.CountEqualTo(rest.substr(rest.size() - len));
    if (same)
      n = Add(n, Mul(same, CombinationsEndingWith(k - 1, rest.substr(0, rest.size() - len))));
  }
  return n;
}

std::optional<uint64_t> TnlExpandMain::CountRanges() const {
  if (values_.empty() || pieces_.size() != values_.size() + 1) return 0;
  bool allPiecesEmpty = true;
  for (const std::string& piece : pieces_) allPiecesEmpty = allPiecesEmpty && piece.empty();

  if (rangeChar_ == '&') {
    const uint64_t empty = allPiecesEmpty ? values_[0].CountEqualTo("") : 0;
    return values_[0].Count() - empty;
  }

  const size_t inner = values_.size() - 1;
  const Count outer = Combinations(inner);
  Count n = Mul(outer, values_[inner].Count());
  if (extras_) n = Add(n, Mul(outer, extras_->Count()));
  if (autoRar_ && innerFirst_) {
    const std::string& first = *innerFirst_;
    if (first == "r00") {
      n = Add(n, outer);
    } else if (first == "00") {
      n = Add(n, CombinationsEndingWith(inner, "r"));
    } else if (first == "0") {
      n = Add(n, CombinationsEndingWith(inner, "r0"));
    }
  }
  if (allPiecesEmpty && n) {
    // Empty addresses are not produced.
    Count empty = 1;
    for (const TnlRangeValues& values : values_) empty = Mul(empty, values.CountEqualTo(""));
    if (empty) n = *n - *empty;
  }
  return n;
}

}  // namespace tnl
