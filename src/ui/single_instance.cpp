#include "ui/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace tnl::ui {
namespace {

constexpr char kShowRequest[] = "show\n";

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent),
      lockPath_(folder + QStringLiteral("/tarnel.lock")),
      socketPath_(folder + QStringLiteral("/tarnel.socket")),
      lock_(lockPath_) {
  // Only a dead owner makes the lock stale, however long the program runs.
  lock_.setStaleLockTime(0);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Only the request is read; anything else a client sends is ignored.
        if (socket->canReadLine() && socket->readLine() == kShowRequest && onShow_) onShow_();
        socket->disconnectFromServer();
      });
    }
  });
}

SingleInstance::~SingleInstance() {
  server_.close();
  if (lock_.isLocked()) lock_.unlock();
}

QString SingleInstance::DefaultFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  return folder;
}

bool SingleInstance::Acquire() { return lock_.tryLock(0); }

bool SingleInstance::Listen(std::function<void()> onShow) {
  onShow_ = std::move(onShow);
  // The lock is ours, so a socket file left behind belongs to a copy that died.
  QLocalServer::removeServer(socketPath_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  return server_.listen(socketPath_);
}

bool SingleInstance::AskRunningToShow(int waitMs) const {
  QDeadlineTimer deadline(waitMs);
  do {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(500)) {
      socket.write(kShowRequest);
      const bool sent = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
      return sent;
    }
    // The running copy may hold the lock but not listen yet.
    QThread::msleep(50);
  } while (!deadline.hasExpired());
  return false;
}

}  // namespace tnl::ui
