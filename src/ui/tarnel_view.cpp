/*
 * Builds and drives the main form: two input tabs, the URL list shown through a UrlListModel over
 * the document, the filter and save-folder row, and the manager, action and send-choice controls.
 * Buttons, the list's context menu and OnCommand all reach the same handlers. These handlers hand
 * the form's choices to the document through HandChoices, then ask the document to send, save,
 * load, filter or edit the list. The document reports list changes back through the observer
 * callbacks, which the model turns into row signals that also refresh the caption. Combo contents
 * must be filled before an index is chosen, because every choice is clamped against the items
 * present.
 */
#include "ui/tarnel_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dlg_text.h"
#include "ui/dlg_url.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/modal_guard.h"
#include "ui/shortcuts.h"
#include "ui/url_list_model.h"

namespace tnl::ui {
namespace {

QString U8(const char* text) { return QString::fromUtf8(text); }
// The length is passed along, so the whole string converts, including any embedded null bytes.
QString U8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string Std(const QString& text) { return text.toUtf8().toStdString(); }

// "DLしない" is added after these ten, at index 10.
const char* const kPriorityItems[] = {"Default", "1(High)", "2", "3", "4", "5(Normal)",
                                      "6",       "7",       "8", "9(Low)"};
const char kDoNotDownload[] = "DLしない";
const char* const kSaveMethodItems[] = {"Default",  "指定フォルダ", "日付",
                                        "拡張子",   "サーバ",       "構造を再現",
                                        "最初のDir", "最後のDir",   "サーバ＋最初",
                                        "サーバ＋最後"};
constexpr int kGivenFolderMethod = 1;  // "指定フォルダ"

// Any index outside the items falls back to 0, including -1 from a combo with no current item. A
// kept index of 4 after a refill to four items (0 to 3) also becomes 0.
int IndexIn(const QComboBox* box, int index) {
  return index >= 0 && index < box->count() ? index : 0;
}

}  // namespace

QString ProxyDisplayText(const std::string& server) {
  for (std::string_view prefix : {"http://www.", "http://"}) {
    const size_t at = server.find(prefix);
    if (at != std::string::npos) return U8(server.substr(at + prefix.size()));
  }
  return U8(server);
}

CTarnelView::CTarnelView(CTarnelDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  // The model must exist before BuildForm, which gives it to the list.
  model_ = new UrlListModel(doc_, this);
  BuildForm();
  doc_.SetObserver(this);

  const CDatTarnel& options = doc_.Options();
  if (options.rememberLastTab) {
    // A stored index outside the range wraps into it: with two tabs, -1 gives ((-1 % 2) + 2) % 2 =
    // 1.
    SetCurrentTab(((options.lastTabIndex % kTabCount) + kTabCount) % kTabCount);
  }
  // Filled before SelectSetting and SelectFilter, because both clamp against the combos' items.
  FillLists();
  // Set before SelectSetting, which overwrites it with a profile's folder when a profile is
  // chosen.
  saveFolder_->setText(U8(options.lastSaveFolder));
  SelectSetting(options.rememberLastSetting ? options.lastSettingIndex : 0);
  SelectFilter(options.rememberLastFilter ? options.lastFilterIndex : 0);
  shuffle_->setChecked(options.shuffleList != 0);
  ApplyButtonLook();
  // The form is complete before the manager's rule runs, as when the command is posted.
  SelectDownloader(doc_.CurrentAdapter());
  UpdateCaption();
  // Typing starts in the current tab's field.
  CurrentDlg()->FocusField()->setFocus();
}

CTarnelView::~CTarnelView() {
  // Work in the background reports to this view: let it end first (an analysis is cut short).
  doc_.CancelAnalysis();
  doc_.WaitForWorker();
  // Cleared only after the worker has ended, so no callback reaches a view that is being
  // destroyed.
  doc_.SetObserver(nullptr);
}

void CTarnelView::BuildForm() {
  tabs_ = new QTabWidget(this);
  textTab_ = new CDlgText(doc_, tabs_);
  urlTab_ = new CDlgURL(doc_, tabs_);
  tabs_->addTab(textTab_, U8("自動解析"));
  tabs_->addTab(urlTab_, U8("手動展開"));
  tabs_->setMinimumSize(440, 200);
  // Connected after both tabs are added, so adding them neither records a tab index nor moves the
  // focus.
  connect(tabs_, &QTabWidget::currentChanged, this, &CTarnelView::OnTabChanged);

  captionBase_ = U8("URLリスト(&L)");
  caption_ = new QLabel(captionBase_, this);
  // A one-column table without headers or grid: unlike a list view, it lays out only the rows it
  // shows, so a million URLs append and scroll without stalls.
  list_ = new QTableView(this);
  list_->setModel(model_);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setShowGrid(false);
  list_->setWordWrap(false);
  list_->setTextElideMode(Qt::ElideMiddle);
  list_->setTabKeyNavigation(false);
  list_->horizontalHeader()->hide();
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Every row gets the same height, so the view never measures rows one by one.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 2);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setMinimumHeight(180);
  // Alt+L from the caption's mnemonic moves the focus to the list.
  caption_->setBuddy(list_);
  connect(list_, &QTableView::customContextMenuRequested, this, &CTarnelView::ShowListMenu);
  // A double-click opens the lowest selected row, which includes the row just clicked.
  connect(list_, &QTableView::doubleClicked, this, [this] { OpenInBrowser(); });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CTarnelView::UpdateCaption);
  connect(model_, &QAbstractItemModel::modelReset, this, &CTarnelView::UpdateCaption);
  connect(model_, &QAbstractItemModel::rowsInserted, this, &CTarnelView::UpdateCaption);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &CTarnelView::UpdateCaption);

  auto* filterLabel = new QLabel(U8("フィルタ(&I)"), this);
  filter_ = new QComboBox(this);
  filterLabel->setBuddy(filter_);
  editFilters_ = new QPushButton(U8("編集(&U)..."), this);
  auto* folderLabel = new QLabel(U8("保存先(&Y)"), this);
  saveFolder_ = new QLineEdit(this);
  folderLabel->setBuddy(saveFolder_);
  browse_ = new QPushButton(U8("参照(&W)..."), this);
  // activated comes only from the user, so SelectFilter's own setCurrentIndex does not call it
  // again.
  connect(filter_, &QComboBox::activated, this, &CTarnelView::SelectFilter);
  connect(editFilters_, &QPushButton::clicked, this,
          [this] { emit FrameCommand(Command::kFilterList); });
  connect(browse_, &QPushButton::clicked, this, &CTarnelView::BrowseSaveFolder);

  target_ = new QPushButton(U8("&Target>>"), this);
  new_ = new QPushButton(ButtonIcon("new"), U8("新規(&N)"), this);
  save_ = new QPushButton(ButtonIcon("save"), U8("保存(&S)"), this);
  sendAll_ = new QPushButton(ButtonIcon("send_all"), U8("全登録(&A)"), this);
  launch_ = new QPushButton(U8("起動(&X)"), this);
  // Through the frame, as Alt+T goes: the button's mnemonic is the same key.
  connect(target_, &QPushButton::clicked, this, [this] { emit FrameCommand(Command::kTarget); });
  connect(new_, &QPushButton::clicked, this, &CTarnelView::ClearForm);
  // The button saves in the current manager's format; the Ctrl+S command saves with adapter 0.
  connect(save_, &QPushButton::clicked, this,
          [this] { SaveList(doc_.CurrentAdapter()); });
  connect(sendAll_, &QPushButton::clicked, this, &CTarnelView::SendAll);
  connect(launch_, &QPushButton::clicked, this, &CTarnelView::Launch);

  setting_ = new QComboBox(this);
  proxy_ = new QComboBox(this);
  priority_ = new QComboBox(this);
  saveMethod_ = new QComboBox(this);
  shuffle_ = new QCheckBox(U8("シャッフル(&Q)"), this);
  connect(setting_, &QComboBox::activated, this, &CTarnelView::SelectSetting);
  connect(shuffle_, &QCheckBox::toggled, this,
          [this](bool on) { doc_.Options().shuffleList = on ? 1 : 0; });

  // Left: tabs, list, filter and folder.
  auto* left = new QVBoxLayout;
  left->addWidget(tabs_);
  left->addWidget(caption_);
  left->addWidget(list_, 1);
  auto* bottom = new QGridLayout;
  bottom->addWidget(filterLabel, 0, 0);
  bottom->addWidget(filter_, 0, 1);
  bottom->addWidget(editFilters_, 0, 2);
  bottom->addWidget(folderLabel, 1, 0);
  bottom->addWidget(saveFolder_, 1, 1);
  bottom->addWidget(browse_, 1, 2);
  bottom->setColumnStretch(1, 1);
  left->addLayout(bottom);

  // Right: the manager, the actions and the choices of a send.
  auto* right = new QVBoxLayout;
  right->addWidget(target_);
  right->addSpacing(6);
  for (QPushButton* b : {new_, save_, sendAll_, launch_}) right->addWidget(b);
  right->addSpacing(10);
  // Each label becomes its combo's buddy, so the label's mnemonic focuses that combo.
  auto addChoice = [this, right](const char* label, QComboBox* box) {
    auto* l = new QLabel(U8(label), this);
    l->setBuddy(box);
    right->addWidget(l);
    right->addWidget(box);
  };
  addChoice("&DL設定：", setting_);
  addChoice("HTTP &Proxy：", proxy_);
  addChoice("優先度(&R)：", priority_);
  addChoice("保存方法(&M)", saveMethod_);
  right->addSpacing(4);
  right->addWidget(shuffle_);
  right->addStretch(1);
  // A fixed width of 150 keeps long profile or proxy names from widening the right column.
  for (QComboBox* box : {setting_, proxy_, priority_, saveMethod_}) {
    box->setMinimumWidth(150);
    box->setMaximumWidth(150);
  }

  auto* form = new QHBoxLayout(this);
  form->addLayout(left, 1);
  form->addLayout(right);

  // The list's context menu.
  listMenu_ = new QMenu(this);
  // The menu text gets a tab and the command's key from the shortcut tables, for example "コピー(&C)"
  // then "Ctrl+C". Triggering an entry goes through OnCommand, just as the key would.
  auto addEntry = [this](const char* text, Command command) {
    QString label = U8(text);
    const QString key = ShortcutText(command);
    if (!key.isEmpty()) label += QLatin1Char('\t') + key;
    QAction* action = listMenu_->addAction(label);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
  };
  addEntry("すべて送る(&L)", Command::kSendAll);
  addEntry("選択項目のみ送る(&S)", Command::kSendSelected);
  listMenu_->addSeparator();
  addEntry("最初の選択項目をブラウザで開く(&B)", Command::kOpenInBrowser);
  listMenu_->addSeparator();
  addEntry("切り取り(&T)", Command::kCut);
  addEntry("コピー(&C)", Command::kCopy);
  addEntry("削除(&D)", Command::kDelete);
  listMenu_->addSeparator();
  addEntry("リストのクリア(&N)", Command::kClearList);
  addEntry("すべて選択(&A)", Command::kSelectAll);

  // Tab order: the tab control, into the current tab, then down the form.
  setTabOrder(tabs_, list_);
  setTabOrder(list_, filter_);
  setTabOrder(filter_, editFilters_);
  setTabOrder(editFilters_, saveFolder_);
  setTabOrder(saveFolder_, browse_);
  setTabOrder(browse_, target_);
  setTabOrder(target_, new_);
  setTabOrder(new_, save_);
  setTabOrder(save_, sendAll_);
  setTabOrder(sendAll_, launch_);
  setTabOrder(launch_, setting_);
  setTabOrder(setting_, proxy_);
  setTabOrder(proxy_, priority_);
  setTabOrder(priority_, saveMethod_);
  setTabOrder(saveMethod_, shuffle_);
}

