/*
 * Turns mouse input on the drop window's icon into window moves and two signals.
 */
#include "ui/drop_icon.h"

#include <QMouseEvent>
#include <QWindow>

namespace tnl::ui {

CDropIcon::CDropIcon(QWidget* parent) : QLabel(parent) {
  setFixedSize(kSize, kSize);
  setAlignment(Qt::AlignCenter);
}

void CDropIcon::SetIcon(const QIcon& icon) { setPixmap(icon.pixmap(kSize, kSize)); }

void CDropIcon::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit MenuRequested(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // The window system moves the window as if its caption were dragged, where it offers that.
  if (QWindow* handle = window()->windowHandle(); handle && handle->startSystemMove()) return;
  // Reached only when the system move is not available. For example, a press at (500,300) with the
  // window at (480,290) stores (20,10), and a move to (600,400) then places the window at
  // (580,390).
  dragging_ = true;
  grab_ = event->globalPosition().toPoint() - window()->pos();
}

void CDropIcon::mouseMoveEvent(QMouseEvent* event) {
  // After a system move, dragging_ stays false, so this does nothing.
  if (dragging_ && (event->buttons() & Qt::LeftButton)) {
    window()->move(event->globalPosition().toPoint() - grab_);
  }
}

void CDropIcon::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void CDropIcon::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace tnl::ui
