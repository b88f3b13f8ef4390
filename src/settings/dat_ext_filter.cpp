#include "settings/dat_ext_filter.h"

#include "platform/string_table.h"

namespace tnl {

std::string CDatExtFilter::DisplayText() const {
  if (!exclude) return extensions;
  std::string format = LoadString(kIdsExcludeFormat);
  size_t at = format.find("%s");
  if (at != std::string::npos) format.replace(at, 2, extensions);
  return format;
}

}  // namespace tnl
