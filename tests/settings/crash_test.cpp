#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "settings/settings.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using test::TempDir;

// Settings whose Tarnel.ini is about a megabyte, every value marked with `mark`.
Settings LargeSettings(char mark) {
  Settings s;
  s.options.lastSaveFolder = std::string(1, mark);
  for (int i = 0; i < 500; ++i) {
    s.readingList.Add(std::string(1, mark) + std::to_string(i) + ", " + std::string(2000, mark));
  }
  for (int i = 0; i < 50; ++i) {
    CDatDLSetting profile;
    profile.name = "profile " + std::to_string(i);
    profile.saveFolder = std::string(100, mark);
    s.profiles.push_back(profile);
  }
  return s;
}

// A process killed at a random moment while it saves, again and again, leaves each file either
// as it was before that save or as that save wrote it, whole, every time.
TEST(SettingsCrash, KilledWhileSavingLeavesOldOrNewFilesWhole) {
  const Settings a = LargeSettings('a'), b = LargeSettings('b');
  TempDir reference;
  ASSERT_TRUE(a.SaveSettings(reference.Path()));
  const std::string tarnelA = reference.Read("Tarnel.ini"), dlsetA = reference.Read("dlset.ini");
  ASSERT_TRUE(b.SaveSettings(reference.Path()));
  const std::string tarnelB = reference.Read("Tarnel.ini"), dlsetB = reference.Read("dlset.ini");
  ASSERT_GT(tarnelA.size(), 1000000u);

  TempDir dir;
  ASSERT_TRUE(a.SaveSettings(dir.Path()));
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(b.SaveSettings(dir.Path()));
  auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();

  std::mt19937 random(20240601);
  // At least 40 kills, and until some of them came in the middle of a write (on a loaded
  // machine a child may be slow to start saving): only those show that a save is atomic.
  int interruptedWrites = 0, round = 0;
  for (; round < 40 || (interruptedWrites < 5 && round < 400); ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) (i % 2 ? a : b).SaveSettings(dir.Path());
    }
    usleep(static_cast<useconds_t>(random() % (3 * saveMicros + 1)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::string tarnel = dir.Read("Tarnel.ini"), dlset = dir.Read("dlset.ini");
    ASSERT_TRUE(tarnel == tarnelA || tarnel == tarnelB)
        << "round " << round << ": Tarnel.ini of " << tarnel.size() << " bytes";
    ASSERT_TRUE(dlset == dlsetA || dlset == dlsetB)
        << "round " << round << ": dlset.ini of " << dlset.size() << " bytes";
    // A temporary file left behind shows that this kill came in the middle of a write.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      std::string name = entry.path().filename();
      if (name[0] == '.') {
        ++interruptedWrites;
        std::filesystem::remove(entry.path());
      }
    }
  }
  std::printf("save: %lld us; kills during a write: %d of %d\n",
              static_cast<long long>(saveMicros), interruptedWrites, round);
  EXPECT_GT(interruptedWrites, 0);
  Settings loaded;
  EXPECT_TRUE(loaded.LoadSettings(dir.Path(), ScreenRect{}));
  EXPECT_EQ(loaded.profiles.size(), 50u);
}

}  // namespace
}  // namespace tnl
