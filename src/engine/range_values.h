// The values of one bracket ("[001-100]", "[a-e]", "[a1-c3]"), generated on demand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tnl {

// A bracket's sequence of values. Values are computed from their index when asked for, so a
// bracket of two billion numbers costs no more memory than one of two.
class TnlRangeValues {
 public:
  enum class Kind {
    kList,          // one or two texts as written (unrecognised format, descending or equal ends)
    kLetters,       // "a".."zz": base-26 numbers written as letters
    kLetterDigits,  // "a1".."c3": a letter that advances each time the number wraps
    kDigits,        // "001".."100"
  };

  TnlRangeValues() = default;  // no values at all

  static TnlRangeValues List(std::string_view first);
  static TnlRangeValues List(std::string_view first, std::string_view last);
  static TnlRangeValues Letters(int64_t lo, int64_t hi, size_t width, char base);
  static TnlRangeValues LetterDigits(char letter, uint64_t lo, uint64_t bound, uint64_t modulus,
                                     size_t pad);
  static TnlRangeValues Digits(uint64_t lo, uint64_t hi, size_t pad);

  Kind GetKind() const { return kind_; }
  uint64_t Count() const { return count_; }
  // Appends value i (i < Count()) to out.
  void AppendValue(uint64_t i, std::string& out) const;
  std::string ValueAt(uint64_t i) const;

  // How many values end with s (a value ends with itself; every value ends with "").
  uint64_t CountEndingWith(std::string_view s) const;
  // How many values are exactly t.
  uint64_t CountEqualTo(std::string_view t) const;

 private:
  // Letter-digit values grouped by letter: fn(letter, first number, last number).
  template <typename Fn>
  void ForEachLetter(Fn fn) const {
    if (count_ == 0) return;
    const uint64_t last = lo_ + count_ - 1;
    for (uint64_t q = lo_ / modulus_; q <= last / modulus_; ++q) {
      const uint64_t start = q * modulus_;
      fn(static_cast<char>(letter_ + static_cast<char>(q)), (lo_ > start ? lo_ : start) - start,
         (last < start + modulus_ - 1 ? last : start + modulus_ - 1) - start);
    }
  }

  Kind kind_ = Kind::kList;
  uint64_t count_ = 0;
  std::string list_[2];
  uint64_t lo_ = 0;       // first number (letters: first base-26 number)
  uint64_t modulus_ = 1;  // letter-digits: the number wraps at this value
  size_t width_ = 0;      // letters: number of letters; digits: zero-padding width (0: none)
  char letter_ = 'a';     // letters: the letter of digit 0; letter-digits: the first letter
};

// Expands one bracket: first and last are its two end values as written. Always 0.
// beyondLimits, when given, tells whether the bracket gave only its two ends because a value lies
// beyond what a range can count (numbers above 2147483647, a letter with too many digits).
int ExpandRange(TnlRangeValues& values, std::string_view first, std::string_view last,
                bool* beyondLimits = nullptr);

// The base-26 value of a letter text, 'a' (or 'A' when the text starts upper-case) being 0.
int64_t AlphaToNumber(std::string_view text);

// Appends n in decimal, zero-padded to at least pad digits.
void AppendNumber(std::string& out, uint64_t n, size_t pad);

}  // namespace tnl
