/*
 * Builds the proxy page from two groups of controls, one for HTTP and one for FTP, each made by
 * MakeGroup and told apart by kind. Each group's combo lists the servers of the sheet's copy of
 * that proxy list, with the proxy id as item data. Edit opens the list editor on that copy,
 * replaces the copy on OK and refills the combo. Leave refuses while a ticked group has no proxy
 * chosen; otherwise it writes all six flags and the chosen ids into the profile.
 */
#include "ui/prp_proxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/message_box.h"
#include "ui/modal_guard.h"
#include "ui/proxy_list_dlg.h"

namespace tnl::ui {

QString NoProxySelectedMessage() { return QString::fromUtf8("プロクシリストが選択されていません"); }

CPrpProxy::Group CPrpProxy::MakeGroup(QWidget* box, ProxyKind kind) {
  const bool isHttp = kind == ProxyKind::kHttp;
  Group g;
  g.use = new QCheckBox(isHttp ? QStringLiteral("&HTTP Proxyを使う") : QStringLiteral("&FTP Proxyを使う"), box);
  g.random = new QCheckBox(QString::fromUtf8(isHttp ? "ランダムに設定(&R)" : "ランダムに設定(&D)"), box);
  g.label = new QLabel(QString::fromUtf8(isHttp ? "Proxy選択(&S)" : "Proxy選択(&L)"), box);
  g.proxy = new QComboBox(box);
  g.proxy->setMinimumContentsLength(24);
  g.label->setBuddy(g.proxy);
  g.option = new QCheckBox(QString::fromUtf8(isHttp ? "キャッシュを使用しない(&C)" : "&PASVモードを使用する"), box);
  g.edit = new QPushButton(QString::fromUtf8(isHttp ? "編集(&E)..." : "編集(&T)..."), box);
  auto* grid = new QGridLayout(box);
  grid->addWidget(g.use, 0, 0, 1, 3);
  // Column 0 stays empty as an indent, so the rows under the use check box start one indent in;
  // column 3 holds only the edit button.
  grid->setColumnMinimumWidth(0, kIndent);
  grid->addWidget(g.random, 1, 1, 1, 2);
  grid->addWidget(g.label, 2, 1);
  grid->addWidget(g.proxy, 2, 2);
  grid->addWidget(g.edit, 2, 3);
  grid->addWidget(g.option, 3, 1, 1, 2);
  grid->setColumnStretch(2, 1);
  connect(g.use, &QCheckBox::toggled, this, &CPrpProxy::UpdateEnabled);
  // kind is captured by value, so each edit button opens the editor for its own list.
  connect(g.edit, &QPushButton::clicked, this, [this, kind] { Edit(kind); });
  return g;
}

CPrpProxy::CPrpProxy(CDatDLSetting& profile, CDatList<CDatProxy>& httpProxies,
                     CDatList<CDatProxy>& ftpProxies, QWidget* parent)
    : SheetPage(parent), profile_(profile), httpProxies_(httpProxies), ftpProxies_(ftpProxies) {
  auto* httpBox = new QGroupBox(QStringLiteral("HTTP Proxy設定"), this);
  auto* ftpBox = new QGroupBox(QStringLiteral("FTP Proxy設定"), this);
  http = MakeGroup(httpBox, ProxyKind::kHttp);
  ftp = MakeGroup(ftpBox, ProxyKind::kFtp);
  http.use->setChecked(profile.useHttpProxy != 0);
  http.random->setChecked(profile.randomHttpProxy != 0);
  http.option->setChecked(profile.noUseCache != 0);
  ftp.use->setChecked(profile.useFtpProxy != 0);
  ftp.random->setChecked(profile.randomFtpProxy != 0);
  ftp.option->setChecked(profile.usePASV != 0);
  Fill(ProxyKind::kHttp, profile.httpProxyID);
  Fill(ProxyKind::kFtp, profile.ftpProxyID);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(httpBox);
  layout->addWidget(ftpBox);
  layout->addStretch(1);
  UpdateEnabled();
}

void CPrpProxy::UpdateEnabled() {
  for (const Group* g : {&http, &ftp}) {
    const bool on = g->use->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(g->random), static_cast<QWidget*>(g->label),
                       static_cast<QWidget*>(g->proxy), static_cast<QWidget*>(g->option),
                       static_cast<QWidget*>(g->edit)}) {
      w->setEnabled(on);
    }
  }
}

void CPrpProxy::Fill(ProxyKind kind, int id) {
  const Group& g = kind == ProxyKind::kHttp ? http : ftp;
  const CDatList<CDatProxy>& list = kind == ProxyKind::kHttp ? httpProxies_ : ftpProxies_;
  g.proxy->clear();
  for (const CDatProxy& p : list) g.proxy->addItem(QString::fromStdString(p.server), p.id);
  // findData returns -1 when no entry carries id, and index -1 leaves the combo with nothing
  // chosen.
  g.proxy->setCurrentIndex(g.proxy->findData(id));
}

void CPrpProxy::Edit(ProxyKind kind) {
  const Group& g = kind == ProxyKind::kHttp ? http : ftp;
  CDatList<CDatProxy>& list = kind == ProxyKind::kHttp ? httpProxies_ : ftpProxies_;
  // The id is read before the editor runs so that the same proxy can be selected again after the
  // refill. If that proxy was deleted in the editor, or none was chosen (-1), the combo ends up
  // with nothing chosen.
  const int chosen = Chosen(g).value_or(-1);
  CProxyListDlg dialog(list, kind, this);
  ModalGuard modal;
  if (dialog.exec() != QDialog::Accepted) return;
  // Writes through the reference into the list the page was given, the sheet's copy according to
  // the page's header.
  list = dialog.List();
  Fill(kind, chosen);
}

std::optional<int> CPrpProxy::Chosen(const Group& group) {
  if (group.proxy->currentIndex() < 0) return std::nullopt;
  return group.proxy->currentData().toInt();
}

bool CPrpProxy::Leave() {
  // A ticked group needs a proxy from the list, even with a random choice.
  for (const Group* g : {&http, &ftp}) {
    // Both groups are checked before anything is written, so a refusal leaves the profile as it
    // was; focus goes to the first combo that fails.
    if (g->use->isChecked() && !Chosen(*g)) {
      ShowWarning(this, NoProxySelectedMessage());
      g->proxy->setFocus();
      return false;
    }
  }
  profile_.useHttpProxy = http.use->isChecked();
  profile_.randomHttpProxy = http.random->isChecked();
  profile_.noUseCache = http.option->isChecked();
  // With no proxy chosen, which Leave allows only for an unticked group, the profile keeps its
  // previous id.
  if (auto id = Chosen(http)) profile_.httpProxyID = *id;
  profile_.useFtpProxy = ftp.use->isChecked();
  profile_.randomFtpProxy = ftp.random->isChecked();
  profile_.usePASV = ftp.option->isChecked();
  if (auto id = Chosen(ftp)) profile_.ftpProxyID = *id;
  return true;
}

}  // namespace tnl::ui
