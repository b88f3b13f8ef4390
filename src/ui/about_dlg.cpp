/*
 * Builds the modal about box with Qt. The program icon spans the three text rows in the left
 * column, with the version, a description and a clickable link to the right. An OK button runs
 * across the bottom row. The dialog takes its fixed size from the layout's size hint.
 */
#include "ui/about_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "ui/icons.h"

namespace tnl::ui {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Tarnelについて"));
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon().pixmap(48, 48));
  version_ = new QLabel(QStringLiteral("Tarnel version 1.2.3"), this);
  auto* note = new QLabel(QString::fromUtf8("URLの連番展開とダウンロードマネージャへの登録"), this);
  const QString page = QString::fromLatin1(kWebPage);
  // The page address is both the link target and its visible text.
  link_ = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(page), this);
  link_->setTextFormat(Qt::RichText);
  link_->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // Clicking the link opens it with the system's handler instead of inside the label.
  link_->setOpenExternalLinks(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
  layout->addWidget(version_, 0, 1);
  layout->addWidget(note, 1, 1);
  layout->addWidget(link_, 2, 1);
  layout->addWidget(buttons, 3, 0, 1, 2);
  layout->setHorizontalSpacing(16);
  // Fixed at the hint once all widgets are laid out, so the dialog cannot be resized.
  setFixedSize(sizeHint());
}

}  // namespace tnl::ui
