/*
 * Runs the main window. It builds the menu bar from command entries and sends every command,
 * whether from a menu, a shortcut, the view or the alias watch, through OnCommand. It also manages
 * the drop window, which FinishSetUp creates. An application-wide event filter turns key presses
 * in the main or drop window into commands from the shortcut tables. The modal listener hides a
 * visible drop window while a modal dialog is open and shows it again afterwards. The close box
 * and minimising only hide the main window while the drop window is showing; the real end runs
 * through Exit, closeEvent and Shutdown, which saves the settings once.
 */
#include "ui/main_frame.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QUrl>
#include <QWindowStateChangeEvent>
#include <cstdio>

#include "document/tarnel_doc.h"
#include "document/watch_thread.h"
#include "ui/about_dlg.h"
#include "ui/conv_edit.h"
#include "ui/dlg_text.h"
#include "ui/drop_win.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/modal_guard.h"
#include "ui/settings_commands.h"
#include "ui/shortcut_list_dlg.h"
#include "ui/shortcuts.h"
#include "ui/tarnel_view.h"

namespace tnl::ui {
namespace {

QString U8(const char* text) { return QString::fromUtf8(text); }
QString U8(const std::string& text) {
  // The length comes from the string, so the text needs no terminator and embedded zero bytes are
  // kept.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// HelpFile looks for this name beside the program and under ../share/tarnel.
const char kHelpFileName[] = "tarnel.html";

}  // namespace

CMainFrame::CMainFrame(CTarnelDoc& doc, QWidget* parent) : QMainWindow(parent), doc_(doc) {
  setWindowTitle(QStringLiteral("Tarnel"));
  setWindowIcon(AppIcon());
  // Caption, system menu and minimise box: a fixed-size window.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  view_ = new CTarnelView(doc_, this);
  setCentralWidget(view_);
  BuildMenus();
  connect(view_, &CTarnelView::TabChanged, this, &CMainFrame::UpdateTabState);
  connect(view_, &CTarnelView::FrameCommand, this, &CMainFrame::OnCommand);
  connect(view_, &CTarnelView::ShowMainWindowRequested, this, &CMainFrame::ShowAndRaise);
  // Sets the tab marks and the enabled state of Replace for the tab that is current at start,
  // before any TabChanged arrives.
  UpdateTabState(view_->CurrentTab());
  // The size is fixed only once the menus and the view exist, so it fits their contents.
  setFixedSize(sizeHint());

  // The listener runs when each modal dialog opens and closes, and the destructor removes it
  // again.
  SetModalListener([this](bool entering) { SuspendForModal(entering); });
  // Installed on the whole application so key presses reach eventFilter whichever widget, in
  // either window, has the focus.
  qApp->installEventFilter(this);

  // The watch thread posts the reload command; it runs here, on the interface thread.
  QPointer<CMainFrame> self(this);
  // The callback may run off the interface thread, so it only queues a call. The QPointer drops
  // that call if the frame is gone by then, and only the reload command is acted on.
  watch_ = std::make_unique<CWatchThread>(doc_.AppFolder(), [self](int command) {
    QMetaObject::invokeMethod(
        qApp,
        [self, command] {
          if (self && command == CWatchThread::kReloadAliasesCommand) {
            self->OnCommand(Command::kReloadAliases);
          }
        },
        Qt::QueuedConnection);
  });
  watch_->Start();
}

CMainFrame::~CMainFrame() {
  // The filter and the listener are removed, and the watch is stopped, before the members go, so
  // no key, modal callback or queued reload reaches a half-destroyed frame.
  qApp->removeEventFilter(this);
  SetModalListener(nullptr);
  if (watch_) watch_->Stop();
  // The drop window has the desktop as parent, so the frame deletes it itself. The QPointer is
  // null if the window was already deleted, and deleting null does nothing.
  delete dropWin_.data();
}

void CMainFrame::BuildMenus() {
  QMenu* file = menuBar()->addMenu(U8("ファイル(&F)"));
  AddEntry(file, "リストの保存(&S)...", Command::kSaveList);
  AddEntry(file, "選択中のツール形式で保存(&T)...", Command::kSaveToolFormat);
  AddEntry(file, "リストの読み込み(&O)...", Command::kLoadList);
  file->addSeparator();
  AddEntry(file, "Tarnelの終了(&X)", Command::kExit);

  QMenu* edit = menuBar()->addMenu(U8("編集(&E)"));
  AddEntry(edit, "貼り付け(&P)", Command::kPaste);
  AddEntry(edit, "切り取り(&T)", Command::kCut);
  AddEntry(edit, "コピー(&C)", Command::kCopy);
  AddEntry(edit, "削除(&D)", Command::kDelete);
  edit->addSeparator();
  AddEntry(edit, "リストのクリア(&N)", Command::kClearList);
  AddEntry(edit, "すべて選択(&A)", Command::kSelectAll);
  edit->addSeparator();
  AddEntry(edit, "タブ内テキストのクリア(&L)", Command::kClearTabText);
  AddEntry(edit, "フォームのクリア(&R)", Command::kClearForm);
  edit->addSeparator();
  AddEntry(edit, "テキストの置換(&E)...", Command::kReplace);

  QMenu* view = menuBar()->addMenu(U8("表示(&V)"));
  QAction* drop = AddEntry(view, "ドロップウィンドウの表示(&D)", Command::kToggleDropWindow);
  // F5 is written into this label here, in addition to any key text AddEntry put there.
  drop->setText(drop->text() + QStringLiteral("\tF5"));
  drop->setCheckable(true);
  view->addSeparator();
  AddEntry(view, "自動解析タブ(&1)", Command::kShowTextTab)->setCheckable(true);
  AddEntry(view, "手動展開タブ(&2)", Command::kShowUrlTab)->setCheckable(true);
  // The mark is read each time the menu opens, because the drop window is also shown and hidden in
  // ways that do not go through this action.
  connect(view, &QMenu::aboutToShow, this,
          [this, drop] { drop->setChecked(dropWin_ && dropWin_->isVisible()); });

  optionsMenu_ = menuBar()->addMenu(U8("設定(&O)"));
  BuildDownloaderMenu();
  optionsMenu_->addSeparator();
  AddEntry(optionsMenu_, "Tarnelの設定(&O)...", Command::kOptions);
  AddEntry(optionsMenu_, "ダウンロード設定(&B)...", Command::kDownloadSettings);
  QMenu* proxies = optionsMenu_->addMenu(U8("プロクシリストの編集"));
  AddEntry(proxies, "HTTP Proxy(&1)...", Command::kHttpProxies);
  AddEntry(proxies, "FTP Proxy(&2)...", Command::kFtpProxies);
  AddEntry(optionsMenu_, "拡張子別の保存フォルダ設定(&L)...", Command::kExtensionFolders);
  optionsMenu_->addSeparator();
  AddEntry(optionsMenu_, "エイリアスファイルの編集(&I)", Command::kEditAliases);
  AddEntry(optionsMenu_, "エイリアスファイルの再読み込み(&U)", Command::kReloadAliases);
  optionsMenu_->addSeparator();
  AddEntry(optionsMenu_, "フィルタリストの編集...", Command::kFilterList);

  QMenu* help = menuBar()->addMenu(U8("ヘルプ(&H)"));
  AddEntry(help, "ヘルプ(&H)", Command::kHelp);
  AddEntry(help, "ショートカット一覧(&S)...", Command::kShortcutList);
  help->addSeparator();
  AddEntry(help, "パス情報(&P)...", Command::kPathInfo);
  AddEntry(help, "Tarnelについて(&A)...", Command::kAbout);
}

QAction* CMainFrame::AddEntry(QMenu* menu, const char* text, Command command) {
  // The key is shown after a tab; the shortcut tables, not the menu, carry it out.
  QString label = U8(text);
  const QString key = ShortcutText(command);
  // An entry "text" with the key text K gets the label "text\tK"; a command without a key keeps
  // its plain text.
  if (!key.isEmpty()) label += QLatin1Char('\t') + key;
  QAction* action = menu->addAction(label);
  connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
  // A multimap, because one command can have several menu entries; ActionFor returns the first.
  actions_.emplace(command, action);
  return action;
}

void CMainFrame::BuildDownloaderMenu() {
  // The document's download managers take the place of the entry "対象ツール切り替え".
  downloaderMenu_ = optionsMenu_->addMenu(U8("対象ツール切り替え"));
  // The group is exclusive, so checking one download manager unchecks the others.
  auto* group = new QActionGroup(downloaderMenu_);
  const auto& entries = doc_.DownloaderMenu();
  for (size_t i = 0; i < entries.size(); ++i) {
    QAction* action = downloaderMenu_->addAction(U8(entries[i].name));
    action->setCheckable(true);
    group->addAction(action);
    // Each entry captures its own index in the document's list and passes it to the view.
    const int index = static_cast<int>(i);
    connect(action, &QAction::triggered, this, [this, index] { view_->SelectDownloader(index); });
  }
  view_->SetDownloaderMenu(downloaderMenu_);
}

QAction* CMainFrame::ActionFor(Command command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::UpdateTabState(int tab) {
  // Tab 0 is the auto-analysis tab and tab 1 the manual tab; text replacement is offered only on
  // tab 0.
  if (QAction* a = ActionFor(Command::kShowTextTab)) a->setChecked(tab == 0);
  if (QAction* a = ActionFor(Command::kShowUrlTab)) a->setChecked(tab == 1);
  if (QAction* a = ActionFor(Command::kReplace)) a->setEnabled(tab == 0);
}

bool CMainFrame::CommandEnabled(Command command) const {
  QAction* action = ActionFor(command);
  // A command with no menu entry counts as enabled.
  return !action || action->isEnabled();
}

void CMainFrame::Place(QWidget& window, int how, int x, int y, bool offscreen,
                       const QRect& screen) {
  // how 1 always centres; how 2 centres only when the stored point was off screen. A 400x300 frame
  // on a 1920x1080 screen at (0, 0) moves to (760, 390).
  if (how == 1 || (how == 2 && offscreen)) {
    const QSize size = window.frameGeometry().size();
    window.move(screen.x() + (screen.width() - size.width()) / 2,
                screen.y() + (screen.height() - size.height()) / 2);
  } else if (how == 2) {
    // Any other value of how leaves the window where it is.
    window.move(x, y);
  }
}

void CMainFrame::FinishSetUp(const QRect& screen) {
  const CDatTarnel& options = doc_.Options();
  Place(*this, options.firstWndPos, options.lastMainWndPosX, options.lastMainWndPosY,
        options.mainPosOffscreen != 0, screen);
  // The drop window exists only from here on; before this, every use of dropWin_ checks it for
  // null.
  dropWin_ = CreateDropWindow(*this, doc_);
  Place(*dropWin_, options.dropWinPos, options.lastDropWndPosX, options.lastDropWndPosY,
        options.dropPosOffscreen != 0, screen);
  if (doc_.ShowDropAtStart()) dropWin_->show();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // Keys are left alone while a modal dialog or a popup is open, so they reach that window as
  // usual.
  if (event->type() != QEvent::KeyPress || ModalOpen() || QApplication::activeModalWidget() ||
      QApplication::activePopupWidget()) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only keys aimed at the main window or the drop window are taken; any other top-level window
  // keeps its own keys.
  if (!widget || (widget->window() != this && widget->window() != dropWin_)) return false;
  const QKeyCombination key = KeyOf(*static_cast<QKeyEvent*>(event));
  if (auto command = Lookup(MainShortcuts(), key)) {
    // A main shortcut is consumed even when its command is disabled, so the key does nothing
    // instead of reaching the focused widget.
    if (CommandEnabled(*command)) OnCommand(*command);
    return true;
  }
  // The list's edit keys, unless a text field has the focus: there they edit the text.
  if (auto command = Lookup(FrameShortcuts(), key)) {
    QWidget* focus = QApplication::focusWidget();
    if (IsTextField(focus) || view_->CurrentDlg()->IsInputField(focus)) return false;
    OnCommand(*command);
    return true;
  }
  return false;
}

void CMainFrame::OnCommand(Command command) {
  // Emitted before the command runs, for every command, including the ones this frame handles
  // itself.
  emit CommandIssued(command);
  switch (command) {
    case Command::kExit: Exit(); return;
    case Command::kToggleDropWindow: ToggleDropWindow(); return;
    case Command::kCycleWindows: CycleWindows(); return;
    case Command::kShowMainWindow: ShowMainFromDrop(); return;
    case Command::kEditAliases: EditAliases(); return;
    case Command::kReloadAliases: ReloadAliases(); return;
    case Command::kHelp: OpenHelp(); return;
    case Command::kShortcutList: ShowShortcutList(); return;
    case Command::kAbout: ShowAbout(); return;
    case Command::kReplace:
      // Over the auto-analysis text, and only while that tab is current.
      if (CommandEnabled(Command::kReplace) && view_->CurrentTab() == 0) {
        view_->TextTab()->TextBox()->ReplaceText(true);
      }
      return;
    default:
      // Settings commands are tried first, and whatever they do not handle goes to the view.
      if (!RunSettingsCommand(command, doc_, *this)) view_->OnCommand(command);
      return;
  }
}

void CMainFrame::SuspendForModal(bool entering) {
  if (!dropWin_) return;
  if (entering) {
    // The state is remembered so that leaving shows the window only if entering hid it.
    dropWasVisible_ = dropWin_->isVisible();
    if (dropWasVisible_) dropWin_->hide();
  } else if (dropWasVisible_) {
    dropWin_->show();
    // Cleared after showing, so a second leave does nothing.
    dropWasVisible_ = false;
  }
}

void CMainFrame::ShowAndRaise() {
  // Only the minimised bit is cleared, so other state bits, such as maximised, are kept.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void CMainFrame::ToggleDropWindow() {
  if (!dropWin_) return;
  // With the main window hidden, the toggle shows the drop window instead of hiding it, so
  // afterwards at least one of the two windows is visible.
  if (dropWin_->isVisible() && isVisible()) {
    dropWin_->hide();
  } else {
    dropWin_->show();
  }
}

void CMainFrame::CycleWindows() {
  if (!dropWin_) return;
  // Three steps: drop window hidden → show it; both visible → hide the main window; only the drop
  // window visible → hide it and bring back the main window.
  if (!dropWin_->isVisible()) {
    dropWin_->show();
  } else if (isVisible()) {
    hide();
  } else {
    dropWin_->hide();
    ShowAndRaise();
  }
}

void CMainFrame::ShowMainFromDrop() {
  if (dropWin_ && dropWin_->isVisible()) ShowAndRaise();
}

void CMainFrame::EditAliases() {
  const QString path = U8(doc_.AliasPath());
  // Checked first so a missing file gets a warning instead of a failed open.
  if (!QFileInfo::exists(path)) {
    ShowWarning(this, U8("エイリアス定義ファイルが見つかりません"));
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CMainFrame::ReloadAliases() { doc_.ReloadAliases(); }

QString CMainFrame::HelpFile() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  // First the program's own folder, then the share folder beside it; the first path that exists is
  // returned with its ".." resolved.
  for (const QString& candidate :
       {exeDir + QLatin1Char('/') + U8(kHelpFileName),
        exeDir + QStringLiteral("/../share/tarnel/") + U8(kHelpFileName)}) {
    if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
  }
  // Empty when neither candidate exists; OpenHelp then does nothing.
  return {};
}

void CMainFrame::OpenHelp() {
  // A missing help file is not reported.
  const QString path = HelpFile();
  if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CMainFrame::ShowShortcutList() {
  CShortcutListDlg dialog(this);
  ModalGuard modal;
  dialog.exec();
}

void CMainFrame::ShowAbout() {
  CAboutDlg dialog(this);
  ModalGuard modal;
  dialog.exec();
}

void CMainFrame::Exit(bool quiet) {
  // These flags tell closeEvent that this is a real exit, so a visible drop window does not turn
  // the close into a hide.
  quitting_ = true;
  quiet_ = quiet;
  close();
}

bool CMainFrame::Shutdown(bool quiet) {
  // A second call returns true at once without saving again, whichever way of ending reached this
  // first.
  if (shutDown_) return true;
  shutDown_ = true;
  // The watch is stopped first, so it queues no more alias reloads while the settings are written.
  if (watch_) watch_->Stop();
  CDatTarnel& options = doc_.Options();
  // Both windows' positions are read before the drop window is closed.
  options.lastMainWndPosX = pos().x();
  options.lastMainWndPosY = pos().y();
  if (dropWin_) {
    options.lastDropWndPosX = dropWin_->pos().x();
    options.lastDropWndPosY = dropWin_->pos().y();
    dropWin_->close();
  }
  view_->Leave();
  const SettingsResult saved = doc_.SaveSettings();
  // Saved once, here, where a failure can be shown.
  doc_.SetSaveOnDestroy(false);
  if (saved.ok()) return true;
  QString text = U8("設定を保存できませんでした");
  // Each error goes on its own line under the heading.
  for (const std::string& error : saved.errors) text += QLatin1Char('\n') + U8(error);
  if (quiet) {
    // Converted with toLocal8Bit so the message uses the local 8-bit encoding on standard error.
    std::fprintf(stderr, "tarnel: %s\n", text.toLocal8Bit().constData());
  } else {
    ShowError(this, text);
  }
  return false;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // With the drop window showing, the close box only hides the main window.
  if (!quitting_ && dropWin_ && dropWin_->isVisible()) {
    // The close is ignored, and the program keeps running with only the drop window visible.
    event->ignore();
    hide();
    return;
  }
  // A real close goes ahead even when saving failed; the result only decides whether a failure is
  // reported.
  Shutdown(quiet_);
  event->accept();
  // Closed is emitted only after the close has been accepted.
  emit Closed();
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Minimising with the drop window showing hides the main window instead.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && dropWin_ &&
      dropWin_->isVisible()) {
    // Handled by a queued call after the current event. The minimised bit is cleared before
    // hiding, so the window comes back unminimised when it is shown again.
    QMetaObject::invokeMethod(
        this,
        [this] {
          setWindowState(windowState() & ~Qt::WindowMinimized);
          hide();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace tnl::ui
