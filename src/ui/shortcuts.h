// The two shortcut tables of the main window. The main table applies wherever the focus is in the
// program's windows, unless a modal dialog is open; the frame's table (the list's edit keys)
// applies only when the focus is not in a text field, so text fields keep their own editing keys.
#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>
#include <vector>

#include "ui/commands.h"

class QKeyEvent;
class QWidget;

namespace tnl::ui {

struct Shortcut {
  QKeyCombination key;
  Command command;
};

const std::vector<Shortcut>& MainShortcuts();
const std::vector<Shortcut>& FrameShortcuts();

// The key of a key event as the tables hold it (keypad and other modifiers ignored, Enter and
// Return alike).
QKeyCombination KeyOf(const QKeyEvent& event);
// The command of key in table, if any.
std::optional<Command> Lookup(const std::vector<Shortcut>& table, QKeyCombination key);
// The first key of command in either table, as menus show it ("Ctrl+Shift+S"); empty without one.
QString ShortcutText(Command command);
// True for widgets that edit text: the frame's edit keys stay theirs.
bool IsTextField(const QWidget* widget);

}  // namespace tnl::ui
