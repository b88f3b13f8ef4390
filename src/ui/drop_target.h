// CTarnelDropTarget: takes drops for a window. Text (and a browser's link drag) is offered with
// the copy action and handed on as text; local files are handed on as paths. Both are handed on
// by a queued call, so the drag-and-drop returns before the work starts. Data without either is
// refused.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QMimeData;
class QWidget;

namespace tnl::ui {

class CTarnelDropTarget : public QObject {
  Q_OBJECT
 public:
  // Registers for widget (which must outlive the target's use; the target is its child).
  CTarnelDropTarget(QWidget* widget, std::function<void(const QString&)> onText,
                    std::function<void(const QStringList&)> onFiles);

  // The text of the last drop.
  const QString& LastText() const { return lastText_; }

  // What a drop carries: local files first, then plain text, then the addresses of links.
  static QStringList FilesOf(const QMimeData* data);
  static QString TextOf(const QMimeData* data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString&)> onText_;
  std::function<void(const QStringList&)> onFiles_;
  QString lastText_;
};

// Reads dropped files whole, in order, and answers their texts one after the other; each file
// that is not text, or cannot be read, is reported to the user (over parent) and left out.
std::string ReadDroppedTextFiles(QWidget* parent, const QStringList& paths);

}  // namespace tnl::ui
