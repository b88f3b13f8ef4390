#include "engine/range_values.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/ascii.h"

namespace tnl {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }

// Letters of one case only: a text such as "aB" has no base-26 value, since 'B' is no digit
// of the lower-case alphabet.
bool SingleCaseLetters(std::string_view s) {
  if (s.empty()) return true;
  return std::all_of(s.begin(), s.end(), IsUpper(s[0]) ? IsUpper : IsLower);
}

// One letter, then only digits.
bool IsLetterThenDigits(std::string_view s) {
  return !s.empty() && IsLetter(s[0]) && (s.size() == 1 || AllDigits(s.substr(1)));
}

// Decimal value of an all-digit text (empty: 0); false when it exceeds max.
bool ParseDecimal(std::string_view s, uint64_t max, uint64_t& out) {
  uint64_t value = 0;
  for (char c : s) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (max - digit) / 10) return false;
    value = value * 10 + digit;
  }
  out = value;
  return true;
}

// Number of m in [0, x] with m % period == rest.
uint64_t CountCongruentUpTo(uint64_t x, uint64_t period, uint64_t rest) {
  return x < rest ? 0 : (x - rest) / period + 1;
}

// Number of m in [a, b] whose decimal text (zero-padded to pad) ends with the digits s.
uint64_t CountNumbersEndingWith(uint64_t a, uint64_t b, size_t pad, std::string_view s) {
  if (a > b) return 0;
  if (s.empty()) return b - a + 1;
  if (!AllDigits(s) || s.size() > 19) return 0;
  uint64_t period = 1;
  for (size_t k = 0; k < s.size(); ++k) period *= 10;
  uint64_t rest = 0;
  ParseDecimal(s, std::numeric_limits<uint64_t>::max(), rest);
  // Only texts at least as long as s can end with it.
  if (s.size() > 1 && pad < s.size()) a = std::max(a, period / 10);
  if (a > b) return 0;
  uint64_t below = a == 0 ? 0 : CountCongruentUpTo(a - 1, period, rest);
  return CountCongruentUpTo(b, period, rest) - below;
}

// 1 when some m in [a, b] is written (zero-padded to pad) exactly as t, else 0.
uint64_t CountNumberText(uint64_t a, uint64_t b, size_t pad, std::string_view t) {
  uint64_t m = 0;
  if (t.empty() || !AllDigits(t) || !ParseDecimal(t, std::numeric_limits<uint64_t>::max(), m)) {
    return 0;
  }
  if (m < a || m > b) return 0;
  std::string text;
  AppendNumber(text, m, pad);
  return text == t ? 1 : 0;
}

void AppendLetters(std::string& out, uint64_t n, size_t width, char base) {
  const size_t at = out.size();
  out.resize(at + width);
  for (size_t k = width; k-- > 0;) {
    out[at + k] = static_cast<char>(base + static_cast<char>(n % 26));
    n /= 26;
  }
}

}  // namespace

