// Pastes http://h/img[0000001-1000000].jpg into the auto-analysis tab and presses Shift+Enter,
// then waits until the main window's list shows 1,000,000 rows. Reports the time from the key
// to the full list and the longest stall of the event loop meanwhile (a 10 ms timer records the
// largest gap between its ticks). Headless unless QT_QPA_PLATFORM says otherwise.
//
//   bench_ui_million_rows [--runs N] [--no-shuffle]
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/tarnel_doc.h"
#include "ui/conv_edit.h"
#include "ui/dlg_text.h"
#include "ui/main_frame.h"
#include "ui/tarnel_view.h"
#include "ui/url_list_model.h"

namespace {

// One run's figures: ms runs from the Shift+Enter to the first check that finds 1,000,000 rows,
// and stallMs is the largest gap between ticks of the 10 ms timer, meaning the longest time the
// event loop could not run it.
struct Run {
  double ms;
  double stallMs;
};

// Each run gets a fresh folder whose Tarnel.ini sets ShowDropWin=0 and ShuffleList. The document
// and window live in the inner block, so they are destroyed before the folder is removed. A wrong
// final row count ends the whole process with status 1.
Run Once(bool shuffle) {
  char pattern[] = "/tmp/tarnel-bench.XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/Tarnel.ini") << "[General]\nShowDropWin=0\nShuffleList=" << (shuffle ? 1 : 0)
                                     << "\n";
  Run run{};
  {
    tnl::CTarnelDoc doc(dir, tnl::ScreenRect{0, 0, 1920, 1080});
    tnl::ui::CMainFrame frame(doc);
    frame.FinishSetUp(QRect(0, 0, 1920, 1080));
    frame.ShowAndRaise();
    (void)QTest::qWaitForWindowExposed(&frame);
    tnl::ui::CTarnelView& view = *frame.View();
    QWidget* box = view.TextTab()->TextBox();
    box->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("http://h/img[0000001-1000000].jpg"));
    // The template reaches the text box through the clipboard and Ctrl+V, the same path a user's
    // paste takes.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);

    QElapsedTimer since;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    // Each tick keeps the gap since the one before. For example, ticks at 10, 20 and 95 ms give a
    // longest gap of 75 ms.
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = since.nsecsElapsed();
      longest = std::max(longest, now - last);
      last = now;
    });
    // The clock and the timer start before the key, so the time spent handling Shift+Enter counts
    // toward both figures.
    since.start();
    tick.start(10);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    // Each pass waits for events for at most 50 ms. After 120 s the loop gives up, and the row
    // check further down reports the shortfall.
    while (view.Model()->rowCount() < 1'000'000) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      if (since.elapsed() > 120'000) break;  // a hang guard
    }
    run.ms = since.nsecsElapsed() / 1e6;
    const qint64 end = since.nsecsElapsed();
    // The gap from the last tick to the end also counts, so a stall just before completion is not
    // lost.
    longest = std::max(longest, end - last);
    run.stallMs = longest / 1e6;
    tick.stop();
    // Scrolling to the last row makes the view reach the end of the model. It comes after the
    // timing, so it is not in the figures.
    view.List()->scrollToBottom();
    QApplication::processEvents();
    if (view.Model()->rowCount() != 1'000'000) {
      std::fprintf(stderr, "the list shows %d rows\n", view.Model()->rowCount());
      std::exit(1);
    }
  }
  std::filesystem::remove_all(dir);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen default has to be set before QApplication is built, because the platform is
  // chosen when it is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int runs = 3;
  bool shuffle = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--no-shuffle")) shuffle = false;
  }
  QApplication app(argc, argv);
  std::vector<Run> all;
  for (int i = 0; i < runs; ++i) {
    all.push_back(Once(shuffle));
    std::printf("run %d: %.0f ms to 1,000,000 rows, longest stall %.1f ms\n", i + 1, all.back().ms,
                all.back().stallMs);
  }
  // Runs are sorted by completion time, and the median is the middle entry (index 1 of 3 runs).
  // The worst stall is taken separately over all runs.
  std::sort(all.begin(), all.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; });
  std::printf("median: %.0f ms (target <= 1000), shuffle %s\n", all[all.size() / 2].ms,
              shuffle ? "on" : "off");
  double worstStall = 0;
  for (const Run& r : all) worstStall = std::max(worstStall, r.stallMs);
  std::printf("longest stall over all runs: %.1f ms (target <= 100)\n", worstStall);
  return 0;
}
