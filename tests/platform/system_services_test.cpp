/*
 * Tests the platform service layer: CLSID text and COM server keys, Variant formatting, and the
 * Linux services, which find nothing and only really delete files. They also cover FakeSystem and
 * the seeded random generator. The fake is configured first, then called through Services() or
 * directly, and every call is appended to one text log that Calls() returns in order. Each log
 * line is the call name followed by its arguments, so a test can compare a whole sequence at once.
 */
#include <gtest/gtest.h>

#include <ctime>

#include <filesystem>

#include "support/fake_system.h"
#include "platform/random.h"
#include "platform/system_services.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using Strings = std::vector<std::string>;

TEST(Clsid, TextAndServerKey) {
  // The text groups the fields 8-4-4-4-12 in upper-case hex inside braces, the eight bytes split
  // as two then six: {0xC0, 0x00} gives "C000" and the rest "000000000046".
  Clsid clsid{0x0002DF01, 0x0000, 0x00D0, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  EXPECT_EQ(ClsidText(clsid), "{0002DF01-0000-00D0-C000-000000000046}");
  // The key is "CLSID\" plus the CLSID text plus "\" plus the subkey name.
  EXPECT_EQ(ComServerKey(clsid, "LocalServer32"),
            "CLSID\\{0002DF01-0000-00D0-C000-000000000046}\\LocalServer32");
}

TEST(Variant, Formats) {
  // A default Variant prints as empty, strings are quoted, and arrays are bracketed with ", "
  // between elements.
  EXPECT_EQ(FormatVariant(Variant()), "empty");
  EXPECT_EQ(FormatVariant("a b"), "\"a b\"");
  EXPECT_EQ(FormatVariant(true), "true");
  EXPECT_EQ(FormatVariant(std::int32_t{-7}), "-7");
  EXPECT_EQ(FormatVariant(Variant::Array{"r", "u", "", Variant()}), "[\"r\", \"u\", \"\", empty]");
}

TEST(LinuxSystemServices, NothingIsRegisteredOrFound) {
  // On Linux every lookup answers nothing and no object is created.
  SystemServices s = LinuxSystemServices();
  EXPECT_EQ(s.registry->ClsidFromProgId("Iria.IriaOLE"), std::nullopt);
  EXPECT_EQ(
      s.registry->ReadString(RegistryRoot::LocalMachine, "Software\\Vantrel\\ReGet", "InstallDir"),
      std::nullopt);
  EXPECT_EQ(s.automation->CreateObject(Clsid{}), nullptr);
  EXPECT_TRUE(s.windows->TopLevelWindows().empty());
  EXPECT_EQ(s.icons->ExtractIcons("/bin/sh", 0), std::nullopt);
  EXPECT_EQ(s.versions->FileVersionOf("/bin/sh"), std::nullopt);

  test::TempDir dir;
  test::WriteFile(dir / "tarnel.txt", "x");
  // Deleting really removes the file: true the first time, then false once the file is gone.
  EXPECT_TRUE(s.files->DeleteFile(dir / "tarnel.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "tarnel.txt"));
  EXPECT_FALSE(s.files->DeleteFile(dir / "tarnel.txt"));
  EXPECT_FALSE(s.files->DeleteFile(dir.Path()));  // never a folder
}

// A manager found by its COM registration, detected and called the way an adapter does it.
TEST(FakeSystem, RecordsEveryCallInOrder) {
  FakeSystem fake;
  // Registers the ProgID and, under its server key, the server path that the registry read below
  // returns.
  Clsid clsid = fake.RegisterComServer("Irvine.Api", "LocalServer32", "/opt/irvine/irvine.exe");
  fake.AddIcons("/opt/irvine/irvine.exe", 0);
  fake.AddWindow("TfrmMain", "Irvine - queue");
  // Answers are keyed by ProgID and dispatch id; an explicit nullopt answer makes that Invoke
  // return nullopt.
  fake.SetAnswer("Irvine.Api", 1, Variant("1.1"));
  fake.SetAnswer("Irvine.Api", 13, std::nullopt);
  // All the service interfaces handed out here feed the same call log.
  SystemServices s = fake.Services();

  test::TempDir dir;
  test::WriteFile(dir / "tarnel.irv", "line\r\n");

  ASSERT_EQ(s.registry->ClsidFromProgId("Irvine.Api"), clsid);
  // An empty value name reads the key's default value, which the log shows as "(default)".
  EXPECT_EQ(
      s.registry->ReadString(RegistryRoot::ClassesRoot, ComServerKey(clsid, "LocalServer32"), ""),
      "/opt/irvine/irvine.exe");
  EXPECT_TRUE(s.icons->ExtractIcons("/opt/irvine/irvine.exe", 0).has_value());
  // Only index 0 was added, so index 2 has no icons, though the call is still logged.
  EXPECT_FALSE(s.icons->ExtractIcons("/opt/irvine/irvine.exe", 2).has_value());
  ASSERT_EQ(s.windows->TopLevelWindows().size(), 1u);
  EXPECT_TRUE(s.launcher->Launch(BuildCommandLine("/opt/irvine/irvine.exe", "")));
  s.sleeper->Sleep(std::chrono::milliseconds(500));
  {
    // The object lives in an inner scope, so its Release is logged after the last Invoke and
    // before DeleteFile.
    auto object = s.automation->CreateObject(clsid);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Invoke(1, InvokeKind::PropertyGet, {}), Variant("1.1"));
    // Id 7 has no answer set; it yields an empty Variant, unlike the explicit nullopt for id 13.
    EXPECT_EQ(object->Invoke(7, InvokeKind::Method, {"/Default", true}), Variant());
    EXPECT_EQ(object->Invoke(13, InvokeKind::Method, {dir / "tarnel.irv"}), std::nullopt);
  }
  EXPECT_TRUE(s.files->DeleteFile(dir / "tarnel.irv"));

  // Invoke arguments are logged with FormatVariant and joined by ", ".
  EXPECT_EQ(fake.Calls(),
            (Strings{
                "CLSIDFromProgID Irvine.Api",
                "RegRead HKEY_CLASSES_ROOT\\" + ComServerKey(clsid, "LocalServer32") + " (default)",
                "ExtractIcons /opt/irvine/irvine.exe 0",
                "ExtractIcons /opt/irvine/irvine.exe 2",
                "EnumWindows",
                "Launch \"/opt/irvine/irvine.exe\" ",
                "Sleep 500",
                "CreateObject Irvine.Api",
                "Invoke Irvine.Api 1 get",
                "Invoke Irvine.Api 7 method \"/Default\", true",
                "Invoke Irvine.Api 13 method \"" + dir / "tarnel.irv" + "\"",
                "Release Irvine.Api",
                "DeleteFile " + dir / "tarnel.irv",
            }));
  // The list file as the manager was handed it, though it is gone now.
  EXPECT_EQ(fake.SeenFile(dir / "tarnel.irv"), "line\r\n");
  // The fake delete really removed the file, yet SeenFile still holds its contents.
  EXPECT_FALSE(std::filesystem::exists(dir / "tarnel.irv"));
}

TEST(FakeSystem, UnregisteredAndFailingAnswerNothing) {
  FakeSystem fake;
  fake.SetRegistryValue(RegistryRoot::LocalMachine, "Software\\Headlight\\GetRight", "InstallDir",
                        "/opt/getright");
  // Registered without a server, so the InprocServer32 read below finds nothing.
  Clsid flashGet = fake.RegisterProgId("JetCar.Netscape");
  // Creation fails even though the ProgID is registered.
  fake.FailCreation("JetCar.Netscape");
  fake.SetFileVersion("/opt/fg/flashget.exe", FileVersion{{1, 6, 5, 0}});
  // Launch answers false from now on but is still logged.
  fake.SetLaunchResult(false);

  // The fake offers the same calls directly, logged just as through Services().
  EXPECT_EQ(fake.ClsidFromProgId("Iria.IriaOLE"), std::nullopt);
  EXPECT_EQ(
      fake.ReadString(RegistryRoot::LocalMachine, "Software\\Headlight\\GetRight", "InstallDir"),
      "/opt/getright");
  EXPECT_EQ(fake.ReadString(RegistryRoot::LocalMachine, "Software\\Vantrel\\ReGet", "InstallDir"),
            std::nullopt);
  EXPECT_EQ(
      fake.ReadString(RegistryRoot::ClassesRoot, ComServerKey(flashGet, "InprocServer32"), ""),
      std::nullopt);
  EXPECT_EQ(fake.CreateObject(flashGet), nullptr);
  // A CLSID with no ProgID is logged by its text.
  EXPECT_EQ(fake.CreateObject(Clsid{}), nullptr);
  EXPECT_EQ(fake.FileVersionOf("/opt/fg/flashget.exe"), (FileVersion{{1, 6, 5, 0}}));
  EXPECT_EQ(fake.FileVersionOf("/opt/fg/other.exe"), std::nullopt);
  EXPECT_FALSE(fake.Launch("\"/opt/getright/getright.exe\" /RESUMEDLG"));

  EXPECT_EQ(
      fake.Calls(),
      (Strings{
          "CLSIDFromProgID Iria.IriaOLE",
          "RegRead HKEY_LOCAL_MACHINE\\Software\\Headlight\\GetRight InstallDir",
          "RegRead HKEY_LOCAL_MACHINE\\Software\\Vantrel\\ReGet InstallDir",
          "RegRead HKEY_CLASSES_ROOT\\" + ComServerKey(flashGet, "InprocServer32") + " (default)",
          "CreateObject JetCar.Netscape",
          "CreateObject " + ClsidText(Clsid{}),
          "FileVersion /opt/fg/flashget.exe",
          "FileVersion /opt/fg/other.exe",
          "Launch \"/opt/getright/getright.exe\" /RESUMEDLG",
      }));
  // ClearCalls empties the log.
  fake.ClearCalls();
  EXPECT_TRUE(fake.Calls().empty());
}

TEST(Random, SeededSequenceIsTheRuntimes) {
  // Seed 1 pins the first five values exactly, and seeding 1 again repeats them.
  SeedRandom(1);
  std::vector<int> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(Random());
  EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

  SeedRandom(1);
  EXPECT_EQ(Random(), 41);
  SeedRandom(12345);
  // Every value drawn lies between 0 and kRandomMax.
  for (int i = 0; i < 100000; ++i) {
    int r = Random();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, kRandomMax);
  }
}

// Seeds taken a moment apart (well within one second) draw different sequences.
TEST(Random, TimeSeedsWithinOneSecondDiffer) {
  // Each draw reseeds from the time, then takes four values.
  auto draw = [] {
    SeedRandomFromTime();
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(Random());
    return drawn;
  };
  const std::vector<int> first = draw();
  // Only 2 ms separate the two seeds, so the seed must change at a finer step than whole seconds.
  timespec pause{0, 2000000};  // 2 ms
  nanosleep(&pause, nullptr);
  EXPECT_NE(draw(), first);
}

}  // namespace
}  // namespace tnl