// Each fill resets the priority and save method to their first items, then refills the three lists
// that come from the settings.
void CTarnelView::FillLists() {
  priority_->clear();
  for (const char* item : kPriorityItems) priority_->addItem(U8(item));
  priority_->addItem(U8(kDoNotDownload));
  priority_->setCurrentIndex(0);
  saveMethod_->clear();
  for (const char* item : kSaveMethodItems) saveMethod_->addItem(U8(item));
  saveMethod_->setCurrentIndex(0);
  FillProxyList();
  FillSettingList();
  FillFilterList();
}

void CTarnelView::FillProxyList() {
  const int keep = proxy_->currentIndex();
  proxy_->clear();
  // The two fixed entries come first, so proxy i sits at index i + 2; SelectSetting relies on this
  // layout.
  proxy_->addItem(U8("No proxy"));
  proxy_->addItem(U8("Random"));
  const auto& proxies = doc_.GetSettings().httpProxies;
  for (int i = 0; i < proxies.Count(); ++i) proxy_->addItem(ProxyDisplayText(proxies.GetAt(i)->server));
  proxy_->setCurrentIndex(IndexIn(proxy_, keep));
}

void CTarnelView::FillSettingList() {
  const int keep = setting_->currentIndex();
  setting_->clear();
  // "Default" takes index 0, so profile i sits at index i + 1.
  setting_->addItem(U8("Default"));
  for (const CDatDLSetting& profile : doc_.GetSettings().profiles) setting_->addItem(U8(profile.name));
  setting_->setCurrentIndex(IndexIn(setting_, keep));
}

