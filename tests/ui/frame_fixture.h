// A document in a temporary application folder with the main window over it, for the desktop
// program's tests.
#pragma once

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/tarnel_doc.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"
#include "ui/tarnel_view.h"
#include "ui/url_list_model.h"

namespace tnl::test {

// The options of [General] given, every other one at its default.
inline std::string GeneralSection(const std::string& lines) { return "[General]\n" + lines; }

class FrameFixture {
 public:
  // Writes tarnelIni (when given) as Tarnel.ini, then builds the document and the frame, sets
  // them up on a 1920x1080 screen, and shows the main window unless showMain is false.
  explicit FrameFixture(const std::string& tarnelIni = "", bool showMain = true)
      : FrameFixture(Files{{"Tarnel.ini", tarnelIni}}, showMain) {}
  // Writes each (name, content) into the application folder first; empty contents are skipped.
  using Files = std::vector<std::pair<std::string, std::string>>;
  explicit FrameFixture(const Files& files, bool showMain = true) {
    for (const auto& [name, content] : files) {
      if (!content.empty()) dir.Write(name, content);
    }
    doc = std::make_unique<CTarnelDoc>(dir.Path(), ScreenRect{0, 0, 1920, 1080});
    frame = std::make_unique<ui::CMainFrame>(*doc);
    frame->FinishSetUp(QRect(0, 0, 1920, 1080));
    if (showMain) {
      frame->ShowAndRaise();
      exposed = QTest::qWaitForWindowExposed(frame.get());
    }
  }
  ~FrameFixture() {
    frame.reset();
    doc.reset();
  }

  ui::CTarnelView& View() const { return *frame->View(); }
  // Analyses text into the list as a tab would.
  void Analyze(const std::string& text) const {
    doc->AnalyzeText(text, doc->AnalyzeOption());
  }

  bool exposed = false;
  TempDir dir;
  std::unique_ptr<CTarnelDoc> doc;
  std::unique_ptr<ui::CMainFrame> frame;
};

}  // namespace tnl::test
