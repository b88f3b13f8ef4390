// The document driven as the desktop program drives it: requests on the worker thread, their
// results committed through posted tasks, and other threads reading the list meanwhile. These
// run under ThreadSanitizer as well (TARNEL_SANITIZE=thread scripts/test -R '^Concurrent').
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document/doc_fixture.h"
#include "document/tarnel_doc.h"
#include "support/fake_system.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using namespace std::chrono_literals;
using test::kScreen;
using test::RecordingView;
using test::TempDir;
using test::UrlList;
using V = std::vector<std::string>;

// Only guards against a hang: the machines are shared and slow at times.
constexpr auto kHangGuard = 60s;

template <typename Condition>
bool WaitFor(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + kHangGuard;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class ConcurrentDocument : public testing::Test {
 protected:
  ConcurrentDocument() {
    view.queue = true;
    doc.emplace(dir.Path(), kScreen, fake.Services());
    doc->SetObserver(&view);
    doc->Options().shuffleList = 0;
    doc->SetSaveOnDestroy(false);
  }

  // Starts request and runs posted work, as the event loop would, until done is called.
  AnalysisResult Run(AnalysisRequest request) {
    std::optional<AnalysisResult> result;
    doc->StartAnalysis(std::move(request), [&](const AnalysisResult& r) { result = r; });
    EXPECT_TRUE(WaitFor([&] {
      view.RunPosted();
      return result.has_value();
    }));
    return result.value_or(AnalysisResult{AnalysisStatus::kBusy, 0, 0});
  }

  static AnalysisRequest Request(const char* text, bool confirmed = false) {
    AnalysisRequest request;
    request.text = text;
    request.confirmed = confirmed;
    return request;
  }

  TempDir dir;
  FakeSystem fake;
  RecordingView view;
  std::optional<CTarnelDoc> doc;
};

TEST_F(ConcurrentDocument, ARequestCommitsThroughTheOwnerThread) {
  view.recordList = true;
  const AnalysisResult result = Run(Request("http://h/[1-40000].jpg http://h/1.jpg"));
  EXPECT_EQ(result.status, AnalysisStatus::kDone);
  EXPECT_EQ(result.count, 40001u);
  EXPECT_EQ(result.added, 40000u);
  EXPECT_EQ(doc->UrlCount(), 40000u);
  EXPECT_EQ(doc->UrlAt(39999), "http://h/40000.jpg");
  // In steps, each one said as it came, with nothing in between.
  EXPECT_EQ(view.events, (V{"append 0+16384", "append 16384+16384", "append 32768+7232"}));
  EXPECT_FALSE(doc->Busy());
}

TEST_F(ConcurrentDocument, CancellingLeavesStoreAndListAsTheyWere) {
  Run(Request("http://h/keep[1-3].jpg"));
  std::optional<AnalysisResult> result;
  doc->StartAnalysis(Request("http://h/img[0000001-9999999].jpg", true),
                     [&](const AnalysisResult& r) { result = r; });
  ASSERT_TRUE(WaitFor([&] { return doc->Progress().produced > 0; }));
  EXPECT_EQ(doc->Progress().total, 9999999u);
  doc->CancelAnalysis();
  doc->WaitForWorker();  // the worker ends soon after the request (bench/document_analysis)
  EXPECT_LT(doc->Progress().produced, 9999999u);
  view.RunPosted();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, AnalysisStatus::kCancelled);
  EXPECT_EQ(UrlList(*doc), (V{"http://h/keep1.jpg", "http://h/keep2.jpg", "http://h/keep3.jpg"}));
  EXPECT_EQ(doc->CountItems(), 3u);
  EXPECT_FALSE(doc->Busy());
  // The document takes the next request as usual.
  EXPECT_EQ(Run(Request("http://h/next.jpg")).added, 1u);
}

// Requests that change nothing: the count comes back, the list stays as it was.
TEST_F(ConcurrentDocument, LimitsAnswerBeforeAnythingIsExpanded) {
  Run(Request("http://h/keep.jpg"));
  const struct {
    const char* text;
    bool confirmed;
    AnalysisStatus status;
    uint64_t count;
  } kCases[] = {
      {"http://h/[1-1000001].jpg", false, AnalysisStatus::kNeedsConfirmation, 1000001},
      {"http://h/[0-2147483647]", false, AnalysisStatus::kTooMany, 2147483648u},
      {"http://h/[0-2147483647]", true, AnalysisStatus::kTooMany, 2147483648u},
      {"http://h/[1-100000001]", true, AnalysisStatus::kTooMany, 100000001},
      // Beyond 64 bits.
      {"http://h/[0-2147483647]/[0-2147483647]/[0-2147483647]", true, AnalysisStatus::kTooMany,
       UINT64_MAX},
  };
  for (const auto& c : kCases) {
    const AnalysisResult result = Run(Request(c.text, c.confirmed));
    EXPECT_EQ(result.status, c.status) << c.text;
    EXPECT_EQ(result.count, c.count) << c.text;
    EXPECT_EQ(result.added, 0u) << c.text;
    EXPECT_EQ(UrlList(*doc), (V{"http://h/keep.jpg"})) << c.text;
  }
  // Confirmed, the same request goes through.
  EXPECT_EQ(Run(Request("http://h/[1-1000001].jpg", true)).added, 1000001u);
}

