/*
 * Tests FolderWatch, where Open must come before any change for that change to be seen, and each
 * Wait reports Changed, TimedOut or Failed. Changes to files directly in the watched folder count
 * as Changed. Changes inside a subfolder, or a new subfolder, end in TimedOut. Several quick
 * writes are merged into one Changed.
 */
#include "platform/folder_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/temp_dir.h"

namespace tnl {
namespace {

using std::chrono::milliseconds;
using Result = FolderWatch::WaitResult;
namespace fs = std::filesystem;

TEST(FolderWatch, CannotWatchWhatIsNoFolder) {
  test::TempDir dir;
  test::WriteFile(dir / "file", "x");
  // A missing path, a regular file and an empty path are each refused.
  for (const std::string& path : {dir / "missing", dir / "file", std::string()}) {
    FolderWatch watch;
    EXPECT_FALSE(watch.Open(path)) << path;
    // After a failed Open, Wait answers Failed even with a zero wait, not TimedOut.
    EXPECT_EQ(watch.Wait(milliseconds(0)), Result::Failed);
  }
}

// Each change, made after the watch is open, and whether it counts as a change of a file in
// the folder.
TEST(FolderWatch, ReportsChangesOfItsOwnFilesOnly) {
  struct Case {
    const char* what;
    std::function<void(const test::TempDir&)> change;
    Result expected;
  } cases[] = {
      {"write", [](auto& d) { test::WriteFile(d / "Alias.txt", "a=b\n"); }, Result::Changed},
      {"rename into", [](auto& d) { fs::rename(d / "old", d / "Alias.txt"); }, Result::Changed},
      {"touch", [](auto& d) { fs::last_write_time(d / "old", fs::file_time_type::clock::now()); },
       Result::Changed},
      {"write in a subfolder", [](auto& d) { test::WriteFile(d / "sub/Alias.txt", "x"); },
       Result::TimedOut},
      {"new subfolder", [](auto& d) { fs::create_directory(d / "new"); }, Result::TimedOut},
  };
  // Each case gets a fresh folder holding a file "old" and an empty "sub", so no earlier case's
  // change can leak into the next.
  for (const auto& c : cases) {
    test::TempDir dir;
    test::WriteFile(dir / "old", "x");
    fs::create_directory(dir / "sub");
    FolderWatch watch;
    ASSERT_TRUE(watch.Open(dir.Path()));
    c.change(dir);
    // For the TimedOut cases, 150 ms is how long the test lets a wrongly reported change arrive.
    EXPECT_EQ(watch.Wait(milliseconds(150)), c.expected) << c.what;
  }
}

TEST(FolderWatch, AChangeIsReportedOnce) {
  test::TempDir dir;
  FolderWatch watch;
  ASSERT_TRUE(watch.Open(dir.Path()));
  // Proves nothing is pending straight after Open.
  EXPECT_EQ(watch.Wait(milliseconds(20)), Result::TimedOut);
  for (int i = 0; i < 3; ++i) test::WriteFile(dir / "Alias.txt", std::string(i + 1, 'a'));
  EXPECT_EQ(watch.Wait(milliseconds(300)), Result::Changed);
  // The three writes above, of 1, 2 and 3 bytes, gave one Changed; a second report would make this
  // Wait answer Changed.
  EXPECT_EQ(watch.Wait(milliseconds(50)), Result::TimedOut);
}

}  // namespace
}  // namespace tnl
