// The commands of the main window: menu entries, shortcuts, buttons and the list's context menu
// all come down to one of these.
#pragma once

namespace tnl::ui {

enum class Command {
  kSaveList,          // Ctrl+S
  kSaveToolFormat,    // Ctrl+Shift+S, "保存(&S)"
  kLoadList,          // Ctrl+O
  kExit,              // "Tarnelの終了(&X)"
  kPaste,             // Ctrl+V (frame)
  kCut,               // Ctrl+X (frame)
  kCopy,              // Ctrl+C (frame)
  kDelete,            // Del (frame)
  kClearList,         // Ctrl+N
  kSelectAll,         // Ctrl+A (frame)
  kClearTabText,      // Shift+Del
  kClearForm,         // Ctrl+Shift+N, "新規(&N)"
  kReplace,           // Ctrl+R
  kToggleDropWindow,  // "ドロップウィンドウの表示(&D)"
  kShowTextTab,       // Ctrl+1
  kShowUrlTab,        // Ctrl+2
  kOptions,           // F2
  kDownloadSettings,  // F3
  kHttpProxies,
  kFtpProxies,
  kExtensionFolders,  // Shift+F3
  kEditAliases,       // F4
  kReloadAliases,     // Ctrl+U
  kFilterList,        // Shift+F2
  kHelp,              // F1
  kShortcutList,      // Shift+F1
  kPathInfo,
  kAbout,
  kCycleWindows,      // F5
  kShowMainWindow,    // Shift+F5
  kNextDownloader,    // Shift+Space
  kRunTab,            // Shift+Enter
  kTarget,            // Alt+T, "&Target>>"
  kSendAll,           // Ctrl+L, "全登録(&A)"
  kSendSelected,      // Ctrl+Shift+L
  kOpenInBrowser,     // Ctrl+B, double-click on the list
  kLaunch,            // "起動(&X)"
  kNextTab,           // Ctrl+Tab
  kPreviousTab,       // Ctrl+Shift+Tab
};

}  // namespace tnl::ui
