// Screenshots of the windows under test, for a person to look at: TARNEL_SCREENSHOT_DIR/NAME.png.
#pragma once

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>

namespace tnl::ui::test {

// Lays widget out at its preferred size and writes it as a PNG; answers whether it was written.
inline bool GrabPng(QWidget* widget, const QString& name) {
  const QString dir = QStringLiteral(TARNEL_SCREENSHOT_DIR);
  QDir().mkpath(dir);
  widget->adjustSize();
  widget->show();
  QApplication::processEvents();
  return widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace tnl::ui::test
