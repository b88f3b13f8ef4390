#include "engine/split.h"

#include "engine/ascii.h"

#include <algorithm>
#include <cstddef>

namespace tnl {
namespace {

// Character classes; positions outside a text have classes of their own, so they never match.
enum class Cls { kBefore, kEnd, kDigit, kUpper, kLower, kOther };

int At(std::string_view s, ptrdiff_t i) {
  if (i < 0) return -1;
  return i < static_cast<ptrdiff_t>(s.size()) ? static_cast<unsigned char>(s[i]) : 0;
}

Cls ClassAt(std::string_view s, ptrdiff_t i) {
  const int c = At(s, i);
  if (c < 0) return Cls::kBefore;
  if (c == 0) return Cls::kEnd;
  if (c >= '0' && c <= '9') return Cls::kDigit;
  if (c >= 'A' && c <= 'Z') return Cls::kUpper;
  if (c >= 'a' && c <= 'z') return Cls::kLower;
  return Cls::kOther;
}

bool IsLetter(Cls c) { return c == Cls::kUpper || c == Cls::kLower; }
bool IsRangeClass(Cls c) { return c == Cls::kDigit || IsLetter(c); }

std::string_view Slice(std::string_view s, ptrdiff_t from, ptrdiff_t to) {
  return s.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

// The varying runs end just before t1 and t2; p1 and p2 stand on their rightmost differing
// characters. Takes at most five characters of the second sample's run (and as many of the
// first's), moves a shared beginning of letters into common1 and fills the parts.
bool FinishSplit(std::string_view s1, std::string_view s2, ptrdiff_t p1, ptrdiff_t p2, ptrdiff_t t1,
                 ptrdiff_t t2, Cls cls1, Cls cls2, TnlSplitParts& parts) {
  int k = 0;
  while (k < 5 && p2 >= 0 && ClassAt(s2, p2) == cls2) {
    --p2;
    ++k;
  }
  for (int j = 0; j < k && p1 >= 0 && ClassAt(s1, p1) == cls1; ++j) --p1;

  if (IsLetter(cls1)) {
    while (p1 + 1 < t1 && p2 + 1 < t2 && At(s1, p1 + 1) == At(s2, p2 + 1)) {
      ++p1;
      ++p2;
    }
    if (p1 + 1 >= t1 && p2 + 1 >= t2) {
      parts = {};
      return false;
    }
    // 'a' is the zero of letter counting, so a run of them belongs to the varying part.
    const int zero = At(s1, p1);
    if ((zero == 'a' || zero == 'A') && At(s2, p2) == zero) {
      while (At(s1, p1) == zero && At(s2, p2) == zero) {
        --p1;
        --p2;
      }
    }
  }

  const int c1 = At(s1, p1), c2 = At(s2, p2);
  if (p1 >= 0 && IsLetter(ClassAt(s2, p2)) && ClassAt(s1, p1) == ClassAt(s2, p2) &&
      cls2 == Cls::kDigit && c2 > c1) {
    // Letter plus digits ("a09" to "b10"): the letter varies too.
    parts.first = Slice(s1, p1, t1);
    parts.last = Slice(s2, p2, t2);
    --p1;
  } else {
    parts.first = Slice(s1, p1 + 1, t1);
    parts.last = Slice(s2, p2 + 1, t2);
  }
  parts.common1 = Slice(s1, 0, p1 + 1);
  parts.common2 = Slice(s1, t1, static_cast<ptrdiff_t>(s1.size()));
  return true;
}

}  // namespace

void SplitStringLaDList(std::string_view s1, std::string_view s2, TnlSplitParts& parts) {
  const auto n1 = static_cast<ptrdiff_t>(s1.size());
  const auto n2 = static_cast<ptrdiff_t>(s2.size());
  ptrdiff_t e1 = n1 - 1, q2 = 0;
  while (e1 >= 0 && ClassAt(s1, e1) == ClassAt(s2, q2) && ClassAt(s1, e1) != Cls::kOther) {
    --e1;
    ++q2;
  }
  if (ClassAt(s1, e1) != Cls::kDigit && ClassAt(s2, q2) == Cls::kDigit) {
    while (ClassAt(s2, q2) == Cls::kDigit) ++q2;
  }
  // Archive form: "file.r00" and "r05".
  if (q2 == 0 && IsLetter(ClassAt(s2, 0)) && ClassAt(s2, 1) == Cls::kDigit &&
      ClassAt(s1, e1) == Cls::kDigit) {
    ptrdiff_t d = 1;
    while (ClassAt(s2, d + 1) == Cls::kDigit) ++d;
    if (d + 1 <= n1) {
      parts.common1 = Slice(s1, 0, n1 - (d + 1));
      parts.first = Slice(s1, n1 - (d + 1), n1);
      parts.last = Slice(s2, 0, d + 1);
      parts.common2 = Slice(s2, d + 1, n2);
      return;
    }
  }
  parts.common1 = Slice(s1, 0, e1 + 1);
  parts.first = Slice(s1, e1 + 1, n1);
  parts.last = Slice(s2, 0, q2);
  parts.common2 = Slice(s2, q2, n2);
}

bool SplitString(std::string_view s1, std::string_view s2, TnlSplitParts& parts) {
  parts = {};
  const auto n1 = static_cast<ptrdiff_t>(s1.size());
  const auto n2 = static_cast<ptrdiff_t>(s2.size());
  if (n2 == 0) {  // no common ending with anything
    SplitStringLaDList(s1, s2, parts);
    return false;
  }
  ptrdiff_t p1 = n1, p2 = n2;
  while (At(s1, p1) == At(s2, p2)) {
    if (p1 == 0 || p2 == 0) return false;  // identical: nothing varies
    --p1;
    --p2;
  }
  if (IsLetter(ClassAt(s2, p2)) && ClassAt(s2, p2 + 1) == Cls::kDigit &&
      ClassAt(s1, p1) == ClassAt(s2, p2)) {
    ++p1;
    ++p2;
  }
  Cls cls1 = ClassAt(s1, p1);
  const Cls cls2 = ClassAt(s2, p2);

  if (p1 != n1 - 1 || p2 != n2 - 1) {
    if (cls1 != cls2) {
      if (cls1 == Cls::kOther || cls2 == Cls::kOther) return false;
      ++p1;
      cls1 = ClassAt(s1, p1);
    }
    ptrdiff_t t1 = p1, t2 = p2;
    while (t1 < n1 && ClassAt(s1, t1) == cls1) ++t1;
    while (t2 < n2 && ClassAt(s2, t2) == cls2) ++t2;
    if (t1 < n1) return FinishSplit(s1, s2, p1, p2, t1, t2, cls1, cls2, parts);
  }

  // No common ending. A second sample that is only a tail ("100", "r05") continues the first.
  if (s2.find("://") == std::string_view::npos) {
    SplitStringLaDList(s1, s2, parts);
    return false;
  }
  // Two full samples ("http://h/img001" and "tp://h/img100"): matching the end of one against
  // the start of the other would paste them into a junk address, so the runs at their ends vary.
  cls1 = ClassAt(s1, n1 - 1);
  if (cls1 == ClassAt(s2, n2 - 1) && IsRangeClass(cls1)) {
    return FinishSplit(s1, s2, n1 - 1, n2 - 1, n1, n2, cls1, cls1, parts);
  }
  return false;
}

bool SplitURL(std::string_view address, uint32_t firstNumber, TnlSplitEntries& entries) {
  entries = {};
  const size_t slash = address.rfind('/');
  if (slash == std::string_view::npos) return false;
  const size_t scheme = address.find("://");
  if (scheme != std::string_view::npos && slash == scheme + 2) {
    entries[0] = std::string(address);
    return true;
  }
  entries[0] = std::string(address.substr(0, slash + 1));
  const size_t dot = address.rfind('.');
  if (dot == std::string_view::npos || dot < slash) {
    entries[0] = std::string(address);
    return true;
  }
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  size_t stemEnd = dot;
  if (isLetter(address[dot - 1])) {
    // "photo5b.jpg": the number is the last digit run of the name; "b" joins the ending.
    for (size_t i = dot; i-- > slash + 1;) {
      if (isDigit(address[i])) {
        stemEnd = i + 1;
        break;
      }
    }
  }
  entries[3] = std::string(address.substr(stemEnd));
  const std::string_view stem = address.substr(slash + 1, stemEnd - slash - 1);
  if (stem.empty() || !(isLetter(stem.back()) || isDigit(stem.back()))) {
    entries[3] = std::string();
    entries[0] = std::string(address);
    return true;
  }
  const Cls cls = ClassAt(stem, static_cast<ptrdiff_t>(stem.size()) - 1);
  size_t k = 0;
  while (k < 3 && k < stem.size() &&
         ClassAt(stem, static_cast<ptrdiff_t>(stem.size() - 1 - k)) == cls) {
    ++k;
  }
  entries[2] = std::string(stem.substr(stem.size() - k));
  *entries[0] += stem.substr(0, stem.size() - k);
  entries[1] = std::string(IsLetter(cls) ? "a" : (firstNumber != 0 ? "1" : "0"));
  return true;
}

}  // namespace tnl

namespace tnl {
namespace {

enum class RunKind { kNone, kDigits, kLower, kUpper, kLetterDigits };

RunKind KindOf(std::string_view run) {
  if (run.empty()) return RunKind::kNone;
  if (std::all_of(run.begin(), run.end(), IsAsciiDigit)) return RunKind::kDigits;
  const Cls first = ClassAt(run, 0);
  if (IsLetter(first) && run.size() > 1 &&
      std::all_of(run.begin() + 1, run.end(), IsAsciiDigit)) {
    return RunKind::kLetterDigits;
  }
  if (run.size() > 3) return RunKind::kNone;
  for (size_t i = 0; i < run.size(); ++i) {
    if (ClassAt(run, static_cast<ptrdiff_t>(i)) != first) return RunKind::kNone;
  }
  return first == Cls::kLower ? RunKind::kLower : first == Cls::kUpper ? RunKind::kUpper
                                                                       : RunKind::kNone;
}

// "r00", "z01", "001": the numbered parts of a split archive.
bool IsArchivePart(std::string_view ext) {
  if (!ext.empty() && IsLetter(ClassAt(ext, 0))) ext.remove_prefix(1);
  return ext.size() >= 2 && ext.size() <= 3 &&
         std::all_of(ext.begin(), ext.end(), IsAsciiDigit);
}

// The text after "://", or all of it.
std::string_view AfterScheme(std::string_view s) {
  const size_t at = s.find("://");
  return at == std::string_view::npos ? s : s.substr(at + 3);
}

}  // namespace

bool LooksLikeSequence(std::string_view s1, std::string_view s2) {
  if (s1.empty() || s2.empty() || s1.back() == '/') return false;
  TnlSplitParts parts;
  SplitString(s1, s2, parts);
  const RunKind kind = KindOf(parts.first);
  if (kind == RunKind::kNone || kind != KindOf(parts.last)) return false;
  // Where the varying run lies in the first sample.
  const size_t runStart = parts.common1.size(), runEnd = runStart + parts.first.size();
  if (runEnd > s1.size() || s1.compare(0, runStart, parts.common1) != 0 ||
      s1.compare(runStart, parts.first.size(), parts.first) != 0) {
    return false;
  }
  const size_t slash = s1.rfind('/');
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = s1.rfind('.');
  const bool hasExt = dot != std::string_view::npos && dot >= nameStart;
  const std::string_view ext = hasExt ? s1.substr(dot + 1) : std::string_view();
  const bool inExt = hasExt && runStart > dot;
  if (inExt && !IsArchivePart(ext)) return false;

  // The second sample ends like the first, but for the run: "100.jpg" after "img001.jpg", "r05"
  // after "file.r00".
  const std::string tail = parts.last + std::string(s1.substr(runEnd));
  if (!s2.ends_with(tail)) return false;
  if (s2.find("://") == std::string_view::npos) return true;
  // A full second sample is the same address but for the run (its scheme may have lost letters).
  return AfterScheme(s2.substr(0, s2.size() - tail.size())) == AfterScheme(parts.common1);
}

}  // namespace tnl
