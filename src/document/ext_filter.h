// The pass rule of an extension filter, prepared once for testing many URLs.
#pragma once

#include <string>
#include <string_view>

#include "settings/dat_ext_filter.h"

namespace tnl {

// A URL's extension is its text after the last '.', query string included; a URL whose last '.'
// is not in its last path segment, or that has no '.', has none. An include filter lets a URL
// pass when the filter lists its extension (entries with or without a leading dot,
// case-sensitive), an exclude filter when it does not; a URL without an extension passes
// neither.
class ExtensionMatcher {
 public:
  explicit ExtensionMatcher(const CDatExtFilter& filter)
      : list_(";" + filter.extensions + ";"), exclude_(filter.exclude != 0) {}

  bool Passes(std::string_view url) const;

 private:
  // list_ holds ";ext" or ";.ext" followed by ';'.
  bool Lists(std::string_view ext) const;

  std::string list_;  // the extension list between two ';'
  bool exclude_;
};

}  // namespace tnl