void CTarnelView::FillFilterList() {
  const int keep = filter_->currentIndex();
  filter_->clear();
  const auto& filters = doc_.GetSettings().filters;
  for (int i = 0; i < filters.Count(); ++i) filter_->addItem(U8(filters.GetAt(i)->DisplayText()));
  filter_->setCurrentIndex(IndexIn(filter_, keep));
}

void CTarnelView::SetDownloaderMenu(QMenu* menu) {
  downloaderMenu_ = menu;
  // Brings the new menu's checks into line with the current manager straight away.
  SelectDownloader(doc_.CurrentAdapter());
}

void CTarnelView::SelectDownloader(int index) {
  const auto& menu = doc_.DownloaderMenu();
  // An index outside the downloader menu is ignored and nothing changes.
  if (index < 0 || static_cast<size_t>(index) >= menu.size()) return;
  doc_.SelectDownloaderCommand(menu[static_cast<size_t>(index)].command);
  // The same index is used for the menu and the adapters, so both lists are in one order.
  const CDwnBase* adapter = doc_.Adapters()[static_cast<size_t>(index)];
  const QIcon icon = ManagerIcon(adapter->GetId());
  target_->setIcon(icon);
  launch_->setIcon(icon);
  // The list format without a list program has nothing to start and nothing to send to.
  const bool usable = !(adapter->GetId() == 0 && doc_.ListAppPath().empty());
  launch_->setEnabled(usable);
  sendAll_->setEnabled(usable);
  if (downloaderMenu_) {
    const auto actions = downloaderMenu_->actions();
    // The action at the chosen index is checked and every other action is unchecked.
    for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i == index);
  }
}

