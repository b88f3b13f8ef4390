// What the document tests share: a screen, a recording view and the URL list as texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/tarnel_doc.h"

namespace tnl::test {

inline const ScreenRect kScreen{0, 0, 1920, 1080};

// Records what the document tells its view, in order; answers file dialogs with `answer`.
class RecordingView : public DocumentObserver {
 public:
  void OnItemsAppended(size_t first, size_t count) override {
    if (recordList)
      events.push_back("append " + std::to_string(first) + "+" + std::to_string(count));
  }
  void OnListReset() override {
    if (recordList) events.push_back("reset");
  }
  void OnShowMainWindow() override { events.push_back("show"); }
  void OnClearInputForm() override { events.push_back("clear form"); }
  std::optional<std::string> AskFileName(const FileDialogRequest& request) override {
    events.push_back(std::string(request.save ? "save " : "open ") + request.defaultExtension +
                     " " + request.filter);
    return answer;
  }
  void SuspendForModal(bool entering) override {
    events.push_back(entering ? "suspend" : "resume");
  }

  bool recordList = true;  // also note appended items and list resets
  std::vector<std::string> events;
  std::optional<std::string> answer;
};

inline std::vector<std::string> UrlList(const CTarnelDoc& doc) {
  std::vector<std::string> out;
  for (size_t i = 0; i < doc.UrlCount(); ++i) out.emplace_back(doc.UrlAt(i));
  return out;
}

}  // namespace tnl::test
