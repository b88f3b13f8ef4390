// The proxy list editor "プロクシリストの編集" for the HTTP or the FTP proxies: works on a copy of
// the list; the caller takes List() after OK.
#pragma once

#include <QDialog>

#include "settings/dat_list.h"
#include "settings/dat_proxy.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tnl {
class Settings;
}

namespace tnl::ui {

class CProxyListDlg : public QDialog {
  Q_OBJECT
 public:
  CProxyListDlg(const CDatList<CDatProxy>& list, ProxyKind kind, QWidget* parent = nullptr);

  const CDatList<CDatProxy>& List() const { return list_; }

  QLineEdit* server;
  QLineEdit* user;
  QLineEdit* password;
  QGroupBox* typeGroup;  // FTP only
  QButtonGroup* type;    // 0 HTTP, 1 USER@SITE
  QPushButton* add;
  QPushButton* remove;
  QTreeWidget* list;

 private:
  void Add();
  void Remove();
  void LoadRow();
  void Refill(int selected);

  CDatList<CDatProxy> list_;
  ProxyKind kind_;
};

// The editor on the HTTP or FTP list of settings; the list is replaced on OK (true).
bool ShowProxyListDialog(Settings& settings, ProxyKind kind, QWidget* parent);
// The list of settings that holds the proxies of kind.
CDatList<CDatProxy>& ProxyList(Settings& settings, ProxyKind kind);

}  // namespace tnl::ui
