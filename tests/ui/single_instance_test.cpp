// One copy of the program with real processes: a second start ends and brings the first's main
// window forward; a lock left by a copy that died does not stop the next start; SIGTERM and
// SIGINT end the program normally with its settings saved.
#include <QProcess>
#include <QTest>
#include <csignal>
#include <filesystem>

#include "gui_process.h"

using tnl::test::TarnelRun;
using tnl::test::TempDir;
using tnl::test::WaitForFile;
using tnl::test::Xvfb;

namespace {

constexpr int kHang = 30000;  // a guard against hanging, not a speed limit

QString SocketOf(const TempDir& runtime) {
  return QString::fromStdString(runtime / "tarnel.socket");
}

void WriteIni(const TempDir& config, const std::string& general) {
  std::filesystem::create_directories(config / "tarnel");
  config.Write("tarnel/Tarnel.ini", "[General]\n" + general);
}

// xdotool's answer on display, trimmed; empty when it fails.
QString XdoTool(const QString& display, const QStringList& args) {
  QProcess xdo;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  xdo.setProcessEnvironment(env);
  xdo.start(QStringLiteral("xdotool"), args);
  if (!xdo.waitForFinished(10000) || xdo.exitCode() != 0) return {};
  return QString::fromLatin1(xdo.readAllStandardOutput()).trimmed();
}

QString VisibleMainWindow(const QString& display) {
  return XdoTool(display, {"search", "--onlyvisible", "--name", "^Tarnel$"});
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void SecondStartShowsTheFirstAndEnds() {
    Xvfb x;
    QVERIFY2(!x.Display().isEmpty(), "Xvfb did not start");
    TempDir config, runtime;
    // Only the drop window at start: the main window stays hidden until the second start.
    WriteIni(config, "ShowDropWin=1\nHideMainOnShowDrop=1\n");
    TarnelRun first(config, runtime, x.Display());
    first.Start();
    QVERIFY(WaitForFile(SocketOf(runtime), kHang));
    QTest::qWait(300);
    QCOMPARE(VisibleMainWindow(x.Display()), QString());

    TarnelRun second(config, runtime, x.Display());
    second.Start();
    QVERIFY(second.WaitForEnd(kHang));
    QCOMPARE(second.Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.Process().exitCode(), 0);
    QCOMPARE(first.Process().state(), QProcess::Running);

    QTRY_VERIFY_WITH_TIMEOUT(!VisibleMainWindow(x.Display()).isEmpty(), kHang);
    const QString window = VisibleMainWindow(x.Display());
    QTRY_COMPARE_WITH_TIMEOUT(XdoTool(x.Display(), {"getwindowfocus", "-f"}), window, kHang);
  }

  void LockOfADeadCopyIsTakenOver() {
    TempDir config, runtime;
    // A lock file as a copy that has ended leaves it: the process number of one that is gone.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForFinished(kHang));
    const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
    runtime.Write("tarnel.lock",
                  std::to_string(deadPid) + "\ntarnel\n" + QSysInfo::machineHostName().toStdString() + "\n");
    runtime.Write("tarnel.socket", "");
    TarnelRun run(config, runtime);
    run.Start();
    // It listens in place of the leftover file: it runs as the one copy.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::is_socket(runtime / "tarnel.socket"), kHang);
    QCOMPARE(run.Process().state(), QProcess::Running);
    run.Process().terminate();
    QVERIFY(run.WaitForEnd(kHang));
    QCOMPARE(run.Process().exitCode(), 0);
  }

  void TerminationSignalsSaveAndEndNormally_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
  }
  void TerminationSignalsSaveAndEndNormally() {
    QFETCH(int, signal);
    TempDir config, runtime;
    WriteIni(config, "ShowDropWin=0\nLastSaveFolder=/dl/kept\n");
    TarnelRun run(config, runtime);
    run.Start();
    QVERIFY(WaitForFile(SocketOf(runtime), kHang));
    // The settings file is written afresh at the end: take the old one away to see that.
    std::filesystem::remove(config / "tarnel/Tarnel.ini");
    QCOMPARE(::kill(static_cast<pid_t>(run.Pid()), signal), 0);
    QVERIFY(run.WaitForEnd(kHang));
    QCOMPARE(run.Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.Process().exitCode(), 0);
    const std::string ini = config.Read("tarnel/Tarnel.ini");
    QVERIFY2(ini.find("LastSaveFolder=/dl/kept") != std::string::npos, ini.c_str());
    // The lock and the socket are gone with the program.
    QVERIFY(!QFile::exists(SocketOf(runtime)));
  }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
