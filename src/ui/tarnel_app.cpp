#include "ui/tarnel_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "document/tarnel_doc.h"
#include "platform/app_folder.h"
#include "ui/icons.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/single_instance.h"

namespace tnl::ui {
namespace {

QString U8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The signal handler only writes a byte; the event loop reads it and closes the window.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[0], &byte, 1);
}

QRect ScreenGeometry() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

CTarnelApp::CTarnelApp(Config config) : config_(std::move(config)) {}

CTarnelApp::~CTarnelApp() {
  // The frame first: its view is the document's observer.
  frame_.reset();
  doc_.reset();
  instance_.reset();
}

CTarnelApp::Start CTarnelApp::InitInstance() {
  QGuiApplication::setWindowIcon(AppIcon());
  if (config_.singleInstance) {
    const QString folder =
        config_.runtimeFolder.isEmpty() ? SingleInstance::DefaultFolder() : config_.runtimeFolder;
    instance_ = std::make_unique<SingleInstance>(folder);
    if (!instance_->Acquire()) {
      // Another copy runs: it shows itself; this one ends, whether or not it could be reached.
      instance_->AskRunningToShow();
      return Start::kOtherRunning;
    }
  }

  const std::string appFolder = ApplicationFolder(config_.appFolder);
  if (appFolder.empty()) {
    ShowError(nullptr, QString::fromUtf8("設定フォルダを作成できません"));
    return Start::kFailed;
  }
  const QRect screen = ScreenGeometry();
  doc_ = std::make_unique<CTarnelDoc>(appFolder,
                                      ScreenRect{screen.x(), screen.y(), screen.width(), screen.height()});
  frame_ = std::make_unique<CMainFrame>(*doc_);
  connect(frame_.get(), &CMainFrame::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  frame_->FinishSetUp(screen);
  frame_->setWindowTitle(QStringLiteral("Tarnel"));

  const CDatTarnel& options = doc_->Options();
  if (!(options.showDropWin && options.hideMainOnShowDrop)) frame_->ShowAndRaise();

  if (instance_) {
    instance_->Listen([this] {
      if (frame_) frame_->ShowAndRaise();
    });
  }
  // Every way out saves: the session's end and a quit from elsewhere run the same close path.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
    if (frame_) frame_->Shutdown(true);
  });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (frame_) frame_->Shutdown(true);
  });
  ReportLoadErrors();
  return Start::kRun;
}

void CTarnelApp::ReportLoadErrors() {
  const SettingsResult& loaded = doc_->LoadResult();
  // After the window is up, so the messages have a parent to sit on.
  if (!loaded.ok()) {
    QString text = QString::fromUtf8("設定を読み込めませんでした");
    for (const std::string& error : loaded.errors) text += QLatin1Char('\n') + U8(error);
    QMetaObject::invokeMethod(
        this, [this, text] { ShowError(frame_.get(), text); }, Qt::QueuedConnection);
  }
  // A settings file that did not read as settings is set aside, not lost: say where.
  if (!loaded.notices.empty()) {
    QString text;
    for (const std::string& notice : loaded.notices) {
      if (!text.isEmpty()) text += QLatin1Char('\n');
      text += U8(notice);
    }
    QMetaObject::invokeMethod(
        this, [this, text] { ShowWarning(frame_.get(), text); }, Qt::QueuedConnection);
  }
}

int CTarnelApp::Run() { return QApplication::exec(); }

void CTarnelApp::CatchTerminationSignals() {
  if (signalPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  signalNotifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
  connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
    char byte;
    [[maybe_unused]] ssize_t n = ::read(signalPipe[1], &byte, 1);
    if (frame_) {
      frame_->Exit(true);
    } else {
      QCoreApplication::quit();
    }
  });
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace tnl::ui
