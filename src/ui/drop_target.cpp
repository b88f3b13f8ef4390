/*
 * Watches a widget's drag events through an event filter and hands each accepted drop to one of
 * two callbacks. Also reads dropped files into text, with a warning for each file that fails.
 */
#include "ui/drop_target.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "document/tarnel_doc.h"
#include "ui/conv_edit.h"
#include "ui/message_box.h"

namespace tnl::ui {

CTarnelDropTarget::CTarnelDropTarget(QWidget* widget, std::function<void(const QString&)> onText,
                                     std::function<void(const QStringList&)> onFiles)
    : QObject(widget), onText_(std::move(onText)), onFiles_(std::move(onFiles)) {
  widget->setAcceptDrops(true);
  widget->installEventFilter(this);
}

QStringList CTarnelDropTarget::FilesOf(const QMimeData* data) { return LocalFilePaths(data); }

QString CTarnelDropTarget::TextOf(const QMimeData* data) {
  if (!data) return {};
  // Non-empty plain text wins over any list of links carried with it.
  if (data->hasText() && !data->text().isEmpty()) return data->text();
  // A link dragged without a text form: its addresses, one a line.
  QStringList links;
  for (const QUrl& url : data->urls()) {
    // Local files are left to FilesOf and invalid links are skipped; when none are left the answer
    // is empty and the drag is refused.
    if (!url.isLocalFile() && url.isValid()) links << url.toString();
  }
  return links.join(QLatin1Char('\n'));
}

bool CTarnelDropTarget::eventFilter(QObject* watched, QEvent* event) {
  (void)watched;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!FilesOf(drag->mimeData()).isEmpty() || !TextOf(drag->mimeData()).isEmpty()) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
      } else {
        drag->ignore();
      }
      // Returning true in every case here keeps the widget's own drag handlers from ever seeing
      // these events.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList files = FilesOf(drop->mimeData());
      // The text is only computed when no files came, so a drop carrying both goes to onFiles_
      // alone.
      const QString text = files.isEmpty() ? TextOf(drop->mimeData()) : QString();
      if (files.isEmpty() && text.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      if (!files.isEmpty()) {
        QMetaObject::invokeMethod(this, [this, files] { onFiles_(files); }, Qt::QueuedConnection);
      } else {
        // Stored before the queued call, so LastText already holds the text when onText_ runs.
        lastText_ = text;
        QMetaObject::invokeMethod(this, [this, text] { onText_(text); }, Qt::QueuedConnection);
      }
      return true;
    }
    default:
      return false;
  }
}

std::string ReadDroppedTextFiles(QWidget* parent, const QStringList& paths) {
  std::vector<std::string> files;
  for (const QString& path : paths) files.push_back(path.toStdString());
  const DroppedFiles dropped = CTarnelDoc::ReadDroppedFiles(files);
  // The same message is shown once per file, all not-text ones before the unreadable ones, and all
  // before the text is returned.
  for (size_t i = 0; i < dropped.notText.size(); ++i) {
    ShowWarning(parent, QString::fromUtf8(kNotTextFileMessage));
  }
  for (size_t i = 0; i < dropped.unreadable.size(); ++i) {
    ShowWarning(parent, QString::fromUtf8(kUnreadableFileMessage));
  }
  return dropped.text;
}

}  // namespace tnl::ui
