/*
 * Turns sample addresses into range templates by running the analyzer's split on each sample and
 * reshaping the four parts. TemplateParts retries with forced expansion when nothing varies, then
 * guesses a missing first value. AutoFillText does this for each line, aligns the bounds and
 * rebuilds "prefix[first-last]suffix".
 */
#include "engine/range_template.h"

#include <algorithm>

#include "engine/analyzer.h"
#include "engine/ascii.h"
#include "engine/tokenizer.h"

namespace tnl {

std::array<std::string, 4> SplitSample(std::string_view text, bool force) {
  TnlAnalyzeOption option;
  option.forceExpand = force ? 1 : 0;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.ExtractAndSplit(text);
  std::array<std::string, 4> parts;
  // The parts are read by index in the order prefix, first value, last value, suffix.
  for (size_t i = 0; i < parts.size(); ++i) parts[i] = analyzer.Output().TextAt(i);
  return parts;
}

std::array<std::string, 4> TemplateParts(std::string_view address) {
  std::array<std::string, 4> p = SplitSample(address, false);
  // The retry splits only the text before the varying part, now also at '-' and '~'.
  if (p[1].empty() && p[2].empty() && p[3].empty()) p = SplitSample(p[0], true);
  if (p[1].empty() && !p[2].empty()) p[1] = GuessFirstValue(p[2]);
  return p;
}

std::string GuessFirstValue(std::string_view last) {
  if (last.empty()) return "";
  // Examples: "s" and "r15" both give "r00"; "q1" matches no case and gives empty.
  if (last[0] >= 'r' && last[0] <= 'z' && (last.size() == 1 || AllDigits(last.substr(1)))) {
    return "r00";
  }
  if (AllLetters(last)) return "a";
  if (AllDigits(last)) return "1";
  return "";
}

void AlignRangeBounds(std::string& first, std::string& last, bool fillZero) {
  const bool digits = AllDigits(last);
  if (!digits && !AllLetters(last)) return;
  const char back = last.back();
  const char pad = IsAsciiDigit(back) ? '0' : IsAsciiLower(back) ? 'a' : 'A';
  if (!fillZero && digits) {
    // Without padding the first value loses its leading zeros, but never a significant digit
    // ("001" gives "1", "10" stays "10").
    size_t significant = first.find_first_not_of('0');
    // An all-zero first value keeps one zero ("000" gives "0"); an empty one stays empty.
    if (significant == std::string::npos) significant = first.empty() ? 0 : first.size() - 1;
    first.erase(0, significant);
    return;
  }
  // Both values take the width of the last one: padded in front, or shortened by their leading
  // padding characters only, so that no significant character is cut away.
  const size_t n = last.size();
  auto align = [&](std::string& value) {
    if (value.size() < n) {
      value.insert(0, n - value.size(), pad);
    } else {
      size_t excess = value.size() - n;
      size_t leading = value.find_first_not_of(pad);
      if (leading == std::string::npos) leading = value.size();
      // Example with last "10": first "001" has excess 1 and 2 leading zeros, so one is cut,
      // giving "01".
      value.erase(0, std::min(excess, leading));
    }
  };
  align(first);
  align(last);
}

std::string AutoFillText(std::string_view text, bool fillZero) {
  TnlTokenizer lines("\r\n", /*noQuotes=*/true);
  lines.Split(text);
  std::string rebuilt;
  for (size_t i = 0; i < lines.Count(); ++i) {
    std::array<std::string, 4> parts = TemplateParts(lines.At(i));
    // A line with no first or last value adds nothing to the result.
    if (parts[1].empty() || parts[2].empty()) continue;
    AlignRangeBounds(parts[1], parts[2], fillZero);
    rebuilt += parts[0] + "[" + parts[1] + "-" + parts[2] + "]" + parts[3] + "\n";
  }
  return rebuilt;
}

}  // namespace tnl
