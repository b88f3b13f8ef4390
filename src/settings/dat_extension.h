// CDatExtension: one entry of the save-folder-by-extension list.
#pragma once

#include <string>

namespace tnl {

class CDatExtension {
 public:
  virtual ~CDatExtension() = default;

  std::string extensions;  // separated by ';', each with or without a leading dot
  std::string folder;

  bool operator==(const CDatExtension&) const = default;
};

}  // namespace tnl
