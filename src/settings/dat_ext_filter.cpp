/*
 * Gives an extension filter's display text and stores its flag and list as two keys of record i.
 */
#include "settings/dat_ext_filter.h"

#include "platform/string_table.h"
#include "settings/ini_profile.h"

namespace tnl {

std::string CDatExtFilter::DisplayText() const {
  if (!exclude) return extensions;
  // Only the first %s of the string-table format is replaced with the list; a format without %s is
  // shown unchanged.
  std::string format = LoadString(kIdsExcludeFormat);
  size_t at = format.find("%s");
  if (at != std::string::npos) format.replace(at, 2, extensions);
  return format;
}

void CDatExtFilter::Load(CIniProfile& profile, int i) {
  profile.Key(ListKey("FilterFlag", i)).GetInt(exclude);
  extensions = profile.ReadString(ListKey("FilterList", i), "");
}

void CDatExtFilter::Save(CIniProfile& profile, int i) const {
  profile.Key(ListKey("FilterFlag", i)).PutInt(exclude);
  profile.Key(ListKey("FilterList", i)).PutString(extensions);
}

}  // namespace tnl
