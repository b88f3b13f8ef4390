// A stand-in for the drop window: a small icon window that the frame shows, hides and places
// like the real one (the drop target and its menu come with the drop window itself).
#pragma once

class QWidget;

namespace tnl {
class CTarnelDoc;
}

namespace tnl::ui {

class CMainFrame;

// A top-level window with the desktop as parent; the frame owns it.
QWidget* CreateDropWindow(CMainFrame& frame, CTarnelDoc& doc);

}  // namespace tnl::ui
