/*
 * Lays out the path information dialog and moves its values between it and the document.
 * ShowPathInfoDialog fills the dialog from the options, the adapters and the aria2 settings, runs
 * it inside a ModalGuard, and writes the trimmed fields back only on OK. The list-program field
 * updates its icon as its text changes, "..." picks a file, and the "installed" box fills path and
 * options from the programs found on the PATH. Manager rows are read-only, selectable labels.
 */
#include "ui/path_info_dlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "adapters/dwn_base.h"
#include "document/tarnel_doc.h"
#include "settings/dat_aria2.h"
#include "ui/dialog_buttons.h"
#include "ui/modal_guard.h"

namespace tnl::ui {
namespace {

constexpr int kIconSize = 16;

// An empty path gives an empty pixmap, so the icon label stays blank.
QPixmap IconOf(const std::string& path) {
  if (path.empty()) return {};
  return QFileIconProvider().icon(QFileInfo(QString::fromStdString(path))).pixmap(kIconSize);
}

}  // namespace

QString NotInstalledText() { return QStringLiteral("(Not installed.)"); }

std::vector<ListProgram> InstalledListPrograms() {
  std::vector<ListProgram> found;
  // Each name found on the PATH adds one entry, with the option "-i". With only aria2c present,
  // the list holds one item.
  for (const char* name : {"wget", "aria2c"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) found.push_back({path, QStringLiteral("-i")});
  }
  return found;
}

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
  // A row takes the path of the last adapter in the list that has its id and reports itself
  // installed. A null or uninstalled adapter leaves exePath empty, and the dialog then shows "(Not
  // installed.)".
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
  listAppOption = new QLineEdit(listGroup);
  listAppOption->setPlaceholderText(QStringLiteral("-i"));
  installed = new QComboBox(listGroup);
  installed->setEnabled(false);
  auto* listGrid = new QGridLayout(listGroup);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(listAppIcon);
  listRow->addWidget(listApp, 1);
  listRow->addWidget(browse);
  listGrid->addLayout(listRow, 0, 0, 1, 2);
  listGrid->addWidget(new QLabel(QString::fromUtf8("オプション:"), listGroup), 1, 0);
  listGrid->addWidget(listAppOption, 1, 1);
  listGrid->addWidget(new QLabel(QString::fromUtf8("インストール済み:"), listGroup), 2, 0);
  listGrid->addWidget(installed, 2, 1);
  // Index 0 is the placeholder entry, so offered_[i] sits at index i+1. For example, index 2 fills
  // the fields from offered_[1]. Indices outside the list do nothing.
  connect(installed, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index <= 0 || static_cast<size_t>(index) > offered_.size()) return;
    listApp->setText(offered_[static_cast<size_t>(index - 1)].path);
    listAppOption->setText(offered_[static_cast<size_t>(index - 1)].option);
  });

  auto* managerGroup = new QGroupBox(this);
  auto* grid = new QGridLayout(managerGroup);
  // Column 2 holds the path text, so it takes the spare width.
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

  auto* aria2Group = new QGroupBox(QStringLiteral("aria2 RPC"), this);
  rpcUrl = new QLineEdit(aria2Group);
  // The default address appears only as placeholder text, so an untouched field is stored empty.
  rpcUrl->setPlaceholderText(QString::fromLatin1(kDefaultAria2RpcUrl));
  rpcSecret = new QLineEdit(aria2Group);
  rpcSecret->setEchoMode(QLineEdit::Password);
  auto* aria2Grid = new QGridLayout(aria2Group);
  aria2Grid->addWidget(new QLabel(QString::fromUtf8("アドレス:"), aria2Group), 0, 0);
  aria2Grid->addWidget(rpcUrl, 0, 1);
  aria2Grid->addWidget(new QLabel(QString::fromUtf8("シークレット:"), aria2Group), 1, 0);
  aria2Grid->addWidget(rpcSecret, 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listGroup);
  layout->addWidget(managerGroup);
  layout->addWidget(aria2Group);
  layout->addWidget(MakeOkCancel(this));

  connect(browse, &QPushButton::clicked, this, &CPathInfoDlg::Browse);
  connect(listApp, &QLineEdit::textChanged, this, &CPathInfoDlg::ShowIcon);
  // Called once by hand because listApp got its text before the connect; this gives the starting
  // path its icon.
  ShowIcon();
}

// Both getters trim, so surrounding spaces never reach the stored options.
QString CPathInfoDlg::ListAppPath() const { return listApp->text().trimmed(); }

QString CPathInfoDlg::ListAppOption() const { return listAppOption->text().trimmed(); }

void CPathInfoDlg::OfferListPrograms(const std::vector<ListProgram>& programs) {
  offered_ = programs;
  installed->clear();
  // The first entry is a placeholder: blank when programs exist, "(Not installed.)" otherwise. It
  // keeps the one-step offset that the activated handler relies on.
  installed->addItem(programs.empty() ? NotInstalledText() : QString());
  for (const ListProgram& program : programs) {
    installed->addItem(program.path + QLatin1Char(' ') + program.option);
  }
  // With nothing found, the box stays disabled and shows only the placeholder.
  installed->setEnabled(!programs.empty());
}

void CPathInfoDlg::ShowIcon() { listAppIcon->setPixmap(IconOf(ListAppPath().toStdString())); }

void CPathInfoDlg::Browse() {
  // Programs here carry no extension, so every file is offered first.
  const QString exe = QString::fromUtf8("実行ファイル(*.exe) (*.exe)");
  const QString all = QString::fromUtf8("すべてのファイル(*.*) (*)");
  // Opens in the folder of the current path. A bare name such as "wget" gives the folder ".".
  QFileDialog dialog(this, QString(), QFileInfo(ListAppPath()).path(), exe + QStringLiteral(";;") + all);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.selectNameFilter(all);
  // This guard nests inside the one ShowPathInfoDialog holds. The count goes to two and back, so
  // the listener is not called again.
  ModalGuard modal;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    listApp->setText(dialog.selectedFiles().first());
  }
}

bool ShowPathInfoDialog(CTarnelDoc& doc, QWidget* parent) {
  CPathInfoDlg dialog(QString::fromStdString(doc.Options().listAppPath),
                      ManagerPaths(doc.Adapters()), parent);
  // The constructor takes only the path, so the option text is filled in afterwards.
  dialog.listAppOption->setText(QString::fromStdString(doc.Options().listAppOption));
  dialog.OfferListPrograms(InstalledListPrograms());
  CDatAria2& aria2 = doc.GetSettings().aria2;
  dialog.rpcUrl->setText(QString::fromStdString(aria2.rpcUrl));
  dialog.rpcSecret->setText(QString::fromStdString(aria2.rpcSecret));
  ModalGuard modal;
  // Cancel returns before any write, so the options and the aria2 settings stay as they were.
  if (dialog.exec() != QDialog::Accepted) return false;
  doc.Options().listAppPath = dialog.ListAppPath().toStdString();
  doc.Options().listAppOption = dialog.ListAppOption().toStdString();
  // aria2 refers into the document's settings, so these writes land there directly.
  aria2.rpcUrl = dialog.rpcUrl->text().trimmed().toStdString();
  aria2.rpcSecret = dialog.rpcSecret->text().trimmed().toStdString();
  return true;
}

}  // namespace tnl::ui
