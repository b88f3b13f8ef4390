// One running copy per user: a lock file and a local socket in the user's runtime folder. The
// first copy holds the lock and listens; a later copy finds the lock taken, asks the first to
// show its main window and ends. Nothing of the later copy's command line is handed over.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>

namespace tnl::ui {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // folder: where the lock and the socket live (the runtime folder of the user).
  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The runtime folder Qt gives for this user.
  static QString DefaultFolder();

  // Takes the lock; false when another copy holds it. A lock left by a copy that died is taken
  // over.
  bool Acquire();
  // Listens for later copies; onShow runs for each one that asks. False when no socket could be
  // made (the program still runs; later copies then only end).
  bool Listen(std::function<void()> onShow);
  // From a later copy: asks the running copy to show its window, trying for up to waitMs while
  // that copy may still be starting. False when it could not be reached.
  bool AskRunningToShow(int waitMs = 3000) const;

 private:
  QString lockPath_;
  QString socketPath_;
  QLockFile lock_;
  QLocalServer server_;
  std::function<void()> onShow_;
};

}  // namespace tnl::ui