void CTarnelView::SelectSetting(int index) {
  index = IndexIn(setting_, index);
  setting_->setCurrentIndex(index);
  const auto& profiles = doc_.GetSettings().profiles;
  // "Default", or an index past the profiles, resets priority and proxy to their first items and
  // selects the given-folder method. The folder field is left as it is.
  if (index == 0 || static_cast<size_t>(index) > profiles.size()) {
    priority_->setCurrentIndex(0);
    proxy_->setCurrentIndex(0);
    saveMethod_->setCurrentIndex(kGivenFolderMethod);
    return;
  }
  // Minus one, because "Default" comes before the profiles in the combo.
  const CDatDLSetting& profile = profiles[static_cast<size_t>(index - 1)];
  priority_->setCurrentIndex(IndexIn(priority_, profile.priorIndex));
  int proxy = 0;
  if (profile.useHttpProxy) {
    if (profile.randomHttpProxy) {
      proxy = 1;
    } else {
      const auto& proxies = doc_.GetSettings().httpProxies;
      for (int i = 0; i < proxies.Count(); ++i) {
        if (proxies.GetAt(i)->id == profile.httpProxyID) {
          // The position in the combo, after "No proxy" and "Random". When no proxy has the
          // profile's id, the choice stays at 0, "No proxy".
          proxy = i + 2;
          break;
        }
      }
    }
  }
  proxy_->setCurrentIndex(IndexIn(proxy_, proxy));
  saveMethod_->setCurrentIndex(IndexIn(saveMethod_, profile.saveMethod));
  // A profile's own folder replaces whatever the field held.
  saveFolder_->setText(U8(profile.saveFolder));
}