void AppendNumber(std::string& out, uint64_t n, size_t pad) {
  char digits[20];
  size_t len = 0;
  do {
    digits[sizeof digits - 1 - len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (pad > len) out.append(pad - len, '0');
  out.append(digits + sizeof digits - len, len);
}

int64_t AlphaToNumber(std::string_view text) {
  if (text.empty()) return 0;
  const char base = IsUpper(text[0]) ? 'A' : 'a';
  // Unsigned arithmetic: a text too long for 64 bits wraps instead of overflowing.
  uint64_t value = 0;
  for (char c : text) value = value * 26 + static_cast<uint64_t>(static_cast<int64_t>(c - base));
  return static_cast<int64_t>(value);
}

TnlRangeValues TnlRangeValues::List(std::string_view first) {
  TnlRangeValues v;
  v.kind_ = Kind::kList;
  v.list_[0] = first;
  v.count_ = 1;
  return v;
}

TnlRangeValues TnlRangeValues::List(std::string_view first, std::string_view last) {
  TnlRangeValues v = List(first);
  v.list_[1] = last;
  v.count_ = 2;
  return v;
}

TnlRangeValues TnlRangeValues::Letters(int64_t lo, int64_t hi, size_t width, char base) {
  TnlRangeValues v;
  v.kind_ = Kind::kLetters;
  v.lo_ = static_cast<uint64_t>(lo);
  v.count_ = static_cast<uint64_t>(hi - lo) + 1;
  v.width_ = width;
  v.letter_ = base;
  return v;
}

TnlRangeValues TnlRangeValues::LetterDigits(char letter, uint64_t lo, uint64_t bound,
                                            uint64_t modulus, size_t pad) {
  TnlRangeValues v;
  v.kind_ = Kind::kLetterDigits;
  v.letter_ = letter;
  v.lo_ = lo;
  v.count_ = bound >= lo ? bound - lo + 1 : 0;
  v.modulus_ = modulus;
  v.width_ = pad;
  return v;
}

TnlRangeValues TnlRangeValues::Digits(uint64_t lo, uint64_t hi, size_t pad) {
  TnlRangeValues v;
  v.kind_ = Kind::kDigits;
  v.lo_ = lo;
  v.count_ = hi - lo + 1;
  v.width_ = pad;
  return v;
}

void TnlRangeValues::AppendValue(uint64_t i, std::string& out) const {
  switch (kind_) {
    case Kind::kList:
      out.append(list_[i]);
      break;
    case Kind::kLetters:
      AppendLetters(out, lo_ + i, width_, letter_);
      break;
    case Kind::kLetterDigits: {
      const uint64_t n = lo_ + i;
      out.push_back(static_cast<char>(letter_ + static_cast<char>(n / modulus_)));
      AppendNumber(out, n % modulus_, width_);
      break;
    }
    case Kind::kDigits:
      AppendNumber(out, lo_ + i, width_);
      break;
  }
}

std::string TnlRangeValues::ValueAt(uint64_t i) const {
  std::string out;
  AppendValue(i, out);
  return out;
}

uint64_t TnlRangeValues::CountEndingWith(std::string_view s) const {
  switch (kind_) {
    case Kind::kList:
    case Kind::kLetters: {  // at most 26^3 values
      uint64_t n = 0;
      std::string value;
      for (uint64_t i = 0; i < count_; ++i) {
        value.clear();
        AppendValue(i, value);
        n += value.ends_with(s) ? 1 : 0;
      }
      return n;
    }
    case Kind::kDigits:
      return CountNumbersEndingWith(lo_, lo_ + count_ - 1, width_, s);
    case Kind::kLetterDigits: {
      uint64_t n = 0;
      ForEachLetter([&](char letter, uint64_t a, uint64_t b) {
        n += CountNumbersEndingWith(a, b, width_, s);
        // s may also reach into the letter: the letter and the whole number.
        if (!s.empty() && s[0] == letter) n += CountNumberText(a, b, width_, s.substr(1));
      });
      return n;
    }
  }
  return 0;
}

uint64_t TnlRangeValues::CountEqualTo(std::string_view t) const {
  switch (kind_) {
    case Kind::kList:
      return (count_ > 0 && list_[0] == t ? 1 : 0) + (count_ > 1 && list_[1] == t ? 1 : 0);
    case Kind::kLetters:
      return t.size() == width_ && CountEndingWith(t) > 0 ? 1 : 0;
    case Kind::kDigits:
      return CountNumberText(lo_, lo_ + count_ - 1, width_, t);
    case Kind::kLetterDigits: {
      uint64_t n = 0;
      ForEachLetter([&](char letter, uint64_t a, uint64_t b) {
        if (!t.empty() && t[0] == letter) n += CountNumberText(a, b, width_, t.substr(1));
      });
      return n;
    }
  }
  return 0;
}

int ExpandRange(TnlRangeValues& values, std::string_view first, std::string_view last,
                bool* beyondLimits) {
  if (beyondLimits) *beyondLimits = false;
  const size_t l1 = first.size(), l2 = last.size();
  const bool firstLetters = std::all_of(first.begin(), first.end(), IsLetter);
  const bool lastLetters = std::all_of(last.begin(), last.end(), IsLetter);

  if (firstLetters && lastLetters && l1 == l2 && l1 < 4 && SingleCaseLetters(first) &&
      SingleCaseLetters(last)) {
    const int64_t lo = AlphaToNumber(first), hi = AlphaToNumber(last);
    const char base = !first.empty() && IsUpper(first[0]) ? 'A' : 'a';
    if (lo > hi) {
      values = TnlRangeValues::List(first, last);
    } else if (lo == hi) {
      values = TnlRangeValues::List(first);
    } else {
      values = TnlRangeValues::Letters(lo, hi, l2, base);
    }
    return 0;
  }

  if (IsLetterThenDigits(first) && IsLetterThenDigits(last)) {
    // Both letters of one case, so the letter stays a letter while it advances; numbers and
    // the power of ten in 64 bits; anything else is an unrecognised format.
    constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
    uint64_t lo = 0, hi = 0;
    const bool sameCase = IsUpper(first[0]) == IsUpper(last[0]);
    if (sameCase && l2 - 1 <= 18 && ParseDecimal(first.substr(1), kMax, lo) &&
        ParseDecimal(last.substr(1), kMax, hi)) {
      int64_t modulus = 1;
      for (size_t k = 1; k < l2; ++k) modulus *= 10;
      const int64_t span = last[0] - first[0];
      int64_t shift = 0, bound = 0;
      if (!__builtin_mul_overflow(span, modulus, &shift) &&
          !__builtin_add_overflow(static_cast<int64_t>(hi), shift, &bound)) {
        const uint64_t top = bound < 0 ? 0 : static_cast<uint64_t>(bound);
        // A bound below the first number (the letter goes backwards) leaves no value.
        values = bound < 0 || top < lo ? TnlRangeValues()
                                       : TnlRangeValues::LetterDigits(
                                             first[0], lo, top, static_cast<uint64_t>(modulus),
                                             l1 == l2 ? l1 - 1 : 0);
        return 0;
      }
    }
    if (beyondLimits) *beyondLimits = sameCase;
    values = TnlRangeValues::List(first, last);
    return 0;
  }

  // An empty bound counts as the number 0 here.
  if ((first.empty() || AllDigits(first)) && (last.empty() || AllDigits(last))) {
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    uint64_t lo = 0, hi = 0;
    if (ParseDecimal(first, kMax, lo) && ParseDecimal(last, kMax, hi)) {
      if (lo > hi) {
        values = TnlRangeValues::List(first, last);
      } else if (lo == hi) {
        values = TnlRangeValues::List(first);
      } else {
        // A first value written with a leading zero ("01") sets the width even when the last
        // value is longer: [01-100] gives 01 ... 99, 100.
        const bool zeroLed = l1 >= 2 && first[0] == '0';
        values = TnlRangeValues::Digits(lo, hi, l1 >= l2 || zeroLed ? l1 : 0);
      }
      return 0;
    }
    if (beyondLimits) *beyondLimits = true;
  }

  values = TnlRangeValues::List(first, last);
  return 0;
}

}  // namespace tnl
