// CDatTarnel: the application options, section "General" of Tarnel.ini.
#pragma once

#include <string>

namespace tnl {

class CIniProfile;

// The desktop area in which a stored window position counts as visible.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px - x < width && py - y < height;
  }
};

class CDatTarnel {
 public:
  virtual ~CDatTarnel() = default;

  // Reads section "General" of Tarnel.ini; missing keys take the initialisers below. A window
  // that is to be restored at a position outside screen gets its off-screen flag.
  bool Load(CIniProfile& profile, const ScreenRect& screen);
  // Writes section "General" ("Version" always as 1).
  bool Save(CIniProfile& profile) const;

  // Copy the fields that the main-window and the drop-window pages of the options sheet edit.
  void CopyMainWindowPage(const CDatTarnel& other);
  void CopyDropWindowPage(const CDatTarnel& other);

  // Stored in "General"; the initialisers are the values of missing keys.
  int version = 0;  // layout version, always saved as 1; below 1 adds the digit readings
  int fullAuto = 1;
  int fillZero = 1;
  int autoFillOnDrop = 0;
  int forceToExpand = 0;
  int selectedDownloader = 0;  // adapter identifier 0 … 7
  int flatButton = 1;
  int rememberLastTab = 1;
  int lastTabIndex = 0;
  int firstWndPos = 0;  // 0 left to the system, 1 centred, 2 as at the last exit
  int lastMainWndPosX = 0;
  int lastMainWndPosY = 0;
  int rememberLastSetting = 1;
  int lastSettingIndex = 0;
  int rememberLastFilter = 0;
  int lastFilterIndex = 0;
  int useExternUserAgentFile = 0;
  std::string externUserAgentFile;
  std::string lastSaveFolder;
  int deleteSentItem = 1;
  int clearAfterSendAll = 0;
  std::string listAppPath;
  std::string listAppOption;
  int shuffleList = 1;
  int showDropWin = 1;
  int hideMainOnShowDrop = 1;
  int foregroundDropWnd = 1;
  int dropWinPos = 0;  // as firstWndPos
  int lastDropWndPosX = 0;
  int lastDropWndPosY = 0;
  int transparentDropWnd = 1;
  int transparency = 255;

  // Not stored: set while loading when a window is to be restored at a position outside the
  // screen; that window is then centred instead.
  int mainPosOffscreen = 0;
  int dropPosOffscreen = 0;

  bool operator==(const CDatTarnel&) const = default;
};

}  // namespace tnl
