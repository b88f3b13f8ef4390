/*
 * Holds the main window's two key tables, plus the helpers that turn a key event into a table key,
 * look up its command, show a command's key in menus and tell whether a widget edits text. Lookup
 * and ShortcutText scan the tables in order and return the first match, so table order decides
 * which key a command shows.
 */
#include "ui/shortcuts.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tnl::ui {
namespace {

// Short names for the modifiers, used to keep the table rows readable.
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

}  // namespace

const std::vector<Shortcut>& MainShortcuts() {
  // Built once, on the first call, and then shared by reference for the rest of the run.
  static const std::vector<Shortcut> table = {
      {QKeyCombination(kCtrl, Qt::Key_S), Command::kSaveList},
      {QKeyCombination(kCtrl | kShift, Qt::Key_S), Command::kSaveToolFormat},
      {QKeyCombination(kCtrl, Qt::Key_O), Command::kLoadList},
      {QKeyCombination(kCtrl, Qt::Key_N), Command::kClearList},
      {QKeyCombination(kShift, Qt::Key_Delete), Command::kClearTabText},
      {QKeyCombination(kCtrl | kShift, Qt::Key_N), Command::kClearForm},
      {QKeyCombination(kCtrl, Qt::Key_R), Command::kReplace},
      {QKeyCombination(kCtrl, Qt::Key_1), Command::kShowTextTab},
      {QKeyCombination(kCtrl, Qt::Key_2), Command::kShowUrlTab},
      {QKeyCombination(kNone, Qt::Key_F2), Command::kOptions},
      {QKeyCombination(kNone, Qt::Key_F3), Command::kDownloadSettings},
      {QKeyCombination(kShift, Qt::Key_F3), Command::kExtensionFolders},
      {QKeyCombination(kNone, Qt::Key_F4), Command::kEditAliases},
      {QKeyCombination(kCtrl, Qt::Key_U), Command::kReloadAliases},
      {QKeyCombination(kShift, Qt::Key_F2), Command::kFilterList},
      {QKeyCombination(kNone, Qt::Key_F1), Command::kHelp},
      {QKeyCombination(kShift, Qt::Key_F1), Command::kShortcutList},
      {QKeyCombination(kNone, Qt::Key_F5), Command::kCycleWindows},
      {QKeyCombination(kShift, Qt::Key_F5), Command::kShowMainWindow},
      {QKeyCombination(kShift, Qt::Key_Space), Command::kNextDownloader},
      {QKeyCombination(kShift, Qt::Key_Return), Command::kRunTab},
      {QKeyCombination(kAlt, Qt::Key_T), Command::kTarget},
      {QKeyCombination(kCtrl, Qt::Key_L), Command::kSendAll},
      {QKeyCombination(kCtrl | kShift, Qt::Key_L), Command::kSendSelected},
      {QKeyCombination(kCtrl, Qt::Key_B), Command::kOpenInBrowser},
      {QKeyCombination(kCtrl, Qt::Key_Tab), Command::kNextTab},
      // Ctrl+Shift+Tab arrives as Backtab, with or without the Shift the keyboard reports.
      {QKeyCombination(kCtrl | kShift, Qt::Key_Backtab), Command::kPreviousTab},
      {QKeyCombination(kCtrl, Qt::Key_Backtab), Command::kPreviousTab},
  };
  return table;
}

const std::vector<Shortcut>& FrameShortcuts() {
  // Only the list's edit keys; the caller applies this table when the focus is outside text
  // fields.
  static const std::vector<Shortcut> table = {
      {QKeyCombination(kCtrl, Qt::Key_V), Command::kPaste},
      {QKeyCombination(kCtrl, Qt::Key_X), Command::kCut},
      {QKeyCombination(kCtrl, Qt::Key_C), Command::kCopy},
      {QKeyCombination(kNone, Qt::Key_Delete), Command::kDelete},
      {QKeyCombination(kCtrl, Qt::Key_A), Command::kSelectAll},
  };
  return table;
}

QKeyCombination KeyOf(const QKeyEvent& event) {
  // Only Ctrl, Shift, Alt and Meta are kept, so KeypadModifier is dropped: Ctrl with the keypad's
  // 1 becomes Ctrl+1 and shows the first tab.
  const Qt::KeyboardModifiers mods = event.modifiers() & (kCtrl | kShift | kAlt | Qt::MetaModifier);
  Qt::Key key = static_cast<Qt::Key>(event.key());
  // The keypad's Enter reports Key_Enter; mapping it to Return lets Shift+keypad Enter run the tab
  // as well.
  if (key == Qt::Key_Enter) key = Qt::Key_Return;
  return QKeyCombination(mods, key);
}

std::optional<Command> Lookup(const std::vector<Shortcut>& table, QKeyCombination key) {
  for (const Shortcut& s : table) {
    // Modifiers must match exactly, so Ctrl+Shift+S never falls back to the Ctrl+S entry.
    if (s.key == key) return s.command;
  }
  return std::nullopt;
}

QString ShortcutText(Command command) {
  // The main table is searched before the frame's. kPreviousTab therefore shows its first entry,
  // Ctrl+Shift+Backtab, in the platform's native spelling.
  for (const auto* table : {&MainShortcuts(), &FrameShortcuts()}) {
    for (const Shortcut& s : *table) {
      if (s.command == command) return QKeySequence(s.key).toString(QKeySequence::NativeText);
    }
  }
  // An empty string when no table has the command, as with kLaunch; addEntry in the view then adds
  // no key text.
  return {};
}

bool IsTextField(const QWidget* widget) {
  if (!widget) return false;
  // Line edits and spin boxes count even when read-only. Text edits count only when writable, and
  // combo boxes only when editable.
  if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) {
    return true;
  }
  if (auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->isReadOnly();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
  return false;
}

}  // namespace tnl::ui
