// CMainFrame: the main window. It holds the main view, owns the drop window and the alias-file
// watch, carries the menus and the shortcut tables, and handles the commands that are not about
// the URL list: windows, settings dialogs, the alias file, help and exit.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>

#include "settings/settings.h"
#include "ui/commands.h"

class QAction;
class QMenu;

namespace tnl {
class CTarnelDoc;
class CWatchThread;
}  // namespace tnl

namespace tnl::ui {

class CTarnelView;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the menus and the view and starts the alias-file watch.
  explicit CMainFrame(CTarnelDoc& doc, QWidget* parent = nullptr);
  ~CMainFrame() override;

  CTarnelView* View() const { return view_; }
  QWidget* DropWindow() const { return dropWin_; }
  // The menu entry of a command (the first, when several carry it); null without one.
  QAction* ActionFor(Command command) const;
  QMenu* DownloaderMenu() const { return downloaderMenu_; }

  // After the document and the view exist: places the main window by "FirstWndPos" on screen,
  // creates the drop window and places it by "DropWinPos", shows or hides it.
  void FinishSetUp(const QRect& screen);
  // Moves a window by its option: 1 centres it on screen, 2 moves it to (x, y), or centres it
  // when the stored point was off the screen; 0 leaves it.
  static void Place(QWidget& window, int how, int x, int y, bool offscreen, const QRect& screen);

  // Runs a command of the menus, the shortcuts or the document-built submenus.
  void OnCommand(Command command);
  // Whether the command's menu entry is enabled now.
  bool CommandEnabled(Command command) const;

  // Brackets every modal dialog: entering steps the drop window aside (when it was visible) and
  // switches the main shortcuts off; leaving undoes both.
  void SuspendForModal(bool entering);

  // Shows the main window, un-hides and raises it (a second start, Shift+F5, a drop).
  void ShowAndRaise();
  // Ends the program as "Tarnelの終了(&X)" does. quiet: report a failed save on standard error
  // instead of a message box (a signal or the session's end, when no one may be there to answer).
  void Exit(bool quiet = false);
  // Stops the watch, closes the drop window, stores the window positions and the view's choices
  // and saves the settings; runs once, whichever way the program ends. False when the settings
  // could not be saved.
  bool Shutdown(bool quiet);
  // Where the help file is: beside the program, or in the installed data folder.
  static QString HelpFile();

 signals:
  // The main window has closed for good: the program ends.
  void Closed();
  // A command is about to run, from whichever menu, key or button.
  void CommandIssued(tnl::ui::Command command);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  QAction* AddEntry(QMenu* menu, const char* text, Command command);
  void BuildDownloaderMenu();
  void UpdateTabState(int tab);
  void ToggleDropWindow();
  void CycleWindows();
  void ShowMainFromDrop();
  void EditAliases();
  void ReloadAliases();
  void OpenHelp();
  void ShowShortcutList();
  void ShowAbout();

  CTarnelDoc& doc_;
  CTarnelView* view_ = nullptr;
  QPointer<QWidget> dropWin_;
  QMenu* optionsMenu_ = nullptr;
  QMenu* downloaderMenu_ = nullptr;
  std::multimap<Command, QAction*> actions_;
  std::unique_ptr<CWatchThread> watch_;
  bool dropWasVisible_ = false;
  bool quitting_ = false;
  bool shutDown_ = false;
  bool quiet_ = false;
};

}  // namespace tnl::ui
