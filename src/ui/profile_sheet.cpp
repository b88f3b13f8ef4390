/*
 * Opens one download profile in a four-page sheet. The pages edit copy_ and private copies of the
 * extension-folder and proxy lists, while the user-agent list is handed over from settings and not
 * copied here. Commit writes every copy back on OK, and Cancel drops them.
 */
#include "ui/profile_sheet.h"

#include <QPushButton>

#include "settings/settings.h"
#include "ui/modal_guard.h"
#include "ui/prp_basic.h"
#include "ui/prp_proxy.h"
#include "ui/prp_refer.h"
#include "ui/prp_save.h"

namespace tnl::ui {

CProfileSheet::CProfileSheet(CDatDLSetting& profile, Settings& settings, QWidget* parent)
    : PropertySheet(QString::fromUtf8("DL設定"), parent),
      profile_(profile),
      settings_(settings),
      copy_(profile),
      extensionFolders_(settings.extensionFolders),
      httpProxies_(settings.httpProxies),
      ftpProxies_(settings.ftpProxies) {
  basicPage = new CPrpBasic(copy_, this);
  savePage = new CPrpSave(copy_, extensionFolders_, this);
  referPage = new CPrpRefer(copy_, settings.userAgents, this);
  proxyPage = new CPrpProxy(copy_, httpProxies_, ftpProxies_, this);
  AddPage(basicPage, QString::fromUtf8("DL基本設定"));
  AddPage(savePage, QString::fromUtf8("保存設定"));
  AddPage(referPage, QStringLiteral("Referer/User-Agent"));
  AddPage(proxyPage, QString::fromUtf8("Proxy設定"));
  // OK is enabled only while the basic page reports a name, and it follows that page's
  // NameGivenChanged signal afterwards. A profile with no name therefore cannot be accepted.
  OkButton()->setEnabled(basicPage->NameGiven());
  connect(basicPage, &CPrpBasic::NameGivenChanged, OkButton(), &QPushButton::setEnabled);
}

void CProfileSheet::Commit() {
  profile_ = copy_;
  settings_.extensionFolders = extensionFolders_;
  settings_.httpProxies = httpProxies_;
  settings_.ftpProxies = ftpProxies_;
}

bool ShowProfileSheet(CDatDLSetting& profile, Settings& settings, QWidget* parent) {
  CProfileSheet sheet(profile, settings, parent);
  ModalGuard modal;
  return sheet.exec() == QDialog::Accepted;
}

}  // namespace tnl::ui
