/*
 * Turns a download profile into labelled detail rows and hosts the dialog that shows them.
 * ProfileDetailRows builds its groups through Group, which puts a blank row between groups and the
 * label on each group's first row only. The dialog keeps its combo box in the order of
 * settings.profiles, so a combo index is a profile index. Every change to the profiles is followed
 * by Refill, which rebuilds the names and then the details, and the profile sheet edits profiles
 * in place.
 */
#include "ui/dl_setting_list_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "settings/settings.h"
#include "ui/editor_list.h"
#include "ui/modal_guard.h"
#include "ui/profile_sheet.h"

namespace tnl::ui {
namespace {

const char kDefault[] = "デフォルト";
const char kRandom[] = "ランダムに設定";

// Linear search; null when no proxy has the identifier.
const CDatProxy* FindProxy(const CDatList<CDatProxy>& list, int id) {
  for (const CDatProxy& p : list) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

std::string PriorityText(int prior) {
  // 1 to 9 show as themselves and 10 as "0"; any other value, e.g. 0 or 11, shows the default
  // label.
  if (prior >= 1 && prior <= 9) return std::to_string(prior);
  if (prior == 10) return "0";  // "DLしない"
  return kDefault;
}

std::string SaveMethodText(int method) {
  static const char* const kMethods[] = {
      "そのまま保存",         "日付ごとに保存",     "拡張子ごとに保存",
      "サーバごとに保存",     "ディレクトリ構造を再現", "最初のディレクトリ",
      "最後のディレクトリ",   "サーバ＋最初のディレクトリ", "サーバ＋最後のディレクトリ"};
  // Method 1 to 9 picks entry method - 1, e.g. 3 gives the third; anything else gives the default
  // label.
  return method >= 1 && method <= 9 ? kMethods[method - 1] : kDefault;
}

std::string RefererText(const CDatDLSetting& p) {
  static const char* const kKinds[] = {"なし", "サーバ/index.html", "ホーム/index.html",
                                       "ディレクトリ/index.html", "URLそのまま"};
  if (p.referDefault) return kDefault;
  // referDefault wins over the index; an index outside 0 to 4 shows the user's own referer text.
  return p.referIndex >= 0 && p.referIndex <= 4 ? kKinds[p.referIndex] : p.userRefer;
}

// Collects the rows of one group; the first row carries the label.
class Group {
 public:
  Group(std::vector<DetailRow>& rows, const char* label) : rows_(rows), label_(label) {
    // No blank row before the first group.
    if (!rows_.empty()) rows_.emplace_back();  // the empty row between groups
  }
  void Add(const std::string& value) {
    // Only the first value carries the label; later rows get an empty one.
    rows_.emplace_back(first_ ? label_ : std::string(), value);
    first_ = false;
  }

 private:
  std::vector<DetailRow>& rows_;
  std::string label_;
  bool first_ = true;
};

void AddProxyUser(Group& group, const CDatProxy& proxy) {
  // Shown only when both user and password are set.
  if (!proxy.user.empty() && !proxy.password.empty()) {
    group.Add("User: " + proxy.user + " / Password: " + proxy.password);
  }
}

}  // namespace

std::vector<DetailRow> ProfileDetailRows(const CDatDLSetting& p,
                                         const CDatList<CDatProxy>& httpProxies,
                                         const CDatList<CDatProxy>& ftpProxies) {
  std::vector<DetailRow> rows;
  {
    Group basic(rows, "基本設定");
    if (p.basicDefault) {
      basic.Add(kDefault);
    } else {
      if (p.autoStart) basic.Add("自動的にダウンロード開始");
      if (p.autoDelete) basic.Add("終了後キューから削除");
      // The priority row appears whenever the basic settings are not the default.
      basic.Add("優先度： " + PriorityText(p.priorIndex));
      if (p.useLogin) basic.Add("Login: " + p.loginUser + " / Password: " + p.loginPass);
    }
  }
  {
    Group save(rows, "ファイル保存先");
    save.Add(p.saveFolder);
    save.Add("保存方法： " + SaveMethodText(p.saveMethod));
  }
  Group(rows, "Referer").Add(RefererText(p));
  Group(rows, "User-Agent")
      .Add(p.agentDefault ? kDefault : p.randomUserAgent ? kRandom : p.userAgent);
  if (p.useHttpProxy) {
    Group http(rows, "HTTP Proxy");
    if (p.randomHttpProxy) {
      http.Add(kRandom);
    } else {
      const CDatProxy* proxy = FindProxy(httpProxies, p.httpProxyID);
      // A proxy that is not found still gives a row, with an empty server and no user.
      http.Add(proxy ? proxy->server : std::string());
      if (proxy) AddProxyUser(http, *proxy);
      // Listed only for a chosen proxy, never for a random one.
      if (p.noUseCache) http.Add("キャッシュを使用しない");
    }
  }
  if (p.useFtpProxy) {
    Group ftp(rows, "FTP Proxy");
    if (p.randomFtpProxy) {
      ftp.Add(kRandom);
    } else {
      const CDatProxy* proxy = FindProxy(ftpProxies, p.ftpProxyID);
      ftp.Add(proxy ? proxy->server : std::string());
      if (proxy) AddProxyUser(ftp, *proxy);
      // USER@SITE only for a found proxy that has it, so a missing proxy shows "HTTP"; usePASV
      // appends the PASV text to the same row.
      std::string type = proxy && proxy->userAtSite ? "USER@SITE" : "HTTP";
      if (p.usePASV) type += ", PASVモードを使用";
      ftp.Add(type);
    }
  }
  return rows;
}

CDlSettingListDlg::CDlSettingListDlg(Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setWindowTitle(QString::fromUtf8("DL設定"));
  names = new QComboBox(this);
  names->setMinimumContentsLength(20);
  auto* label = new QLabel(QString::fromUtf8("DL設定名(&L)"), this);
  label->setBuddy(names);
  edit = new QPushButton(QString::fromUtf8("編集(&E)"), this);
  remove = new QPushButton(QString::fromUtf8("削除(&D)"), this);
  add = new QPushButton(QString::fromUtf8("新規(&N)"), this);
  // Not auto-default, so Enter pressed while one of them has focus does not press it.
  for (QPushButton* b : {edit, remove, add}) b->setAutoDefault(false);
  details = MakeEditorList({QString::fromUtf8("設定項目"), QString()}, {110}, this);
  details->setMinimumSize(460, 380);
  // The details are for display only.
  details->setSelectionMode(QAbstractItemView::NoSelection);
  auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);

