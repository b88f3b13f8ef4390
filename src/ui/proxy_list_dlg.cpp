/*
 * Edits a copy of one proxy list, HTTP or FTP, in a dialog. The fields above the list describe one
 * entry: Add stores it into list_ by server name, clicking a row loads it back into the fields,
 * and Delete drops the selected row. Every change to list_ is followed by Refill, which redraws
 * the tree from list_, so list_ is the only record and the tree is just its view.
 * ShowProxyListDialog copies the settings' list in and writes it back only when the dialog is
 * accepted.
 */
#include "ui/proxy_list_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "settings/settings.h"
#include "ui/dialog_buttons.h"
#include "ui/editor_list.h"
#include "ui/modal_guard.h"

namespace tnl::ui {
namespace {

// Converts the stored std::string fields for display; fromStdString reads them as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CProxyListDlg::CProxyListDlg(const CDatList<CDatProxy>& proxies, ProxyKind kind, QWidget* parent)
    : QDialog(parent), list_(proxies), kind_(kind) {
  const bool ftp = kind == ProxyKind::kFtp;
  setWindowTitle(QString::fromUtf8("プロクシリストの編集") +
                 (ftp ? QStringLiteral(" [FTP Proxy]") : QStringLiteral(" [HTTP Proxy]")));
  server = new QLineEdit(this);
  user = new QLineEdit(this);
  password = new QLineEdit(this);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&Server"), server);
  fields->addRow(QStringLiteral("&User"), user);
  fields->addRow(QStringLiteral("&Password"), password);

  // Button ids 0 and 1 stand for userAtSite false and true, which Add and LoadRow rely on.
  type = new QButtonGroup(this);
  typeGroup = new QGroupBox(QString::fromUtf8("FTP Proxyの種類"), this);
  auto* typeLayout = new QHBoxLayout(typeGroup);
  auto* httpType = new QRadioButton(QStringLiteral("HTTP(&1)"), typeGroup);
  auto* userAtSite = new QRadioButton(QStringLiteral("USER@SITE(&2)"), typeGroup);
  type->addButton(httpType, 0);
  type->addButton(userAtSite, 1);
  typeLayout->addWidget(httpType);
  typeLayout->addWidget(userAtSite);
  typeLayout->addStretch(1);
  httpType->setChecked(true);
  // The type choice is built for both kinds but shown only for FTP; for HTTP, Add ignores it.
  typeGroup->setVisible(ftp);

  add = new QPushButton(QString::fromUtf8("追加(&A)"), this);
  remove = new QPushButton(QString::fromUtf8("削除(&D)"), this);
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->addWidget(add);
  buttonColumn->addWidget(remove);
  buttonColumn->addStretch(1);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addWidget(typeGroup);
  top->addLayout(left, 1);
  top->addLayout(buttonColumn);

  // The FTP list gets an extra Type column, so the column list here and the rows built in Refill
  // differ by kind.
  list = ftp ? MakeEditorList({"Server", "Type", "User", "Password"}, {180, 60, 90}, this)
             : MakeEditorList({"Server", "User", "Password"}, {200, 100}, this);
  list->setMinimumSize(440, 180);

  QDialogButtonBox* buttons = MakeOkCancel(this);
  // Without this, a focused Add or Delete button would take Enter away from the dialog's OK.
  add->setAutoDefault(false);
  remove->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(list, 1);
  layout->addWidget(buttons);

  connect(add, &QPushButton::clicked, this, &CProxyListDlg::Add);
  connect(remove, &QPushButton::clicked, this, &CProxyListDlg::Remove);
  connect(list, &QTreeWidget::itemClicked, this, &CProxyListDlg::LoadRow);
  // Add stays disabled until the server field holds something other than blanks, the same test Add
  // itself makes.
  connect(server, &QLineEdit::textChanged, this,
          [this](const QString& text) { add->setEnabled(!text.trimmed().isEmpty()); });
  add->setEnabled(false);
  Refill(-1);
}

// Rebuilds every row from list_ in order, so row i in the tree is list_[i]; selected is the row to
// select, and callers pass -1 when there is none.
void CProxyListDlg::Refill(int selected) {
  QList<QStringList> rows;
  for (const CDatProxy& p : list_) {
    if (kind_ == ProxyKind::kFtp) {
      rows.append({Q(p.server), p.userAtSite ? QStringLiteral("USER@") : QStringLiteral("HTTP"),
                   Q(p.user), Q(p.password)});
    } else {
      rows.append({Q(p.server), Q(p.user), Q(p.password)});
    }
  }
  FillEditorList(list, rows, selected);
}

void CProxyListDlg::Add() {
  const std::string serverText = server->text().trimmed().toStdString();
  if (serverText.empty()) return;
  CDatProxy entry;
  entry.server = serverText;
  entry.user = user->text().trimmed().toStdString();
  // A password without a user means nothing to a proxy.
  entry.password = entry.user.empty() ? std::string() : password->text().trimmed().toStdString();
  entry.userAtSite = kind_ == ProxyKind::kFtp && type->checkedId() == 1;
  // A server already in the list is updated in place and keeps its id. With duplicate names the
  // last match wins, because the loop does not stop early. A new server gets a fresh id from
  // NextProxyId and goes to the end.
  int row = -1;
  for (int i = 0; i < list_.Count(); ++i) {
    if (list_[i].server == serverText) row = i;
  }
  if (row >= 0) {
    entry.id = list_[row].id;
    list_.SetAt(row, entry);
  } else {
    entry.id = NextProxyId(kind_);
    list_.Add(entry);
    row = list_.Count() - 1;
  }
  Refill(row);
}

void CProxyListDlg::Remove() {
  const int row = SelectedRow(list);
  // After deleting row 1 of rows 0..2, row 1 is selected again (the former row 2); deleting the
  // last row selects the new last one, and an emptied list passes -1. Nothing is redrawn when
  // RemoveAt rejects the row.
  if (list_.RemoveAt(row)) Refill(std::min(row, list_.Count() - 1));
}

void CProxyListDlg::LoadRow() {
  // GetAt returns null for a row that is not there, such as -1 when nothing is selected.
  const CDatProxy* entry = list_.GetAt(SelectedRow(list));
  if (!entry) return;
  server->setText(Q(entry->server));
  user->setText(Q(entry->user));
  password->setText(Q(entry->password));
  type->button(entry->userAtSite ? 1 : 0)->setChecked(true);
}

CDatList<CDatProxy>& ProxyList(Settings& settings, ProxyKind kind) {
  return kind == ProxyKind::kFtp ? settings.ftpProxies : settings.httpProxies;
}

bool ShowProxyListDialog(Settings& settings, ProxyKind kind, QWidget* parent) {
  CProxyListDlg dialog(ProxyList(settings, kind), kind, parent);
  ModalGuard modal;
  // The settings' list is replaced only on OK; Cancel leaves it untouched and returns false.
  if (dialog.exec() != QDialog::Accepted) return false;
  ProxyList(settings, kind) = dialog.List();
  return true;
}

}  // namespace tnl::ui
