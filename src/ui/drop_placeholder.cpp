/*
 * Creates a frameless tool window showing one 32-pixel icon, chosen from the full-auto option,
 * which brings the main window up on a double-click.
 */
#include "ui/drop_placeholder.h"

#include <QLabel>
#include <QMouseEvent>

#include "document/tarnel_doc.h"
#include "ui/icons.h"
#include "ui/main_frame.h"

namespace tnl::ui {
namespace {

class DropPlaceholder : public QLabel {
 public:
  DropPlaceholder(CMainFrame& frame, bool fullAuto)
      : QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint), frame_(frame) {
    setObjectName(QStringLiteral("dropWindow"));
    // The icon is chosen once here and does not follow later changes of the option.
    setPixmap((fullAuto ? AppIcon() : AnalyzeOnlyIcon()).pixmap(32, 32));
    setFixedSize(32, 32);
  }

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override { frame_.ShowAndRaise(); }

 private:
  CMainFrame& frame_;
};

}  // namespace

QWidget* CreateDropWindow(CMainFrame& frame, CTarnelDoc& doc) {
  return new DropPlaceholder(frame, doc.Options().fullAuto != 0);
}

}  // namespace tnl::ui
