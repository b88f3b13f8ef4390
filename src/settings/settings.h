// Settings: every option, profile and list that persists in Tarnel.ini and dlset.ini, with the
// loading the program does at start and the saving it does at exit.
#pragma once

#include <string>
#include <vector>

#include "engine/string_array.h"
#include "settings/dat_aria2.h"
#include "settings/dat_dl_setting.h"
#include "settings/dat_ext_filter.h"
#include "settings/dat_extension.h"
#include "settings/dat_list.h"
#include "settings/dat_proxy.h"
#include "settings/dat_tarnel.h"
#include "settings/ini_profile.h"

namespace tnl {

inline constexpr char kTarnelIniName[] = "Tarnel.ini";
inline constexpr char kDlsetIniName[] = "dlset.ini";

// String-table numbers of the built-in reading lines, ':' between lines.
inline constexpr unsigned kIdsAlphabetReadings = 57464;
inline constexpr unsigned kIdsDigitReadings = 57465;

// What went wrong while loading or saving; empty when everything went well.
struct SettingsResult {
  std::vector<std::string> errors;
  // What the user should know although nothing failed (a broken file set aside, ...).
  std::vector<std::string> notices;
  bool ok() const { return errors.empty(); }
  explicit operator bool() const { return ok(); }
};

class Settings {
 public:
  CDatTarnel options;
  int reget2 = 0;               // "Experimental": kept and written back, read by nothing else
  int downloadAccelerator = 0;  // likewise
  std::vector<CDatDLSetting> profiles;  // dlset.ini, in file order
  CDatList<std::string> userAgents;     // not stored: see LoadUserAgents
  CDatList<CDatExtension> extensionFolders;
  CDatList<CDatProxy> httpProxies;  // after loading, each entry's id is its position
  CDatList<CDatProxy> ftpProxies;
  CDatList<CDatExtFilter> filters;  // entry 0 is the fixed "no filtering" entry, never stored
  std::vector<std::string> searchHistory;   // oldest first
  std::vector<std::string> replaceHistory;  // oldest first
  TnlStringArray readingList;  // "result, reading, reading..." lines of the reading conversion
  CDatAria2 aria2;             // section "Aria2": the download server's remote control

  // Reads Tarnel.ini and dlset.ini of appFolder (profiles from an older Tarnel.ini when there is
  // no dlset.ini). Missing files give the defaults. A file that exists but cannot be read (or is
  // no regular file) is reported, loads as empty and is then never overwritten by SaveSettings,
  // so that its settings are not lost. A file that reads but is no settings file is reported as
  // a notice, loads as empty, and is set aside by SaveSettings before the new one is written.
  // screen decides the off-screen flags of the two windows.
  SettingsResult LoadSettings(const std::string& appFolder, const ScreenRect& screen);
  // Replaces Tarnel.ini and then dlset.ini of appFolder, each written whole and atomically and
  // readable by its owner only. A file that cannot be written keeps its old content.
  SettingsResult SaveSettings(const std::string& appFolder) const;
  // Fills userAgents from the built-in list or the external file of the options.
  void LoadUserAgents();

  // The two halves of LoadSettings and SaveSettings on profiles that hold the files' content.
  // Without dlset (no dlset.ini) the profiles come from the older layout inside Tarnel.ini.
  void Load(CIniProfile& tarnel, CIniProfile* dlset, const ScreenRect& screen);
  // Writes every section into the two profiles, in the order of the files.
  void Write(CIniProfile& tarnel, CIniProfile& dlset) const;

 private:
  std::vector<std::string> unreadable_;  // paths that could not be read by LoadSettings
  // Paths that read as no settings file; emptied as SaveSettings sets them aside.
  mutable std::vector<std::string> broken_;
};

}  // namespace tnl
