/*
 * Builds the free-text tab: a conversion edit box, two option boxes and start/clear buttons, and
 * routes typed, pasted and dropped input into that box. Execute turns the box's whole text and the
 * states of the two boxes into one request through the base class. Dropped local files win over
 * dropped text and are read by a queued call, so file warnings appear after the drop has returned.
 * Dropped or pasted text is appended on a line of its own, while text read from files replaces the
 * box's text.
 */
#include "ui/dlg_text.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/tarnel_doc.h"
#include "ui/conv_edit.h"
#include "ui/drop_target.h"
#include "ui/message_box.h"

namespace tnl::ui {

CDlgText::CDlgText(CTarnelDoc& doc, QWidget* parent) : CDlgBase(doc, parent) {
  Settings& settings = doc.GetSettings();
  text_ = new CConvEdit(this);
  text_->SetReadingLines(settings.readingList);
  // The lambda holds the document by reference, so the alias table is fetched anew each time the
  // box asks for it; the document must outlive the box.
  text_->SetAliasSource([&doc] { return doc.AliasTable(); });
  text_->SetHistories(&settings.searchHistory, &settings.replaceHistory);
  // Queued: the messages about binary files are not shown while the drop is still in progress.
  connect(text_, &CConvEdit::filesDropped, this, &CDlgText::ReadFiles, Qt::QueuedConnection);

  force_ = new QCheckBox(QString::fromUtf8("強制的に展開する(&B)"), this);
  // Set before the toggled connection below, so building the tab writes nothing back to the
  // document.
  force_->setChecked(settings.options.forceToExpand);
  connect(force_, &QCheckBox::toggled, this, [this](bool on) { Doc().SetForceToExpand(on); });
  // This box is not read from the options and OptionsChanged leaves it alone; it starts unchecked
  // on each build.
  noAlias_ = new QCheckBox(QString::fromUtf8("エイリアスを展開しない(&K)"), this);
  start_ = new QPushButton(QString::fromUtf8("解析開始"), this);
  clear_ = new QPushButton(QString::fromUtf8("クリア"), this);
  start_->setAutoDefault(false);
  clear_->setAutoDefault(false);
  connect(start_, &QPushButton::clicked, this, &CDlgText::Execute);
  connect(clear_, &QPushButton::clicked, this, &CDlgText::ClearInput);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(clear_);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(text_, 1);
  top->addLayout(buttons);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(force_);
  boxes->addWidget(noAlias_);
  boxes->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(boxes);
  setAcceptDrops(true);
}

void CDlgText::Execute() {
  TnlAnalyzeOption option = RequestOption();
  // The box is inverted: checked means expandAliases is 0.
  option.expandAliases = noAlias_->isChecked() ? 0 : 1;
  option.forceExpand = force_->isChecked() ? 1 : 0;
  Analyze(text_->toPlainText().toStdString(), option);
}

void CDlgText::ClearInput() { text_->clear(); }

void CDlgText::AddText(const QString& text) {
  QString added = text;
  // Only CRLF pairs are folded. For example, with "abc" in the box, adding "x\r\ny" appends
  // "\nx\ny\n", which gives "abc\nx\ny\n".
  added.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QString current = text_->toPlainText();
  QString tail;
  if (!current.isEmpty() && !current.endsWith(QLatin1Char('\n'))) tail += QLatin1Char('\n');
  tail += added + QLatin1Char('\n');
  QTextCursor cursor = text_->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(tail);
  text_->setTextCursor(cursor);
  text_->ensureCursorVisible();
}

bool CDlgText::IsInputField(const QWidget* widget) const {
  return widget && (widget == text_ || text_->isAncestorOf(widget));
}

void CDlgText::OptionsChanged() { force_->setChecked(Doc().Options().forceToExpand != 0); }

QWidget* CDlgText::FocusField() const { return text_; }

void CDlgText::ReadFiles(const QStringList& paths) {
  const std::string read = ReadDroppedTextFiles(this, paths);
  // When nothing readable came, the box keeps its text.
  if (read.empty()) return;
  QString text = QString::fromStdString(read);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Replacing through a cursor keeps the old text one undo away.
  QTextCursor cursor = text_->textCursor();
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  text_->setTextCursor(cursor);
}

void CDlgText::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!LocalFilePaths(data).isEmpty() || data->hasText()) event->acceptProposedAction();
}

void CDlgText::dropEvent(QDropEvent* event) {
  const QStringList files = LocalFilePaths(event->mimeData());
  // Files take precedence over any text carried by the same drop.
  if (!files.isEmpty()) {
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this, [this, files] { ReadFiles(files); }, Qt::QueuedConnection);
  } else if (event->mimeData()->hasText()) {
    event->acceptProposedAction();
    AddText(event->mimeData()->text());
  }
}

}  // namespace tnl::ui