void CTarnelView::SelectFilter(int index) {
  index = IndexIn(filter_, index);
  filter_->setCurrentIndex(index);
  // The document receives the form's choices before it filters with the new index, and the caption
  // then shows the new counts.
  HandChoices();
  doc_.Refilter(index);
  UpdateCaption();
}

int CTarnelView::CurrentTab() const { return tabs_->currentIndex(); }

void CTarnelView::SetCurrentTab(int index) {
  if (index >= 0 && index < kTabCount) tabs_->setCurrentIndex(index);
}

CDlgBase* CTarnelView::CurrentDlg() const {
  // Tab 1 is the manual tab; any other index gives the analysis tab.
  return CurrentTab() == 1 ? static_cast<CDlgBase*>(urlTab_) : textTab_;
}

void CTarnelView::OnTabChanged(int index) {
  if (doc_.Options().rememberLastTab) doc_.Options().lastTabIndex = index;
  // The check skips focusing while either tab is not yet built.
  if (textTab_ && urlTab_) CurrentDlg()->FocusField()->setFocus();
  emit TabChanged(index);
}

ViewChoices CTarnelView::Choices() const {
  ViewChoices choices;
  // Each max turns the -1 of a combo with no current item into 0.
  choices.filterIndex = std::max(0, filter_->currentIndex());
  choices.settingIndex = std::max(0, setting_->currentIndex());
  choices.priorityIndex = std::max(0, priority_->currentIndex());
  choices.saveMethodIndex = std::max(0, saveMethod_->currentIndex());
  choices.httpProxyIndex = std::max(0, proxy_->currentIndex());
  choices.saveFolder = Std(saveFolder_->text());
  return choices;
}

// Called before every send, save, load, filter change and Leave, so the document works with what
// the form shows at that moment.
void CTarnelView::HandChoices() {
  doc_.SetChoices(Choices());
  doc_.FetchSaveFolder();
}

std::vector<size_t> CTarnelView::SelectedRows() const {
  std::vector<size_t> rows;
  for (const QItemSelectionRange& range : list_->selectionModel()->selection()) {
    for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(static_cast<size_t>(r));
  }
  // Sorted with duplicates removed: ranges 5 to 6 and 2 to 3 give 2, 3, 5, 6.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

QString CTarnelView::CaptionText() const {
  qsizetype selected = 0;
  // Counted from the ranges: a selection of a million rows is a handful of ranges.
  for (const QItemSelectionRange& range : list_->selectionModel()->selection()) {
    selected += range.height();
  }
  // Reads as selected rows / model rows / document items, for example "URLリスト(&L) - 3/120/500".
  return captionBase_ + QStringLiteral(" - %1/%2/%3")
                            .arg(selected)
                            .arg(model_->rowCount())
                            .arg(static_cast<qulonglong>(doc_.CountItems()));
}

void CTarnelView::UpdateCaption() { caption_->setText(CaptionText()); }

void CTarnelView::ApplyButtonLook() {
  const bool flat = doc_.Options().flatButton != 0;
  for (QPushButton* b : {editFilters_, browse_, target_, new_, save_, sendAll_, launch_}) {
    b->setFlat(flat);
  }
}

// Keeps the choices in the document and stores the setting and filter indices in the options,
// whether or not the remember flags are set.
void CTarnelView::Leave() {
  HandChoices();
  CDatTarnel& options = doc_.Options();
  options.lastSettingIndex = std::max(0, setting_->currentIndex());
  options.lastFilterIndex = std::max(0, filter_->currentIndex());
}

bool CTarnelView::OnCommand(Command command) {
  // Returns false, doing nothing, for any command that is not listed here.
  switch (command) {
    case Command::kPaste: Paste(); break;
    case Command::kCopy: Copy(); break;
    case Command::kCut:
      // The rows are copied while they are still selected, and only then deleted.
      Copy();
      Delete();
      break;
    case Command::kDelete: Delete(); break;
    case Command::kClearList: doc_.ClearList(); break;
    case Command::kSelectAll: list_->selectAll(); break;
    case Command::kClearForm: ClearForm(); break;
    case Command::kClearTabText: ClearTabText(); break;
    case Command::kRunTab: RunTab(); break;
    case Command::kSendAll: SendAll(); break;
    case Command::kSendSelected: SendSelected(); break;
    // Always adapter 0's format; kSaveToolFormat uses the current manager's format.
    case Command::kSaveList: SaveList(0); break;
    case Command::kSaveToolFormat: SaveList(doc_.CurrentAdapter()); break;
    case Command::kLoadList: LoadList(); break;
    case Command::kLaunch: Launch(); break;
    case Command::kOpenInBrowser: OpenInBrowser(); break;
    case Command::kTarget: PopUpTarget(); break;
    case Command::kShowTextTab: SetCurrentTab(0); break;
    case Command::kShowUrlTab: SetCurrentTab(1); break;
    case Command::kNextTab: SetCurrentTab((CurrentTab() + 1) % kTabCount); break;
    // Adding kTabCount - 1 keeps the operand non-negative: with two tabs, tab 0 goes to (0 + 1) %
    // 2 = 1.
    case Command::kPreviousTab: SetCurrentTab((CurrentTab() + kTabCount - 1) % kTabCount); break;
    case Command::kNextDownloader: {
      const int count = static_cast<int>(doc_.DownloaderMenu().size());
      // Wraps from the last manager back to the first.
      if (count > 0) SelectDownloader((doc_.CurrentAdapter() + 1) % count);
      break;
    }
    default: return false;
  }
  return true;
}

void CTarnelView::Paste() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // Clipboard contents without text, or with empty text, are ignored.
  if (!data || !data->hasText()) return;
  const QString text = data->text();
  if (!text.isEmpty()) CurrentDlg()->AddText(text);
}

