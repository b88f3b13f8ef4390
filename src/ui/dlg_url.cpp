/*
 * Builds the manual-expansion tab, which switches between two modes with a pair of radio buttons.
 * In expand mode the front, from, to and back fields are joined into one "front[from-to]back"
 * template, which is sent with the optional extra-strings field. In single mode only the front
 * field is used and the other fields are disabled. Pasted or dropped text fills the fields through
 * the document's template splitter. The document re-formats the range fields whenever they are
 * filled or the zero-fill box changes, and that box both shows and writes the document's option.
 */
#include "ui/dlg_url.h"

#include <array>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/tarnel_doc.h"
#include "ui/conv_edit.h"
#include "ui/message_box.h"

namespace tnl::ui {
namespace {

// Shown when the front field holds only a scheme prefix, or is empty in single mode.
const char kSchemeOnlyMessage[] = "URLを入力してください";

QString Trimmed(const QLineEdit* field) { return field->text().trimmed(); }

// Text only: dropped files have no address to split (their names read as text in Qt).
bool TakesDrop(const QMimeData* data) { return data->hasText() && LocalFilePaths(data).isEmpty(); }

}  // namespace

CDlgURL::CDlgURL(CTarnelDoc& doc, QWidget* parent) : CDlgBase(doc, parent) {
  auto* modeGroup = new QGroupBox(QString::fromUtf8("モード"), this);
  expandMode_ = new QRadioButton(QString::fromUtf8("展開(&1)"), modeGroup);
  singleMode_ = new QRadioButton(QString::fromUtf8("単一URL(&2)"), modeGroup);
  auto* modeColumn = new QVBoxLayout(modeGroup);
  modeColumn->addWidget(expandMode_);
  modeColumn->addWidget(singleMode_);

  front_ = new QLineEdit(this);
  front_->setMinimumWidth(220);
  frontLabel_ = new QLabel(this);
  frontLabel_->setBuddy(front_);
  rangeLabel_ = new QLabel(QString::fromUtf8("↓連番指定↓"), this);
  from_ = new QLineEdit(this);
  tilde_ = new QLabel(QString::fromUtf8("～"), this);
  to_ = new QLineEdit(this);
  backLabel_ = new QLabel(QString::fromUtf8("共通（後）"), this);
  back_ = new QLineEdit(this);
  backLabel_->setBuddy(back_);
  fillZero_ = new QCheckBox(QString::fromUtf8("桁数を揃える(&K)"), this);
  // Set before its toggled connection below, so building the tab writes nothing back to the
  // document.
  fillZero_->setChecked(doc.Options().fillZero != 0);

  extra_ = new QLineEdit(this);
  extraLabel_ = new QLabel(QString::fromUtf8("追加文字列(&J)"), this);
  extraLabel_->setBuddy(extra_);
  // The note stands under the field it points at.
  extraNote_ = new QLabel(QString::fromUtf8("（↑セミコロン区切り）"), this);

  start_ = new QPushButton(this);
  clear_ = new QPushButton(QString::fromUtf8("クリア"), this);
  start_->setAutoDefault(false);
  clear_->setAutoDefault(false);

  auto* range = new QHBoxLayout;
  range->setSpacing(6);
  range->addWidget(from_, 1);
  range->addWidget(tilde_);
  range->addWidget(to_, 1);
  auto* fields = new QGridLayout;
  fields->setVerticalSpacing(4);
  fields->addWidget(frontLabel_, 0, 0);
  fields->addWidget(front_, 0, 1, 1, 2);
  fields->addWidget(rangeLabel_, 1, 0);
  fields->addLayout(range, 1, 1, 1, 2);
  fields->addWidget(backLabel_, 2, 0);
  fields->addWidget(back_, 2, 1, 1, 2);
  fields->addWidget(extraLabel_, 3, 0);
  fields->addWidget(extra_, 3, 1, 1, 2);
  fields->addWidget(extraNote_, 4, 1);
  fields->addWidget(fillZero_, 4, 2, Qt::AlignRight);
  fields->setColumnStretch(1, 1);

  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  right->addWidget(modeGroup);
  right->addStretch(1);
  right->addWidget(start_);
  right->addWidget(clear_);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  pasteMenu_ = new QMenu(this);
  // Pastes through AddText, so in expand mode the clipboard text is split into the fields.
  pasteMenu_->addAction(QString::fromUtf8("貼り付け(&P)"), this,
                        [this] { AddText(QApplication::clipboard()->text()); });

  // toggled fires both on checking and on unchecking, and the two radios exclude each other, so a
  // switch either way re-runs UpdateMode.
  connect(expandMode_, &QRadioButton::toggled, this, &CDlgURL::UpdateMode);
  connect(fillZero_, &QCheckBox::toggled, this, [this](bool on) {
    Doc().SetFillZero(on);
    AlignRange();
  });
  connect(start_, &QPushButton::clicked, this, &CDlgURL::Execute);
  connect(clear_, &QPushButton::clicked, this, &CDlgURL::ClearInput);

  // Starting state: expand mode, with the front field holding its prefix and the other fields
  // empty.
  expandMode_->setChecked(true);
  UpdateMode();
  ClearInput();
  setAcceptDrops(true);
}

bool CDlgURL::SingleUrlMode() const { return singleMode_->isChecked(); }

void CDlgURL::SetSingleUrlMode(bool single) {
  (single ? singleMode_ : expandMode_)->setChecked(true);
}

void CDlgURL::UpdateMode() {
  const bool expand = !SingleUrlMode();
  for (QWidget* widget :
       std::initializer_list<QWidget*>{rangeLabel_, from_, tilde_, to_, backLabel_, back_,
                                       fillZero_, extraLabel_, extra_, extraNote_}) {
    widget->setEnabled(expand);
  }
  // In single mode the front field holds the whole URL, hence its label.
  frontLabel_->setText(expand ? QString::fromUtf8("共通（前）") : QStringLiteral("URL"));
  start_->setText(expand ? QString::fromUtf8("展開開始") : QString::fromUtf8("追加"));
}

QString CDlgURL::BuildTemplate() const {
  const QString from = Trimmed(from_), to = Trimmed(to_), back = Trimmed(back_);
  // The front part may be empty, giving for example "[1-20].jpg". With front "pic", from "1", to
  // "20" and back ".jpg" the result is "pic[1-20].jpg".
  if (from.isEmpty() || to.isEmpty() || back.isEmpty()) return QString();
  return QStringLiteral("%1[%2-%3]%4").arg(Trimmed(front_), from, to, back);
}

void CDlgURL::Execute() {
  const QString front = Trimmed(front_);
  const bool single = SingleUrlMode();
  // Only these exact prefixes are refused after trimming, so the text that ClearInput leaves in
  // the field is refused rather than analysed.
  if (front == QLatin1String("http://") || front == QLatin1String("ftp://") ||
      (single && front.isEmpty())) {
    ShowWarning(this, QString::fromUtf8(kSchemeOnlyMessage));
    return;
  }
  if (single) {
    Analyze(front.toStdString(), RequestOption());
    return;
  }
  const QString pattern = BuildTemplate();
  // An incomplete template ends the request silently, with no message.
  if (pattern.isEmpty()) return;
  const QString extra = Trimmed(extra_);
  Analyze(pattern.toStdString(), RequestOption(),
          extra.isEmpty() ? std::nullopt : std::optional<std::string>(extra.toStdString()));
}

void CDlgURL::ClearInput() {
  front_->setText(QStringLiteral("http://"));
  for (QLineEdit* field : {from_, to_, back_, extra_}) field->clear();
}

void CDlgURL::AddText(const QString& text) {
  const QString address = text.trimmed();
  if (address.isEmpty()) return;
  if (SingleUrlMode()) {
    front_->setText(address);
    return;
  }
  std::array<std::string, 4> parts;
  Doc().SplitTemplate(address.toStdString(), parts, false);
  // When the splitter returns nothing, every field stays unchanged.
  if (parts[0].empty() && parts[1].empty() && parts[2].empty() && parts[3].empty()) return;
  front_->setText(QString::fromStdString(parts[0]));
  from_->setText(QString::fromStdString(parts[1]));
  to_->setText(QString::fromStdString(parts[2]));
  back_->setText(QString::fromStdString(parts[3]));
  // The split range goes through the same formatting as a zero-fill toggle.
  AlignRange();
}

void CDlgURL::AlignRange() {
  std::string first = from_->text().toStdString(), last = to_->text().toStdString();
  // A half-filled range is left as it was typed.
  if (first.empty() || last.empty()) return;
  Doc().AlignRangeBounds(first, last);
  from_->setText(QString::fromStdString(first));
  to_->setText(QString::fromStdString(last));
}

bool CDlgURL::IsInputField(const QWidget* widget) const {
  // Only these five edits themselves count, not their child widgets.
  for (const QLineEdit* field : {front_, from_, to_, back_, extra_}) {
    if (widget == field) return true;
  }
  return false;
}

void CDlgURL::OptionsChanged() { fillZero_->setChecked(Doc().Options().fillZero != 0); }

QWidget* CDlgURL::FocusField() const { return front_; }

void CDlgURL::contextMenuEvent(QContextMenuEvent* event) {
  // The single entry is enabled only while the clipboard holds text.
  pasteMenu_->actions().first()->setEnabled(!QApplication::clipboard()->text().isEmpty());
  pasteMenu_->exec(event->globalPos());
}

void CDlgURL::dragEnterEvent(QDragEnterEvent* event) {
  // A drag that is not accepted here never reaches dropEvent.
  if (TakesDrop(event->mimeData())) event->acceptProposedAction();
}

void CDlgURL::dropEvent(QDropEvent* event) {
  if (!TakesDrop(event->mimeData())) return;
  event->acceptProposedAction();
  AddText(event->mimeData()->text());
}

}  // namespace tnl::ui
