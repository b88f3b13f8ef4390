// What the document tests share: a screen, a recording view and the URL list as texts.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "document/tarnel_doc.h"

namespace tnl::test {

inline const ScreenRect kScreen{0, 0, 1920, 1080};

// Records what the document tells its view, in order. Posted work runs at once, or with
// `queue` waits for RunPosted, as an event loop would run it.
class RecordingView : public DocumentObserver {
 public:
  void Post(std::function<void()> task) override {
    if (!queue) {
      task();
      return;
    }
    std::lock_guard guard(postedLock_);
    posted_.push_back(std::move(task));
  }
  // Runs what was posted until nothing is left; answers how many tasks ran.
  size_t RunPosted() {
    size_t ran = 0;
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard guard(postedLock_);
        if (posted_.empty()) return ran;
        task = std::move(posted_.front());
        posted_.pop_front();
      }
      task();
      ++ran;
    }
  }
  void OnItemsRemoved(const std::vector<RowRange>& ranges) override {
    if (!recordList) return;
    std::string event = "remove";
    for (const RowRange& r : ranges) {
      event += " " + std::to_string(r.first) + "+" +
               std::to_string(r.count);
    }
    events.push_back(event);
  }
  void OnItemsAppended(size_t first, size_t count) override {
    if (recordList)
      events.push_back("append " + std::to_string(first) + "+" + std::to_string(count));
  }
  void OnListReset() override {
    if (recordList) events.push_back("reset");
  }
  void OnShowMainWindow() override { events.push_back("show"); }
  void OnClearInputForm() override { events.push_back("clear form"); }

  bool recordList = true;  // also note appended items and list resets
  bool queue = false;
  std::vector<std::string> events;

 private:
  std::mutex postedLock_;
  std::deque<std::function<void()>> posted_;
};

inline std::vector<std::string> UrlList(const CTarnelDoc& doc) {
  std::vector<std::string> out;
  for (size_t i = 0; i < doc.UrlCount(); ++i) out.emplace_back(doc.UrlAt(i));
  return out;
}

}  // namespace tnl::test