void CTarnelView::Copy() {
  const std::vector<size_t> rows = SelectedRows();
  if (rows.empty()) return;
  QString text;
  for (const std::string& url : doc_.RowTexts(rows)) {
    // Each URL is followed by a newline, so two rows give "a\nb\n".
    text += U8(url);
    text += QLatin1Char('\n');
  }
  QClipboard* clipboard = QApplication::clipboard();
  if (clipboard) clipboard->setText(text);
  // The clipboard reports no failure of its own: read it back.
  if (!clipboard || clipboard->text() != text) {
    ShowError(this, U8("クリップボードへのコピーに失敗しました"));
  }
}

void CTarnelView::Delete() {
  const std::vector<size_t> rows = SelectedRows();
  if (rows.empty()) return;
  // When every row is selected, the whole list is cleared at once rather than removed row by row.
  if (rows.size() == static_cast<size_t>(model_->rowCount())) {
    doc_.ClearList();
    return;
  }
  // The document says which rows went: the others keep their selection and scroll position.
  doc_.RemoveRows(rows);
  UpdateCaption();
}

void CTarnelView::ClearForm() {
  textTab_->ClearInput();
  urlTab_->ClearInput();
  doc_.ClearList();
}

void CTarnelView::ClearTabText() { CurrentDlg()->ClearInput(); }

void CTarnelView::RunTab() { CurrentDlg()->Execute(); }

void CTarnelView::SendAll() {
  // Checked here because the shortcut and the context menu reach this method even while the button
  // is disabled.
  if (!sendAll_->isEnabled()) return;
  HandChoices();
  // The hand-over may wait on another program: it runs in the background.
  doc_.StartSend(doc_.CurrentAdapter(), {}, [this](bool) { UpdateCaption(); });
}

void CTarnelView::SendSelected() {
  std::vector<size_t> rows = SelectedRows();
  if (rows.empty()) return;
  HandChoices();
  // The sorted, unique rows are moved into the request.
  doc_.StartSend(doc_.CurrentAdapter(), std::move(rows), [this](bool) { UpdateCaption(); });
}

void CTarnelView::SaveList(int adapterIndex) {
  const CDwnBase* adapter =
      adapterIndex >= 0 && static_cast<size_t>(adapterIndex) < doc_.Adapters().size()
          ? doc_.Adapters()[static_cast<size_t>(adapterIndex)]
          : nullptr;
  // Nothing happens for an index outside the adapters or for an empty list.
  if (!adapter || doc_.UrlCount() == 0) return;
  HandChoices();
  // The request holds the save flag, then the filter text, then the default extension.
  const std::optional<std::string> path = AskFileName({true, adapter->fileFilter, adapter->listExt});
  if (path && !doc_.SaveListAs(adapterIndex, *path)) {
    ShowError(this, U8("ファイルに書き込めませんでした: ") + U8(*path));
  }
}

