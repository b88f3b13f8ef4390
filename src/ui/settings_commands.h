// The frame's commands that open the settings sheets and the editor dialogs, and what the main
// window does after each closes with OK.
#pragma once

#include "ui/commands.h"

namespace tnl {
class CTarnelDoc;
}

namespace tnl::ui {

class CMainFrame;

// Opens the sheet or editor of command; false (nothing opened) for another command.
bool RunSettingsCommand(Command command, CTarnelDoc& doc, CMainFrame& frame);

// After the options sheet's OK: the buttons' look, and the drop window's translucency, topmost
// state and mode (its menu reads the options each time it opens).
void ApplyOptions(CMainFrame& frame);

}  // namespace tnl::ui