  auto* top = new QHBoxLayout;
  top->addWidget(label);
  top->addWidget(names, 1);
  top->addWidget(edit);
  top->addWidget(remove);
  top->addWidget(add);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(details, 1);
  layout->addWidget(ok);

  connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(names, &QComboBox::currentIndexChanged, this, &CDlSettingListDlg::ShowDetails);
  connect(edit, &QPushButton::clicked, this, &CDlSettingListDlg::Edit);
  connect(remove, &QPushButton::clicked, this, &CDlSettingListDlg::Remove);
  connect(add, &QPushButton::clicked, this, &CDlSettingListDlg::Add);
  // Starts on the first profile.
  Refill(0);
}

void CDlSettingListDlg::Refill(int chosen) {
  {
    // Blocked so clearing and refilling do not call ShowDetails on every change; it runs once
    // below.
    QSignalBlocker block(names);
    names->clear();
    for (const CDatDLSetting& p : settings_.profiles) names->addItem(QString::fromStdString(p.name));
    // Clamped to the list, e.g. chosen 5 with 3 profiles selects index 2; with no profiles the
    // index is -1, the buttons go off and the details are emptied.
    names->setCurrentIndex(names->count() > 0 ? std::clamp(chosen, 0, names->count() - 1) : -1);
  }
  edit->setEnabled(names->count() > 0);
  remove->setEnabled(names->count() > 0);
  ShowDetails();
}

void CDlSettingListDlg::ShowDetails() {
  QList<QStringList> rows;
  const int index = names->currentIndex();
  // Also guards the -1 of an empty combo.
  if (index >= 0 && static_cast<size_t>(index) < settings_.profiles.size()) {
    for (const DetailRow& row : ProfileDetailRows(settings_.profiles[index],
                                                  settings_.httpProxies, settings_.ftpProxies)) {
      rows.append({QString::fromStdString(row.first), QString::fromStdString(row.second)});
    }
  }
  FillEditorList(details, rows);
}

void CDlSettingListDlg::Edit() {
  const int index = names->currentIndex();
  if (index < 0 || static_cast<size_t>(index) >= settings_.profiles.size()) return;
  // Refills only on OK, at the same index, so a renamed profile shows its new name.
  if (ShowProfileSheet(settings_.profiles[index], settings_, this)) Refill(index);
}

void CDlSettingListDlg::Remove() {
  const int index = names->currentIndex();
  if (index < 0 || static_cast<size_t>(index) >= settings_.profiles.size()) return;
  // Removed at once without asking; the view goes back to the first profile.
  settings_.profiles.erase(settings_.profiles.begin() + index);
  Refill(0);
}

void CDlSettingListDlg::Add() {
  // Appended first because the sheet edits in place; on cancel it is popped again, leaving the
  // list as it was.
  settings_.profiles.emplace_back();
  const int index = static_cast<int>(settings_.profiles.size()) - 1;
  if (ShowProfileSheet(settings_.profiles.back(), settings_, this)) {
    Refill(index);
  } else {
    settings_.profiles.pop_back();
  }
}

void ShowDlSettingListDialog(Settings& settings, QWidget* parent) {
  CDlSettingListDlg dialog(settings, parent);
  // Declared after the dialog, so the guard covers exec and ends before the dialog is destroyed.
  ModalGuard modal;
  dialog.exec();
}

}  // namespace tnl::ui
