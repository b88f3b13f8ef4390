// CDatExtension: one entry of the save-folder-by-extension list.
#pragma once

#include <string>

namespace tnl {

class CIniProfile;

class CDatExtension {
 public:
  virtual ~CDatExtension() = default;

  std::string extensions;  // separated by ';', each with or without a leading dot
  std::string folder;

  // Record i of the current list section: "Ext_i", "Folder_i".
  void Load(CIniProfile& profile, int i);
  void Save(CIniProfile& profile, int i) const;

  bool operator==(const CDatExtension&) const = default;
};

}  // namespace tnl
