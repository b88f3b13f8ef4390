/*
 * Tests a URL's extension against the ';'-framed list that the constructor builds.
 */
#include "document/ext_filter.h"

namespace tnl {

bool ExtensionMatcher::Lists(std::string_view ext) const {
  std::string_view list = list_;
  // For ";jpg;.png;" and "png", the hit at 6 ends just before the ';' at 9 and follows a '.' that
  // follows a ';', so it counts. Starting the search at 1 keeps list[at - 1] in range.
  for (size_t at = list.find(ext, 1); at != std::string_view::npos; at = list.find(ext, at + 1)) {
    size_t end = at + ext.size();
    if (end >= list.size() || list[end] != ';') continue;
    if (list[at - 1] == ';' || (list[at - 1] == '.' && at >= 2 && list[at - 2] == ';')) return true;
  }
  return false;
}

bool ExtensionMatcher::Passes(std::string_view url) const {
  size_t dot = url.rfind('.');
  if (dot == std::string_view::npos) return false;
  size_t slash = url.rfind('/');
  if (slash != std::string_view::npos && slash > dot) return false;
  return Lists(url.substr(dot + 1)) != exclude_;
}

}  // namespace tnl
