// The program's own icons (SVG, compiled into the program).
#pragma once

#include <QIcon>

namespace tnl::ui {

// The program: the main window, the about box, the drop window in full-auto mode.
QIcon AppIcon();
// The drop window in analyse-only mode.
QIcon AnalyzeOnlyIcon();
// The icon of the download manager with the adapter identifier id (0 = the list format).
QIcon ManagerIcon(int id);
// The buttons: "new", "save", "send_all", "target".
QIcon ButtonIcon(const char* name);

}  // namespace tnl::ui
