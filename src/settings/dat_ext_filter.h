// CDatExtFilter: one extension filter of the main view's filter box.
#pragma once

#include <string>

namespace tnl {

class CIniProfile;

// String-table numbers of the filter texts.
inline constexpr unsigned kIdsNoFiltering = 57406;    // the fixed entry 0 of the filter list
inline constexpr unsigned kIdsExcludeFormat = 57407;  // "%s" stands for the extension list

class CDatExtFilter {
 public:
  virtual ~CDatExtFilter() = default;

  int exclude = 0;         // 1: the listed extensions are dropped; 0: only they are kept
  std::string extensions;  // separated by ';', each with or without a leading dot

  void Set(const std::string& extensionList, int excludeFlag) {
    extensions = extensionList;
    exclude = excludeFlag;
  }
  // What the filter box shows: the list itself, or "…を除外する" for an exclude filter.
  std::string DisplayText() const;

  // Record i of the current list section: "FilterFlag_i", "FilterList_i".
  void Load(CIniProfile& profile, int i);
  void Save(CIniProfile& profile, int i) const;

  bool operator==(const CDatExtFilter&) const = default;
};

}  // namespace tnl
