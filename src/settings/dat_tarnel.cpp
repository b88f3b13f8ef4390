/*
 * Reads and writes the application options of section "General" by walking one table that pairs
 * each key with a member pointer, so key names and write order come from one place. Load fills
 * every listed field and then derives the two off-screen flags from the loaded positions and the
 * given screen. Save writes the same keys in the same order and replaces the stored version with
 * the layout constant. The two Copy methods take over only the fields of one options page and
 * leave the rest as they are.
 */
#include "settings/dat_tarnel.h"

#include <string_view>
#include <variant>

#include "settings/ini_profile.h"

namespace tnl {
namespace {

// The stored fields in the order they are written. Fields whose key is read with Key + GetInt
// (a missing key reads as 0) are marked; every other integer reads with its initialiser as
// default.
struct Field {
  const char* key;
  // A member pointer to either an int or a string field; Load and Save pick the branch with
  // get_if.
  std::variant<int CDatTarnel::*, std::string CDatTarnel::*> member;
  bool readAsZero = false;
};
// Adding a stored field needs only a row here, and its position sets where Save writes the key.
constexpr Field kFields[] = {
    {"Version", &CDatTarnel::version, true},
    {"FirstWndPos", &CDatTarnel::firstWndPos, true},
    {"LastMainWndPosX", &CDatTarnel::lastMainWndPosX},
    {"LastMainWndPosY", &CDatTarnel::lastMainWndPosY},
    {"DropWinPos", &CDatTarnel::dropWinPos, true},
    {"LastDropWndPosX", &CDatTarnel::lastDropWndPosX},
    {"LastDropWndPosY", &CDatTarnel::lastDropWndPosY},
    {"ShowDropWin", &CDatTarnel::showDropWin},
    {"HideMainOnShowDrop", &CDatTarnel::hideMainOnShowDrop},
    {"ForegroundDropWnd", &CDatTarnel::foregroundDropWnd},
    {"TransparentDropWnd", &CDatTarnel::transparentDropWnd},
    {"Transparency", &CDatTarnel::transparency},
    {"FullAuto", &CDatTarnel::fullAuto},
    {"FillZero", &CDatTarnel::fillZero},
    {"AutoFillOnDrop", &CDatTarnel::autoFillOnDrop},
    {"ForceToExpand", &CDatTarnel::forceToExpand},
    {"SelectedDownloader", &CDatTarnel::selectedDownloader, true},
    {"FlatButton", &CDatTarnel::flatButton},
    {"RememberLastTab", &CDatTarnel::rememberLastTab},
    {"LastTabIndex", &CDatTarnel::lastTabIndex, true},
    {"RememberLastSetting", &CDatTarnel::rememberLastSetting},
    {"LastSettingIndex", &CDatTarnel::lastSettingIndex, true},
    {"RememberLastFilter", &CDatTarnel::rememberLastFilter},
    {"LastFilterIndex", &CDatTarnel::lastFilterIndex, true},
    {"LastSaveFolder", &CDatTarnel::lastSaveFolder},
    {"UseExternUserAgentFile", &CDatTarnel::useExternUserAgentFile},
    {"ExternUserAgentFile", &CDatTarnel::externUserAgentFile},
    {"ShuffleList", &CDatTarnel::shuffleList},
    {"DeleteSentItem", &CDatTarnel::deleteSentItem},
    {"ClearAfterSendAll", &CDatTarnel::clearAfterSendAll, true},
    {"ListAppPath", &CDatTarnel::listAppPath},
    {"ListAppOption", &CDatTarnel::listAppOption},
};

constexpr int kLayoutVersion = 1;

}  // namespace

bool CDatTarnel::Load(CIniProfile& profile, const ScreenRect& screen) {
  // A default-constructed instance supplies each field's initialiser as the fallback of ReadInt.
  const CDatTarnel defaults;
  profile.SetSection("General");
  for (const Field& f : kFields) {
    if (auto m = std::get_if<int CDatTarnel::*>(&f.member)) {
      if (f.readAsZero) {
        profile.Key(f.key).GetInt(this->**m);
      } else {
        this->** m = profile.ReadInt(f.key, defaults.**m);
      }
    } else {
      // A missing text key reads as empty.
      this->*std::get<std::string CDatTarnel::*>(f.member) = profile.ReadString(f.key, "");
    }
  }
  // Only mode 2 restores the last position. E.g. on screen {0, 0, 1920, 1080} a stored X of 1920
  // fails Contains (1920 - 0 is not below 1920), so the flag becomes 1.
  mainPosOffscreen = firstWndPos == 2 && !screen.Contains(lastMainWndPosX, lastMainWndPosY);
  dropPosOffscreen = dropWinPos == 2 && !screen.Contains(lastDropWndPosX, lastDropWndPosY);
  return true;
}

bool CDatTarnel::Save(CIniProfile& profile) const {
  profile.SetSection("General");
  for (const Field& f : kFields) {
    if (auto m = std::get_if<int CDatTarnel::*>(&f.member)) {
      // Whatever version was loaded, the file is written as layout 1, so the next load reads a
      // version of at least 1.
      profile.Key(f.key).PutInt(*m == &CDatTarnel::version ? kLayoutVersion : this->**m);
    } else {
      profile.Key(f.key).PutString(this->*std::get<std::string CDatTarnel::*>(f.member));
    }
  }
  return true;
}

void CDatTarnel::CopyMainWindowPage(const CDatTarnel& other) {
  firstWndPos = other.firstWndPos;
  deleteSentItem = other.deleteSentItem;
  clearAfterSendAll = other.clearAfterSendAll;
  rememberLastTab = other.rememberLastTab;
  rememberLastSetting = other.rememberLastSetting;
  rememberLastFilter = other.rememberLastFilter;
  flatButton = other.flatButton;
  useExternUserAgentFile = other.useExternUserAgentFile;
  externUserAgentFile = other.externUserAgentFile;
}

void CDatTarnel::CopyDropWindowPage(const CDatTarnel& other) {
  dropWinPos = other.dropWinPos;
  showDropWin = other.showDropWin;
  hideMainOnShowDrop = other.hideMainOnShowDrop;
  foregroundDropWnd = other.foregroundDropWnd;
  transparentDropWnd = other.transparentDropWnd;
  transparency = other.transparency;
}

}  // namespace tnl
