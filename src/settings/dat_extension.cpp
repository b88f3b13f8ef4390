/*
 * Stores one extension-to-folder entry as two keys of record i and reads both back, with empty
 * text for a missing key.
 */
#include "settings/dat_extension.h"

#include "settings/ini_profile.h"

namespace tnl {

void CDatExtension::Load(CIniProfile& profile, int i) {
  extensions = profile.ReadString(ListKey("Ext", i), "");
  folder = profile.ReadString(ListKey("Folder", i), "");
}

void CDatExtension::Save(CIniProfile& profile, int i) const {
  profile.Key(ListKey("Ext", i)).PutString(extensions);
  profile.Key(ListKey("Folder", i)).PutString(folder);
}

}  // namespace tnl
