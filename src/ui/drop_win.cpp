/*
 * Makes the drop window a borderless top-level tab of its own: a single icon that takes text and
 * file drops, can be moved, and opens a context menu. Dropped text gets a line end and dropped
 * files are read into text. Both go to Process, which either hands the text to the main window's
 * analysis or, in full-auto mode, lets the document handle it directly. The context menu is
 * rebuilt on every right-click from the current options. Its entries write those options and keep
 * the matching controls of the main view and the tabs in step.
 */
#include "ui/drop_win.h"

#include <QActionGroup>
#include <QMenu>
#include <QVBoxLayout>

#include "document/tarnel_doc.h"
#include "ui/analysis_runner.h"
#include "ui/dlg_text.h"
#include "ui/dlg_url.h"
#include "ui/drop_icon.h"
#include "ui/drop_target.h"
#include "ui/icons.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/prop_drop_wnd.h"
#include "ui/shortcuts.h"
#include "ui/tarnel_view.h"

#include <QCheckBox>

namespace tnl::ui {
namespace {

QString U8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CDlgDropWin::CDlgDropWin(CTarnelDoc& doc, CMainFrame& frame, bool translucency)
    : CDlgBase(doc, nullptr), frame_(frame), translucency_(translucency) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("dropWindow"));
  icon_ = new CDropIcon(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(icon_);
  setFixedSize(CDropIcon::kSize, CDropIcon::kSize);
  // The target is a child of this window and calls back through queued calls, so drops are
  // processed after the drag has ended.
  target_ = new CTarnelDropTarget(
      this, [this](const QString& text) { AddText(text); },
      [this](const QStringList& files) { DropFiles(files); });
  connect(icon_, &CDropIcon::DoubleClicked, &frame_, &CMainFrame::ShowAndRaise);
  connect(icon_, &CDropIcon::MenuRequested, this, &CDlgDropWin::ShowMenu);
  ApplyOptions();
}

CDlgDropWin::~CDlgDropWin() = default;

QWidget* CDlgDropWin::FocusField() const { return icon_; }

void CDlgDropWin::ApplyOptions() {
  const CDatTarnel& options = Doc().Options();
  SetTransparency(options.transparentDropWnd != 0, options.transparency);
  SetTopmost(options.foregroundDropWnd != 0);
  SetMode(options.fullAuto != 0);
}

void CDlgDropWin::SetTransparency(bool transparent, int alpha) {
  // Without translucency support the opacity is never touched.
  if (!translucency_) return;
  // Only the low byte of alpha is used; for example, 128 gives an opacity of about 0.50.
  setWindowOpacity(transparent ? (alpha & 0xFF) / 255.0 : 1.0);
}

void CDlgDropWin::SetTopmost(bool on) {
  // Before the native window exists the flag is set regardless, since nothing can be hidden yet.
  if (testAttribute(Qt::WA_WState_Created) &&
      windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) {
    return;
  }
  // Changing the flags hides the window; put it back where it was.
  const bool shown = isVisible();
  const QPoint at = pos();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  move(at);
  if (shown) show();
}

void CDlgDropWin::SetMode(bool fullAuto) {
  fullAutoIcon_ = fullAuto;
  icon_->SetIcon(fullAuto ? AppIcon() : AnalyzeOnlyIcon());
}

// Dropped text is terminated with CRLF before processing.
void CDlgDropWin::AddText(const QString& text) { Process(text.toStdString() + "\r\n"); }

void CDlgDropWin::DropFiles(const QStringList& paths) {
  std::string text = ReadDroppedTextFiles(this, paths);
  if (!text.empty()) Process(std::move(text));
}

void CDlgDropWin::Process(std::string text) {
  CTarnelDoc& doc = Doc();
  CTarnelView* view = frame_.View();
  // The request uses the view's current choices (setting, filter, save folder ...).
  doc.SetChoices(view->Choices());
  // When not in full auto, the main window comes to the front and the analysis runs through the
  // runner with the view.
  if (!doc.Options().fullAuto) {
    frame_.ShowAndRaise();
    AnalysisRunner::Run(doc, view, doc.DropRequest(std::move(text)));
    return;
  }
  std::optional<std::string> listPath;
  if (doc.NeedsListFileName()) {
    // The list format without a list program writes a file: its name first. Cancelled, the
    // drop is dropped and nothing changes.
    const CDwnBase* adapter = doc.Adapters()[static_cast<size_t>(doc.CurrentAdapter())];
    listPath = view->AskFileName({true, adapter->fileFilter, adapter->listExt});
    if (!listPath) return;
  }
  doc.ProcessDroppedText(std::move(text), std::move(listPath));
}

void CDlgDropWin::ShowMenu(const QPoint& globalPos) {
  // A new menu is built each time, so its checks show the current options. exec blocks until the
  // menu closes, and the menu is deleted on return.
  std::unique_ptr<QMenu> menu = MakeMenu();
  menu->exec(globalPos);
}

std::unique_ptr<QMenu> CDlgDropWin::MakeMenu() {
  auto menu = std::make_unique<QMenu>();
  CTarnelDoc& doc = Doc();
  CDatTarnel& options = doc.Options();
  CTarnelView* view = frame_.View();
  // apply receives the action's new checked state from triggered.
  auto toggle = [](QMenu* into, const char* text, bool on, auto apply) {
    QAction* action = into->addAction(QString::fromUtf8(text));
    action->setCheckable(true);
    action->setChecked(on);
    QObject::connect(action, &QAction::triggered, action, apply);
    return action;
  };
  auto command = [this](QMenu* into, const char* text, Command c) {
    QString label = QString::fromUtf8(text);
    if (const QString key = ShortcutText(c); !key.isEmpty()) label += QLatin1Char('\t') + key;
    QAction* action = into->addAction(label);
    // Queued: the menu closes before a dialog opens.
    QObject::connect(action, &QAction::triggered, &frame_, [this, c] {
      QMetaObject::invokeMethod(&frame_, [this, c] { frame_.OnCommand(c); }, Qt::QueuedConnection);
    });
    return action;
  };

  QMenu* tools = menu->addMenu(QString::fromUtf8("対象ツール"));
  auto* toolGroup = new QActionGroup(tools);
  // There is one exclusive, checkable entry per downloader, with the current adapter's entry
  // checked. Choosing one goes through the view, so the view's own selection follows.
  const auto& entries = doc.DownloaderMenu();
  for (size_t i = 0; i < entries.size(); ++i) {
    QAction* action = tools->addAction(ManagerIcon(doc.Adapters()[i]->GetId()), U8(entries[i].name));
    action->setCheckable(true);
    action->setChecked(static_cast<int>(i) == doc.CurrentAdapter());
    toolGroup->addAction(action);
    const int index = static_cast<int>(i);
    connect(action, &QAction::triggered, view, [view, index] { view->SelectDownloader(index); });
  }
  menu->addSeparator();

  QMenu* settings = menu->addMenu(QString::fromUtf8("DL設定"));
  // Index 0 is the default setting, so profile k is passed to the view as k+1.
  QStringList names{QStringLiteral("Default")};
  for (const CDatDLSetting& p : doc.GetSettings().profiles) names << U8(p.name);
  for (int i = 0; i < names.size(); ++i) {
    connect(settings->addAction(names[i]), &QAction::triggered, view,
            [view, i] { view->SelectSetting(i); });
  }
  toggle(menu.get(), "シャッフルしてから登録(&S)", options.shuffleList != 0, [&options, view](bool on) {
    options.shuffleList = on;
    // The view's checkbox mirrors the option.
    view->ShuffleBox()->setChecked(on);
  });
  menu->addSeparator();

  QMenu* how = menu->addMenu(QString::fromUtf8("ドロップウィンドウでの処理方法"));
  auto* modeGroup = new QActionGroup(how);
  // Full auto is listed first; the action group makes the two entries exclusive.
  for (const int fullAuto : {1, 0}) {
    QAction* action =
        how->addAction(QString::fromUtf8(fullAuto ? "フルオート(&F)" : "解析・展開のみ(&A)"));
    action->setCheckable(true);
    action->setChecked((options.fullAuto != 0) == (fullAuto != 0));
    modeGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, &options, fullAuto] {
      options.fullAuto = fullAuto;
      SetMode(fullAuto != 0);
    });
  }
  how->addSeparator();
  toggle(how, "開始番号の自動補完(&L)", options.autoFillOnDrop != 0,
         [&options](bool on) { options.autoFillOnDrop = on; });
  toggle(how, "自動補完では桁数を揃える(&Z)", options.fillZero != 0, [&doc, view](bool on) {
    doc.SetFillZero(on);
    // When the tab's box actually changes, the tab's own handler also runs: it writes the option
    // again and re-aligns the range fields.
    if (auto* tab = view->findChild<CDlgURL*>()) tab->FillZeroBox()->setChecked(on);
  });
  toggle(how, "強制的に展開する(&W)", options.forceToExpand != 0, [&doc, view](bool on) {
    doc.SetForceToExpand(on);
    // As above, a change of the text tab's box runs that tab's handler, which writes the option
    // once more.
    if (auto* tab = view->findChild<CDlgText*>()) tab->ForceBox()->setChecked(on);
  });

  QMenu* filters = menu->addMenu(QString::fromUtf8("拡張子フィルタ"));
  const auto& list = doc.GetSettings().filters;
  for (int i = 0; i < list.Count(); ++i) {
    connect(filters->addAction(U8(list[i].DisplayText())), &QAction::triggered, view,
            [view, i] { view->SelectFilter(i); });
  }
  menu->addSeparator();
  toggle(menu.get(), "常に前面に表示(&A)", options.foregroundDropWnd != 0, [this, &options](bool on) {
    options.foregroundDropWnd = on;
    // SetTopmost rebuilds the window flags and shows the window again in the same place.
    SetTopmost(on);
  });
  command(menu.get(), "メインウィンドウの表示(&M)", Command::kShowMainWindow);
  menu->addSeparator();
  command(menu.get(), "Tarnelの設定(&O)...", Command::kOptions);
  command(menu.get(), "ダウンロード設定(&B)...", Command::kDownloadSettings);
  command(menu.get(), "フィルタリストの編集(&F)...", Command::kFilterList);
  menu->addSeparator();
  command(menu.get(), "Tarnelの終了(&X)", Command::kExit);
  return menu;
}

QWidget* CreateDropWindow(CMainFrame& frame, CTarnelDoc& doc) {
  // Translucency support is checked once here and stays fixed for the window's life.
  return new CDlgDropWin(doc, frame, WindowsCanBeTranslucent());
}

}  // namespace tnl::ui