TEST_F(ConcurrentDocument, OneRequestAtATime) {
  std::optional<AnalysisResult> first, second;
  doc->StartAnalysis(Request("http://h/[1-300000].jpg", true),
                     [&](const AnalysisResult& r) { first = r; });
  doc->StartAnalysis(Request("http://h/x.jpg"), [&](const AnalysisResult& r) { second = r; });
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, AnalysisStatus::kBusy);
  EXPECT_EQ(doc->AnalyzeText("http://h/y.jpg", TnlAnalyzeOption()).status,
            AnalysisStatus::kBusy);
  ASSERT_TRUE(WaitFor([&] {
    view.RunPosted();
    return first.has_value();
  }));
  EXPECT_EQ(first->added, 300000u);
}

// The folder watch reloads the alias file while a request expands with the table it started
// with; the next request sees the new one.
TEST_F(ConcurrentDocument, AliasReloadDuringAnAnalysis) {
  dir.Write("Alias.txt", "http://old/,al\n");
  ASSERT_TRUE(doc->ReloadAliases());
  std::optional<AnalysisResult> result;
  doc->StartAnalysis(Request("al/[1-500000].jpg", true),
                     [&](const AnalysisResult& r) { result = r; });
  std::thread watch([&] {
    for (int i = 0; i < 50; ++i) {
      dir.Write("Alias.txt", i % 2 ? "http://old/,al\n" : "http://new/,al\n");
      doc->ReloadAliases();
    }
  });
  ASSERT_TRUE(WaitFor([&] {
    view.RunPosted();
    return result.has_value();
  }));
  watch.join();
  EXPECT_EQ(result->added, 500000u);
  // One table for the whole request.
  EXPECT_EQ(doc->UrlAt(0).substr(0, 11), "http://old/");
  EXPECT_EQ(doc->UrlAt(499999).substr(0, 11), "http://old/");
  dir.Write("Alias.txt", "http://new/,al\n");
  doc->ReloadAliases();
  Run(Request("al/z.jpg"));
  EXPECT_EQ(doc->UrlAt(500000), "http://new/z.jpg");
}

// A second thread reads the list (as a view on another thread could) while requests commit,
// rows are removed, the list is sent and cleared: every row it reads is a whole URL or past
// the end.
TEST_F(ConcurrentDocument, ReadersDuringAnalysesSendsAndRemovals) {
  doc->Options().listAppPath = "/tools/getter";
  doc->Options().deleteSentItem = 1;
  doc->BuildDownloaderMenu();
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> reads{0}, torn{0};
  std::thread reader([&] {
    while (!stop) {
      const size_t n = doc->UrlCount();
      for (size_t row : {size_t{0}, n / 2, n ? n - 1 : 0, n + 1}) {
        const std::string url = doc->UrlAt(row);
        if (!url.empty() && url.rfind("http://h/", 0) != 0) ++torn;
        ++reads;
      }
    }
  });
  for (int round = 0; round < 3; ++round) {
    const std::string text = "http://h/" + std::to_string(round) + "/[1-200000].jpg";
    const size_t before = doc->UrlCount();
    ASSERT_EQ(Run(Request(text.c_str())).added, 200000u);
    doc->RemoveRows({0, 5, 7, 100000});
    ASSERT_TRUE(doc->SendList(0, {1, 2, 3}));
    std::optional<bool> sent;
    ASSERT_TRUE(doc->StartSend(0, {10, 11}, [&](bool ok) { sent = ok; }));
    ASSERT_TRUE(WaitFor([&] {
      view.RunPosted();
      return sent.has_value();
    }));
    EXPECT_TRUE(*sent);
    EXPECT_EQ(doc->UrlCount(), before + 200000 - 4 - 3 - 2);
    if (round == 1) doc->ClearList();
  }
  ASSERT_TRUE(WaitFor([&] { return reads > 1000; }));
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0u);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // sanitizers reserve terabytes of address space
#else
constexpr bool kSanitized = false;
#endif

// Under a 2 GB address-space limit a huge template ends in a clear answer, never in a crash.
TEST(ConcurrentLimits, HugeTemplatesUnderTwoGigabytesOfAddressSpace) {
  if (kSanitized) GTEST_SKIP() << "address-space limits do not work with sanitizers";
  TempDir dir;
  const struct {
    const char* text;
    uint64_t count;
  } kCases[] = {{"http://h/[0-2147483647]", 2147483648u},
                // Under the hard cap, but more than 2 GB of addresses.
                {"http://h/img[00000001-50000000].jpg", 50000000}};
  for (const auto& c : kCases) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit limit{2ull << 30, 2ull << 30};
      setrlimit(RLIMIT_AS, &limit);
      CTarnelDoc doc(dir.Path(), kScreen, FakeSystem().Services());
      doc.SetSaveOnDestroy(false);
      const AnalysisResult result = doc.AnalyzeText(c.text, TnlAnalyzeOption());
      const bool ok = result.status == AnalysisStatus::kTooMany && result.count == c.count &&
                      doc.UrlCount() == 0;
      _exit(ok ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << c.text << ": killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.text;
  }
}

}  // namespace
}  // namespace tnl
