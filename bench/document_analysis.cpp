// The document's background analysis as the desktop program drives it: the main thread runs the
// posted commit steps like an event loop, while a second thread reads UrlCount/UrlAt every
// millisecond as a view on another thread might. Reports the time to completion of
// http://h/img[0000001-1000000].jpg (default options, shuffle on), the longest time the reader
// was kept waiting, and how soon the worker ends after a cancel.
// Targets: completion <= 0.5 s (release build), reader wait <= 20 ms, cancel <= 100 ms.
// Exit status 1 when a target is missed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <time.h>
#include <unistd.h>

#include "document/tarnel_doc.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of the whole process: on a busy machine the wall time also holds the waits for a core.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// A minimal event loop: posted tasks run on the thread that calls RunUntil.
class Loop : public tnl::DocumentObserver {
 public:
  void Post(std::function<void()> task) override {
    std::lock_guard guard(lock_);
    tasks_.push_back(std::move(task));
    ready_.notify_one();
  }
  void OnItemsAppended(size_t, size_t) override {}
  void OnListReset() override {}
  template <typename Done>
  void RunUntil(Done done) {
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock guard(lock_);
        ready_.wait_for(guard, std::chrono::milliseconds(10), [&] { return !tasks_.empty(); });
        if (tasks_.empty()) continue;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

 private:
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace

int main() {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("tarnel-bench-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(folder);
  bool ok = true;
  {
    Loop loop;
    tnl::CTarnelDoc doc(folder, tnl::ScreenRect{0, 0, 1920, 1080});
    doc.SetSaveOnDestroy(false);
    doc.SetObserver(&loop);
    doc.Options().shuffleList = 1;

    std::atomic<bool> stop{false};
    std::atomic<int64_t> longestWaitUs{0};
    std::thread reader([&] {
      while (!stop) {
        const auto start = Clock::now();
        const size_t n = doc.UrlCount();
        if (n) doc.UrlAt(n - 1);
        const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(
                                Clock::now() - start)
                                .count();
        if (waited > longestWaitUs) longestWaitUs = waited;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });

    tnl::AnalysisRequest request;
    request.text = "http://h/img[0000001-1000000].jpg";
    request.confirmed = true;
    std::optional<tnl::AnalysisResult> result;
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    doc.StartAnalysis(request, [&](const tnl::AnalysisResult& r) { result = r; });
    loop.RunUntil([&] { return result.has_value(); });
    const double completion = Ms(Clock::now() - start);
    const double cpu = CpuMs() - cpuStart;
    stop = true;
    reader.join();
    const double wait = longestWaitUs / 1000.0;
    if (result->added != 1000000) {
      std::fprintf(stderr, "added %zu rows, not 1000000\n", result->added);
      ok = false;
    }

    // Cancel part way through a ten-million template.
    request.text = "http://h/img[0000001-9999999].jpg";
    std::optional<tnl::AnalysisResult> cancelled;
    doc.StartAnalysis(request, [&](const tnl::AnalysisResult& r) { cancelled = r; });
    while (doc.Progress().produced < 100000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto cancelAt = Clock::now();
    doc.CancelAnalysis();
    doc.WaitForWorker();
    const double cancel = Ms(Clock::now() - cancelAt);
    loop.RunUntil([&] { return cancelled.has_value(); });

    std::printf("completion of 1,000,000 addresses: %.1f ms (target <= 500), %.1f ms of CPU\n",
                completion, cpu);
    std::printf("longest wait of a reader:          %.2f ms (target <= 20)\n", wait);
    std::printf("worker ended after a cancel in:    %.2f ms (target <= 100)\n", cancel);
    ok = ok && completion <= 500 && wait <= 20 && cancel <= 100 &&
         cancelled->status == tnl::AnalysisStatus::kCancelled;
  }
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
