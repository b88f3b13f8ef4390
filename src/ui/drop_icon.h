// CDropIcon: the icon that fills the drop window. The left button moves the window (by the
// window system where it can, else by following the mouse), a double-click asks for the main
// window, the right button for the menu.
#pragma once

#include <QIcon>
#include <QLabel>
#include <QPoint>

namespace tnl::ui {

class CDropIcon : public QLabel {
  Q_OBJECT
 public:
  static constexpr int kSize = 32;

  explicit CDropIcon(QWidget* parent);
  void SetIcon(const QIcon& icon);

 signals:
  void DoubleClicked();
  void MenuRequested(const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool dragging_ = false;
  QPoint grab_;  // the mouse's place inside the window when the button went down
};

}  // namespace tnl::ui
