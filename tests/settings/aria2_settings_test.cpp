// Section "Aria2" of Tarnel.ini: kept across loading and saving, never taken for a download
// setting of the older layout, and its secret made once, at random.
#include <gtest/gtest.h>

#include <set>

#include "settings/settings.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using test::TempDir;

TEST(Aria2Settings, SurviveSavingAndAreNoProfileOfTheOlderLayout) {
  TempDir dir;
  // No dlset.ini: the download settings come from Tarnel.ini's unknown sections.
  dir.Write("Tarnel.ini",
            "[General]\nVersion=1\n[Aria2]\nRpcUrl=http://nas:6800/jsonrpc\nRpcSecret=abc\n"
            "[Pics]\nSaveFolder=/dl/pics\n");
  Settings s;
  ASSERT_TRUE(s.LoadSettings(dir.Path(), ScreenRect{}));
  ASSERT_EQ(s.profiles.size(), 1u);
  EXPECT_EQ(s.profiles[0].name, "Pics");
  EXPECT_EQ(s.aria2.rpcUrl, "http://nas:6800/jsonrpc");
  EXPECT_EQ(s.aria2.rpcSecret, "abc");
  EXPECT_EQ(s.aria2.RpcUrlOrDefault(), "http://nas:6800/jsonrpc");
  ASSERT_TRUE(s.SaveSettings(dir.Path()));
  Settings again;
  ASSERT_TRUE(again.LoadSettings(dir.Path(), ScreenRect{}));
  EXPECT_EQ(again.aria2, s.aria2);
  EXPECT_NE(dir.Read("Tarnel.ini").find("[Aria2]\nRpcUrl=http://nas:6800/jsonrpc\nRpcSecret=abc\n"),
            std::string::npos);
}

TEST(Aria2Settings, NothingConfiguredCallsTheLocalDefaultAndWritesNothing) {
  TempDir dir;
  Settings s;
  ASSERT_TRUE(s.LoadSettings(dir.Path(), ScreenRect{}));
  EXPECT_EQ(s.aria2.RpcUrlOrDefault(), "http://127.0.0.1:6800/jsonrpc");
  EXPECT_TRUE(s.aria2.rpcSecret.empty());
  ASSERT_TRUE(s.SaveSettings(dir.Path()));
  EXPECT_EQ(dir.Read("Tarnel.ini").find("RpcUrl"), std::string::npos);
}

TEST(Aria2Settings, TheSecretIsMadeOnceAndDiffersEveryTime) {
  std::set<std::string> secrets;
  for (int i = 0; i < 20; ++i) {
    CDatAria2 a;
    EXPECT_TRUE(a.EnsureSecret());
    EXPECT_EQ(a.rpcSecret.size(), 32u);
    EXPECT_EQ(a.rpcSecret.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string first = a.rpcSecret;
    EXPECT_FALSE(a.EnsureSecret());
    EXPECT_EQ(a.rpcSecret, first);
    secrets.insert(first);
  }
  EXPECT_EQ(secrets.size(), 20u);
}

}  // namespace
}  // namespace tnl
