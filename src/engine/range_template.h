// Building range templates from sample addresses: the manual tab's template fields and the
// drop window's automatic fill ("http://h/img10.jpg" becomes "http://h/img[01-10].jpg").
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tnl {

// The four split parts (text before the varying part, first value, last value, text after) of
// the first address of text; a missing part is empty. force: split at '-' and '~' without
// white space as well.
std::array<std::string, 4> SplitSample(std::string_view text, bool force);

// The split parts of one address as a template: split as written, else split with forced
// expansion; a first value the address does not give is guessed (GuessFirstValue).
std::array<std::string, 4> TemplateParts(std::string_view address);

// The first value that goes with a last value when an address gives none: "r00" for one letter
// r to z followed by nothing or digits only (a split archive's part, r15 or s), "a" for letters
// only, "1" for digits only, else empty.
std::string GuessFirstValue(std::string_view last);

// Pads or cuts the first and last values of a range for "FillZero" (fillZero), or, without it,
// drops the first value's leading zeros.
void AlignRangeBounds(std::string& first, std::string& last, bool fillZero);

// Each line of text that splits into a first and a last value becomes
// "prefix[first-last]suffix" with the bounds aligned; other lines are left out.
std::string AutoFillText(std::string_view text, bool fillZero);

}  // namespace tnl
