#include "settings/dat_tarnel.h"

namespace tnl {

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
