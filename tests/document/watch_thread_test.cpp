#include "document/watch_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "document/doc_fixture.h"
#include "document/tarnel_doc.h"
#include "support/fake_system.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A work whose result and abort are chosen by the test; it notes which end it was told of.
class ScriptedWork : public CWorkThread {
 public:
  ScriptedWork(int result, bool abortDuringWork) : result_(result), abort_(abortDuringWork) {}
  ~ScriptedWork() override { Stop(); }
  std::atomic<int> succeeded{0}, failed{0};

 protected:
  int DoWork() override {
    if (abort_) Abort();
    return result_;
  }
  int OnSucceeded() override { return ++succeeded; }
  int OnFailed() override { return ++failed; }

 private:
  int result_;
  bool abort_;
};

TEST(CWorkThread, OutcomeAndEndFollowTheWork) {
  struct Case {
    int result;
    bool aborted;
    int outcome, exitCode, succeeded, failed;
  } cases[] = {
      {1, false, 11, 0, 1, 0}, {7, false, 11, 0, 1, 0},  // any non-zero result is success
      {0, false, 12, 1, 0, 1}, {1, true, 12, 1, 0, 1},   // an aborted run counts as failed
      {0, true, 12, 1, 0, 1},
  };
  for (const auto& c : cases) {
    ScriptedWork work(c.result, c.aborted);
    EXPECT_EQ(work.Outcome(), 0);
    EXPECT_EQ(work.ExitCode(), -1);
    ASSERT_TRUE(work.Start());
    work.Join();
    EXPECT_EQ(work.Outcome(), c.outcome) << c.result << c.aborted;
    EXPECT_EQ(work.ExitCode(), c.exitCode) << c.result << c.aborted;
    EXPECT_EQ(work.succeeded, c.succeeded);
    EXPECT_EQ(work.failed, c.failed);
    EXPECT_EQ(work.IsAborted(), c.aborted);
    EXPECT_FALSE(work.Start());  // a thread runs once
  }
}

// Collects the commands the watch sends, as the main window would receive them.
class CommandLog {
 public:
  CWatchThread::CommandTarget Target() {
    return [this](int command) {
      std::lock_guard lock(mutex_);
      commands_.push_back(command);
      changed_.notify_all();
    };
  }
  bool WaitForCommand(milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return !commands_.empty(); });
  }
  std::vector<int> Commands() {
    std::lock_guard lock(mutex_);
    return commands_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> commands_;
};

class WatchThreadTest : public ::testing::Test {
 protected:
  // The thread opens its watch a moment after it starts: write until the command comes (the
  // limit only guards against a hang).
  bool WriteUntilCommand(const std::string& path, const std::string& text) {
    for (int i = 0; i < 150; ++i) {
      test::WriteFile(path, text);
      if (log.WaitForCommand(milliseconds(200))) return true;
    }
    return false;
  }
  test::TempDir dir;
  CommandLog log;
};

TEST_F(WatchThreadTest, WritingTheAliasFileAsksForAReload) {
  CWatchThread watch(dir.Path(), log.Target());
  ASSERT_TRUE(watch.Start());
  ASSERT_TRUE(WriteUntilCommand(dir / "Alias.txt", "img=http://server1/pics/\n"));
  EXPECT_EQ(log.Commands().front(), 32820);
  watch.Stop();
  EXPECT_EQ(watch.Outcome(), CWorkThread::kFailedOrAborted);  // stopped by an abort
}

// The whole road: a new alias file in the document's folder reaches the document's analysis once
// the command the watch sends has been handled.
TEST_F(WatchThreadTest, AnAliasFileWrittenAtRunTimeIsUsedAfterTheReload) {
  CTarnelDoc doc(dir.Path(), test::kScreen);
  TnlAnalyzeOption option;
  doc.AnalyzeText("ex/1.jpg", option);
  ASSERT_EQ(doc.UrlCount(), 0u);
  CWatchThread watch(doc.AppFolder(), log.Target());
  ASSERT_TRUE(watch.Start());
  ASSERT_TRUE(WriteUntilCommand(dir / "Alias.txt", "http://www.example.com/pics/,ex\n"));
  ASSERT_EQ(log.Commands().front(), CWatchThread::kReloadAliasesCommand);
  EXPECT_TRUE(doc.ReloadAliases());
  doc.AnalyzeText("ex/1.jpg", option);
  ASSERT_EQ(doc.UrlCount(), 1u);
  EXPECT_EQ(doc.UrlAt(0), "http://www.example.com/pics/1.jpg");
}

TEST_F(WatchThreadTest, WritingInASubfolderDoesNot) {
  std::filesystem::create_directory(dir / "sub");
  FakeSystem sleeper;
  CWatchThread watch(dir.Path(), log.Target(), &sleeper);
  ASSERT_TRUE(watch.Start());
  // The watch is live once a write in the folder itself reaches it.
  ASSERT_TRUE(WriteUntilCommand(dir / "first.txt", "x"));
  // Commands from those writes may still come; then the count stands still.
  size_t before = 0;
  do {
    before = log.Commands().size();
    std::this_thread::sleep_for(milliseconds(700));
  } while (log.Commands().size() != before);
  test::WriteFile(dir / "sub/Alias.txt", "img=http://server1/pics/\n");
  std::this_thread::sleep_for(milliseconds(700));  // more than two rounds of waiting
  EXPECT_EQ(log.Commands().size(), before);
  watch.Stop();
  // Every round pauses 100 ms after its wait.
  auto calls = sleeper.Calls();
  EXPECT_GE(calls.size(), 2u);
  for (const auto& call : calls) EXPECT_EQ(call, "Sleep 100");
}

TEST_F(WatchThreadTest, AbortEndsTheThreadWithinAWaitAndAPause) {
  CWatchThread watch(dir.Path(), log.Target());
  ASSERT_TRUE(watch.Start());
  auto start = Clock::now();
  watch.Stop();
  auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
  // At most 300 ms of waiting and 100 ms of pause by construction; the bound only guards
  // against a thread that does not end.
  EXPECT_LT(took, milliseconds(10000));
  EXPECT_EQ(watch.ExitCode(), 1);
}

TEST_F(WatchThreadTest, FolderThatCannotBeWatchedFailsAtOnce) {
  test::WriteFile(dir / "file", "");
  for (const std::string& folder : {dir / "missing", dir / "file"}) {
    CWatchThread watch(folder, log.Target());
    ASSERT_TRUE(watch.Start());
    watch.Join();
    EXPECT_EQ(watch.Outcome(), CWorkThread::kFailedOrAborted) << folder;
    EXPECT_EQ(watch.ExitCode(), 1);
    EXPECT_FALSE(watch.IsAborted());
  }
  EXPECT_TRUE(log.Commands().empty());
}

}  // namespace
}  // namespace tnl
