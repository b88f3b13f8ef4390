// A document in a temporary application folder with the main window over it, for the desktop
// program's tests.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/tarnel_doc.h"
#include "support/fake_system.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"
#include "ui/tarnel_view.h"
#include "ui/url_list_model.h"

namespace tnl::test {

// The options of [General] given, every other one at its default.
inline std::string GeneralSection(const std::string& lines) { return "[General]\n" + lines; }

// Answers every message box that opens while it lives with its default button, and keeps what
// they said; cancels every other modal dialog.
class MessageBoxCatcher {
 public:
  struct Shown {
    QString text;
    QMessageBox::Icon icon;
  };
  MessageBoxCatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        // Any other dialog is cancelled, and its title kept.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
          dialogs.push_back(dialog->windowTitle());
          dialog->reject();
        }
        return;
      }
      shown.push_back({box->text(), box->icon()});
      box->done(box->defaultButton() ? box->standardButton(box->defaultButton())
                                     : QMessageBox::Ok);
    });
    timer_.start(20);
  }
  std::vector<Shown> shown;
  QStringList dialogs;

 private:
  QTimer timer_;
};

class FrameFixture {
 public:
  // Writes tarnelIni (when given) as Tarnel.ini, then builds the document and the frame, sets
  // them up on a 1920x1080 screen, and shows the main window unless showMain is false.
  explicit FrameFixture(const std::string& tarnelIni = "", bool showMain = true)
      : FrameFixture(Files{{"Tarnel.ini", tarnelIni}}, showMain) {}
  // Writes each (name, content) into the application folder first; empty contents are skipped.
  using Files = std::vector<std::pair<std::string, std::string>>;
  // With installManagers, the document runs on recording system services on which the managers
  // it names are installed; otherwise on this system's own.
  explicit FrameFixture(const Files& files, bool showMain = true,
                        std::function<void(FakeSystem&)> installManagers = {}) {
    for (const auto& [name, content] : files) {
      if (!content.empty()) dir.Write(name, content);
    }
    if (installManagers) {
      fake = std::make_unique<FakeSystem>();
      installManagers(*fake);
      doc = std::make_unique<CTarnelDoc>(dir.Path(), ScreenRect{0, 0, 1920, 1080}, fake->Services());
    } else {
      doc = std::make_unique<CTarnelDoc>(dir.Path(), ScreenRect{0, 0, 1920, 1080});
    }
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
  std::unique_ptr<FakeSystem> fake;
  std::unique_ptr<CTarnelDoc> doc;
  std::unique_ptr<ui::CMainFrame> frame;
};

}  // namespace tnl::test
