// CTarnelApp: the application object. Keeps the program single, builds the document (with every
// setting), the main frame and its view, places and shows the windows by the options, ends the
// program in good order on every way out, and reports settings that could not be read or saved.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace tnl {
class CTarnelDoc;
}

class QSocketNotifier;

namespace tnl::ui {

class CMainFrame;
class SingleInstance;

class CTarnelApp : public QObject {
  Q_OBJECT

 public:
  struct Config {
    // The application folder; empty: the usual one (beside the program or in the user's
    // configuration folder).
    std::optional<std::string> appFolder;
    // Where the instance lock and socket live; empty: the user's runtime folder. Without
    // singleInstance the program does not look for another copy (tests).
    QString runtimeFolder;
    bool singleInstance = true;
  };

  explicit CTarnelApp(Config config);
  CTarnelApp() : CTarnelApp(Config()) {}
  ~CTarnelApp() override;

  enum class Start {
    kRun,           // the windows are up
    kOtherRunning,  // another copy was asked to show itself; this one ends
    kFailed,        // nothing could be started (the reason was shown)
  };
  Start InitInstance();
  // Runs the event loop until the main window closes; the exit status.
  int Run();

  CTarnelDoc* Document() const { return doc_.get(); }
  CMainFrame* Frame() const { return frame_.get(); }

  // SIGTERM and SIGINT end the program as the exit menu does, settings saved, with status 0.
  // Installed once per process.
  void CatchTerminationSignals();

 private:
  void ReportLoadErrors();

  Config config_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<CTarnelDoc> doc_;
  std::unique_ptr<CMainFrame> frame_;
  QSocketNotifier* signalNotifier_ = nullptr;
};

}  // namespace tnl::ui
