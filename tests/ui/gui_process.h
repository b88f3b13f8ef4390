// Real processes of the desktop program for tests: a private X server (Xvfb) when a test needs
// real windows, and `tarnel` started with its own configuration and runtime folders.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QThread>
#include <memory>
#include <unistd.h>

#include "support/temp_dir.h"

namespace tnl::test {

// An X server of its own on a free display, ended with the object.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    process_.setProgram(QStringLiteral("Xvfb"));
    // -displayfd: the server picks a free display and writes its number when it is ready.
    process_.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
    process_.setChildProcessModifier([fd = fds[0]] { ::close(fd); });
    process_.start();
    ::close(fds[1]);
    QFile reader;
    if (process_.waitForStarted(10000) && reader.open(fds[0], QIODevice::ReadOnly,
                                                      QFileDevice::AutoCloseHandle)) {
      const QByteArray line = reader.readLine().trimmed();  // blocks until the server is ready
      if (!line.isEmpty()) display_ = QStringLiteral(":") + QString::fromLatin1(line);
    } else {
      ::close(fds[0]);
    }
  }
  ~Xvfb() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
  // ":N", or empty when the server did not start.
  const QString& Display() const { return display_; }

 private:
  QProcess process_;
  QString display_;
};

// A run of the program with a configuration folder and a runtime folder of its own; on an X
// display when one is given, else headless.
class TarnelRun {
 public:
  TarnelRun(const TempDir& config, const TempDir& runtime, const QString& display = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.Path()));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.Path()));
    if (display.isEmpty()) {
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
      env.insert(QStringLiteral("DISPLAY"), display);
    }
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setProgram(QStringLiteral(TARNEL_GUI));
  }
  ~TarnelRun() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  void Start() { process_.start(); }
  bool WaitForEnd(int ms) { return process_.waitForFinished(ms); }
  QProcess& Process() { return process_; }
  qint64 Pid() const { return process_.processId(); }

 private:
  QProcess process_;
};

// Waits (pumping events) until file exists; false after ms.
inline bool WaitForFile(const QString& path, int ms) {
  QDeadlineTimer deadline(ms);
  while (!QFile::exists(path)) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(20);
  }
  return true;
}

}  // namespace tnl::test