void CTarnelView::LoadList() {
  // Loading always uses the current manager's format.
  const CDwnBase* adapter = doc_.Adapters()[static_cast<size_t>(doc_.CurrentAdapter())];
  HandChoices();
  const std::optional<std::string> path =
      AskFileName({false, adapter->fileFilter, adapter->listExt});
  if (path && !doc_.LoadList(doc_.CurrentAdapter(), *path)) {
    ShowError(this, U8("リストを読み込めませんでした: ") + U8(*path));
  }
}

void CTarnelView::Launch() {
  // The same guard as SendAll, against the shortcut while the button is disabled.
  if (!launch_->isEnabled()) return;
  doc_.LaunchDownloader();
}

void CTarnelView::OpenInBrowser() {
  const std::vector<size_t> rows = SelectedRows();
  if (rows.empty()) return;
  // front is the lowest selected row, not necessarily the row clicked first.
  const auto url = doc_.UrlAt(rows.front());
  QDesktopServices::openUrl(
      QUrl::fromUserInput(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()))));
}

void CTarnelView::PopUpTarget() {
  target_->setFocus();
  // The menu drops down from the button's bottom-left corner.
  if (downloaderMenu_) downloaderMenu_->popup(target_->mapToGlobal(QPoint(0, target_->height())));
}

void CTarnelView::ShowListMenu(const QPoint& pos) {
  if (!list_->selectionModel()->hasSelection()) {
    const QModelIndex under = list_->indexAt(pos);
    // A right-click with nothing selected selects the row under the pointer first.
    if (under.isValid()) list_->selectionModel()->select(under, QItemSelectionModel::Select);
  }
  const bool any = list_->selectionModel()->hasSelection();
  for (QAction* action : listMenu_->actions()) {
    // With no selection, as after a click on empty space, every entry is disabled; separators are
    // left alone.
    if (!action->isSeparator()) action->setEnabled(any);
  }
  // pos is in viewport coordinates, which is also what indexAt expects.
  listMenu_->popup(list_->viewport()->mapToGlobal(pos));
}

void CTarnelView::BrowseSaveFolder() {
  ModalGuard modal;
  const QString folder = QFileDialog::getExistingDirectory(this, U8("保存するフォルダの選択"),
                                                           saveFolder_->text());
  // Cancel returns an empty string, and the field is then left unchanged.
  if (!folder.isEmpty()) saveFolder_->setText(folder);
}

void CTarnelView::OnItemsAppended(size_t first, size_t count) {
  model_->Appended(first, count);
}

void CTarnelView::OnItemsRemoved(const std::vector<RowRange>& ranges) {
  // The ranges are applied to the model in the order the document gives them.
  for (const RowRange& range : ranges) model_->Removed(range.first, range.count);
}

void CTarnelView::Post(std::function<void()> task) {
  // Queued, so the task runs later in the view's thread from the event loop.
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void CTarnelView::OnListReset() { model_->Reset(); }

void CTarnelView::OnShowMainWindow() { emit ShowMainWindowRequested(); }

void CTarnelView::OnClearInputForm() { ClearForm(); }

std::optional<std::string> CTarnelView::AskFileName(const FileRequest& request) {
  // "Text (*.txt)|*.txt||" pairs become Qt's "Text (*.txt);;..." filters.
  QStringList parts = U8(request.filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
  QStringList filters;
  // Parts are taken in pairs of description and pattern; a last part without a partner is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // Semicolons between patterns become spaces: "Lists" and "*.txt;*.lst" give "Lists (*.txt
    // *.lst)".
    filters << parts[i] + QStringLiteral(" (") + parts[i + 1].replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  ModalGuard modal;
  QFileDialog dialog(this);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // The first character is dropped, so ".txt" becomes the suffix "txt".
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(U8(request.defaultExtension).mid(1));
  // Cancel, or no file chosen, gives nullopt and the caller does nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Std(dialog.selectedFiles().front());
}

}  // namespace tnl::ui
