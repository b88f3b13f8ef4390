// tarnel: the desktop program.
#include <QApplication>

#include "ui/tarnel_app.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnel"));
  QApplication::setDesktopFileName(QStringLiteral("tarnel"));
  tnl::ui::CTarnelApp tarnel;
  // Before anything is up, so a signal that comes early still ends the program in order.
  tarnel.CatchTerminationSignals();
  switch (tarnel.InitInstance()) {
    case tnl::ui::CTarnelApp::Start::kRun: break;
    case tnl::ui::CTarnelApp::Start::kOtherRunning: return 0;
    case tnl::ui::CTarnelApp::Start::kFailed: return 1;
  }
  return tarnel.Run();
}
