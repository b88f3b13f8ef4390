// The real program in a real window: under a private X server, typed keys go into the
// auto-analysis tab, Shift+Enter expands them, Ctrl+L hands the list to a list program of the
// tests, and the exit menu closes the window with the settings saved.
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "gui_process.h"

using tnl::test::TarnelRun;
using tnl::test::TempDir;
using tnl::test::WaitForFile;
using tnl::test::Xvfb;

namespace {

constexpr int kHang = 60000;  // a guard against hanging, not a speed limit

bool XdoTool(const QString& display, const QStringList& args, QString* out = nullptr) {
  QProcess xdo;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  xdo.setProcessEnvironment(env);
  xdo.start(QStringLiteral("xdotool"), args);
  if (!xdo.waitForFinished(kHang) || xdo.exitCode() != 0) return false;
  if (out) *out = QString::fromLatin1(xdo.readAllStandardOutput()).trimmed();
  return true;
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void TypeExpandSendAndClose() {
    Xvfb x;
    QVERIFY2(!x.Display().isEmpty(), "Xvfb did not start");
    TempDir config, runtime, out;
    std::filesystem::create_directories(config / "tarnel");
    const std::string got = out / "received.txt";
    config.Write("tarnel/Tarnel.ini",
                 "[General]\nShowDropWin=0\nShuffleList=0\nDeleteSentItem=1\nRememberLastTab=0\n"
                 "ListAppPath=" TARNEL_FAKE_LIST_PROGRAM "\nListAppOption=--copy-to " + got + "\n");
    TarnelRun run(config, runtime, x.Display());
    run.Start();
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
        XdoTool(x.Display(), {"search", "--onlyvisible", "--name", "^Tarnel$"}, &window), kHang);
    QString focus;
    QTRY_VERIFY_WITH_TIMEOUT(XdoTool(x.Display(), {"getwindowfocus", "-f"}, &focus) &&
                                 focus == window,
                             kHang);

    // The settings file is written afresh at the end: take it away to see that.
    std::filesystem::remove(config / "tarnel/Tarnel.ini");
    QVERIFY(XdoTool(x.Display(), {"type", "--delay", "20", "http://h/img[08-11].jpg"}));
    QVERIFY(XdoTool(x.Display(), {"key", "shift+Return"}));
    QVERIFY(XdoTool(x.Display(), {"key", "ctrl+l"}));
    QVERIFY(WaitForFile(QString::fromStdString(got), kHang));
    QCOMPARE(QString::fromStdString(out.Read("received.txt")),
             QString("http://h/img08.jpg\nhttp://h/img09.jpg\nhttp://h/img10.jpg\n"
                     "http://h/img11.jpg\n"));

    // "ファイル(&F)" > "Tarnelの終了(&X)" by its mnemonics.
    QVERIFY(XdoTool(x.Display(), {"key", "alt+f"}));
    QTest::qWait(300);
    QVERIFY(XdoTool(x.Display(), {"key", "x"}));
    QVERIFY(run.WaitForEnd(kHang));
    QCOMPARE(run.Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.Process().exitCode(), 0);
    const std::string ini = config.Read("tarnel/Tarnel.ini");
    QVERIFY2(ini.find("ListAppPath=" TARNEL_FAKE_LIST_PROGRAM) != std::string::npos, ini.c_str());
  }
};

QTEST_MAIN(EndToEndTest)
#include "e2e_test.moc"
