#include "ui/path_info_dlg.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "adapters/dwn_base.h"
#include "document/tarnel_doc.h"
#include "ui/dialog_buttons.h"
#include "ui/modal_guard.h"

namespace tnl::ui {
namespace {

constexpr int kIconSize = 16;

QPixmap IconOf(const std::string& path) {
  if (path.empty()) return {};
  return QFileIconProvider().icon(QFileInfo(QString::fromStdString(path))).pixmap(kIconSize);
}

}  // namespace

QString NotInstalledText() { return QStringLiteral("(Not installed.)"); }

std::vector<ManagerPath> ManagerPaths(const std::vector<CDwnBase*>& adapters) {
  std::vector<ManagerPath> rows = {
      {kDwnIria, QStringLiteral("Iria"), {}},
      {kDwnIrvine, QStringLiteral("Irvine"), {}},
      {kDwnSakura, QString::fromUtf8("DCさくら"), {}},
      {kDwnFlashGet, QStringLiteral("FlashGet"), {}},
      {kDwnReGet, QStringLiteral("ReGet 1.x"), {}},
      {kDwnGetRight, QStringLiteral("GetRight"), {}},
      {kDwnNetTrans, QStringLiteral("Net Transport"), {}},
  };
  for (ManagerPath& row : rows) {
    for (const CDwnBase* adapter : adapters) {
      if (adapter && adapter->GetId() == row.id && adapter->installed) row.exePath = adapter->exePath;
    }
  }
  return rows;
}

CPathInfoDlg::CPathInfoDlg(const QString& listAppPath, const std::vector<ManagerPath>& managers,
                           QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("パス情報"));
  auto* listGroup =
      new QGroupBox(QString::fromUtf8("リスト形式指定時のプログラム（オプション指定可）"), this);
  listApp = new QLineEdit(listAppPath, listGroup);
  listApp->setMinimumWidth(320);
  listAppIcon = new QLabel(listGroup);
  listAppIcon->setFixedSize(kIconSize, kIconSize);
  browse = new QPushButton(QStringLiteral("..."), listGroup);
  browse->setAutoDefault(false);
  browse->setFixedWidth(32);
  auto* listRow = new QHBoxLayout(listGroup);
  listRow->addWidget(listAppIcon);
  listRow->addWidget(listApp, 1);
  listRow->addWidget(browse);

  auto* managerGroup = new QGroupBox(this);
  auto* grid = new QGridLayout(managerGroup);
  grid->setColumnStretch(2, 1);
  int r = 0;
  for (const ManagerPath& m : managers) {
    auto* icon = new QLabel(managerGroup);
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setPixmap(IconOf(m.exePath));
    auto* path = new QLabel(m.exePath.empty() ? NotInstalledText() : QString::fromStdString(m.exePath),
                            managerGroup);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(icon, r, 0);
    grid->addWidget(new QLabel(m.name, managerGroup), r, 1);
    grid->addWidget(path, r, 2);
    managerPaths.push_back(path);
    ++r;
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listGroup);
  layout->addWidget(managerGroup);
  layout->addWidget(MakeOkCancel(this));

  connect(browse, &QPushButton::clicked, this, &CPathInfoDlg::Browse);
  connect(listApp, &QLineEdit::textChanged, this, &CPathInfoDlg::ShowIcon);
  ShowIcon();
}

QString CPathInfoDlg::ListAppPath() const { return listApp->text().trimmed(); }

void CPathInfoDlg::ShowIcon() { listAppIcon->setPixmap(IconOf(ListAppPath().toStdString())); }

void CPathInfoDlg::Browse() {
  // Programs here carry no extension, so every file is offered first.
  const QString exe = QString::fromUtf8("実行ファイル(*.exe) (*.exe)");
  const QString all = QString::fromUtf8("すべてのファイル(*.*) (*)");
  QFileDialog dialog(this, QString(), QFileInfo(ListAppPath()).path(), exe + QStringLiteral(";;") + all);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.selectNameFilter(all);
  ModalGuard modal;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    listApp->setText(dialog.selectedFiles().first());
  }
}

bool ShowPathInfoDialog(CTarnelDoc& doc, QWidget* parent) {
  CPathInfoDlg dialog(QString::fromStdString(doc.Options().listAppPath),
                      ManagerPaths(doc.Adapters()), parent);
  ModalGuard modal;
  if (dialog.exec() != QDialog::Accepted) return false;
  doc.Options().listAppPath = dialog.ListAppPath().toStdString();
  return true;
}

}  // namespace tnl::ui
