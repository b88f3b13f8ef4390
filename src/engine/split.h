// Sequence inference from two sample addresses, and the split of a single address into the four
// parts of a one-bracket template (common1 + "[" + first + "-" + last + "]" + common2).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tnl {

struct TnlSplitParts {
  std::string common1;  // common beginning
  std::string first;    // varying part of the first sample
  std::string last;     // varying part of the second sample
  std::string common2;  // common ending
};

// Compares two samples from their ends and finds the varying run between a common beginning and
// a common ending. sample2 may lack the first letters of its scheme or be only the tail of an
// address. True when a split was found; the parts are also filled (by SplitStringLaDList) when
// the samples have no common ending. Samples that are identical (one used up while every
// compared character matched) or whose differing characters cannot form a range leave all four
// parts empty.
bool SplitString(std::string_view sample1, std::string_view sample2, TnlSplitParts& parts);

// The split of samples without a common ending: the tail of sample1 is matched, class by class,
// against the start of sample2 ("http://h/img001" and "100"; "http://h/file.r00" and "r05").
void SplitStringLaDList(std::string_view sample1, std::string_view sample2, TnlSplitParts& parts);

// Whether two samples read from a text stand for a sequence: they differ in one run that a bracket
// can hold (digits, up to three letters of one case, a letter with digits), of the same kind in
// both and not inside the file name's extension (split-archive parts such as "r00" aside), and
// agree everywhere else. A second sample without "://" is the changing end of the first and must
// end like it: with the same extension, or as the archive part ("r05" after "file.r00"). A first
// sample ending in '/' has nothing to vary.
bool LooksLikeSequence(std::string_view sample1, std::string_view sample2);

// Guesses the parts of a single address: the last up to three letters or digits of its file
// name vary, from "a" or from "1" ("0" when firstNumber is 0). Entries it does not reach stay
// empty optionals. False when the address has no '/'.
using TnlSplitEntries = std::array<std::optional<std::string>, 4>;
bool SplitURL(std::string_view address, uint32_t firstNumber, TnlSplitEntries& entries);

}  // namespace tnl
