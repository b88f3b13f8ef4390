/*
 * Runs the settings commands. Each one opens its sheet or editor on the frame, and when the dialog
 * reports OK it refreshes the parts of the main view that show what was edited. ApplyOptions
 * passes the option sheet's results on to the view's buttons, and also to the drop window when the
 * frame's drop window is a CDlgDropWin.
 */
#include "ui/settings_commands.h"

#include <QLineEdit>

#include "document/tarnel_doc.h"
#include "ui/dl_setting_list_dlg.h"
#include "ui/drop_win.h"
#include "ui/ext_filter_dlg.h"
#include "ui/ext_folder_dlg.h"
#include "ui/main_frame.h"
#include "ui/options_sheet.h"
#include "ui/path_info_dlg.h"
#include "ui/proxy_list_dlg.h"
#include "ui/tarnel_view.h"

namespace tnl::ui {

void ApplyOptions(CMainFrame& frame) {
  frame.View()->ApplyButtonLook();
  if (auto* drop = qobject_cast<CDlgDropWin*>(frame.DropWindow())) drop->ApplyOptions();
}

bool RunSettingsCommand(Command command, CTarnelDoc& doc, CMainFrame& frame) {
  Settings& settings = doc.GetSettings();
  CTarnelView* view = frame.View();
  switch (command) {
    case Command::kOptions:
      if (ShowOptionsSheet(doc, &frame)) ApplyOptions(frame);
      return true;
    case Command::kDownloadSettings:
      // The result is not checked, so the setting list is refilled after every close;
      // FillSettingList keeps the current choice when that index still exists.
      ShowDlSettingListDialog(settings, &frame);
      view->FillSettingList();
      return true;
    case Command::kHttpProxies:
      // Only the HTTP proxies appear in a view list, so only this editor's OK refills one.
      if (ShowProxyListDialog(settings, ProxyKind::kHttp, &frame)) view->FillProxyList();
      return true;
    case Command::kFtpProxies:
      ShowProxyListDialog(settings, ProxyKind::kFtp, &frame);
      return true;
    case Command::kExtensionFolders:
      ShowExtFolderDialog(settings.extensionFolders, view->SaveFolderField()->text(), &frame);
      return true;
    case Command::kFilterList:
      if (ShowExtFilterDialog(settings.filters, &frame)) {
        view->FillFilterList();
        // Edited filters can shift indices, so the view goes back to the first filter.
        view->SelectFilter(0);
      }
      return true;
    case Command::kPathInfo:
      if (ShowPathInfoDialog(doc, &frame)) {
        // The list format takes its program from the options when it looks again.
        for (CDwnBase* adapter : doc.Adapters()) {
          if (adapter->GetId() == kDwnList) adapter->Detect();
        }
        // Reselecting the current manager applies its enabled state again, and for the list format
        // that state depends on the list program path.
        view->SelectDownloader(doc.CurrentAdapter());
      }
      return true;
    default:
      return false;
  }
}

}  // namespace tnl::ui
