// What every adapter is, how it finds its manager and how it tells that the manager runs.
#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "adapters/dwn_flashget.h"
#include "adapters/adapter_registry.h"

namespace tnl::test {
namespace {

// Each manager id makes an adapter whose list name is "tarnel" plus its extension, so kDwnIria
// gives "tarnel.iri". Making one does not count as detection, so installed is 0 and there is no
// icon. The list, FlashGet, Net Transport and aria2 adapters share the plain-text filter.
TEST(Adapters, ConstantsOfEveryManager) {
  FakeSystem fake;
  const std::string txtFilter =
      "リストファイル(*.txt;*.lst)|*.txt;*.lst|すべてのファイル(*.*)|*.*||";
  struct Case {
    int id;
    const char* listExt;
    std::string fileFilter;
  } cases[] = {
      {kDwnList, ".txt", txtFilter},
      {kDwnIria, ".iri", "Iriaファイル(*.iri)|*.iri|すべてのファイル(*.*)|*.*||"},
      {kDwnIrvine, ".irv", "Irvineリスト(*.irv)|*.irv|すべてのファイル(*.*)|*.*||"},
      {kDwnSakura, ".SaList",
       "DCさくらリストファイル(*.SaList)|*.SaList|すべてのファイル(*.*)|*.*||"},
      {kDwnFlashGet, ".txt", txtFilter},
      {kDwnReGet, ".wrg", "wrgファイル(*.wrg)|*.wrg|すべてのファイル(*.*)|*.*||"},
      {kDwnGetRight, ".grx", "grxファイル(*.grx)|*.grx|すべてのファイル(*.*)|*.*||"},
      {kDwnNetTrans, ".txt", txtFilter},
      {kDwnAria2, ".txt", txtFilter},
  };
  for (const auto& c : cases) {
    auto adapter = MakeAdapter(c.id, fake.Services());
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetId(), c.id);
    EXPECT_EQ(adapter->listExt, c.listExt);
    EXPECT_EQ(adapter->listFileName, std::string("tarnel") + c.listExt);
    EXPECT_EQ(adapter->fileFilter, c.fileFilter);
    EXPECT_EQ(adapter->installed, 0);
    EXPECT_FALSE(adapter->smallIcon.has_value());
  }
  // Ids outside the known set give null instead of an adapter, and neither making adapters nor
  // reading their constants makes any system call.
  EXPECT_EQ(MakeAdapter(-1, fake.Services()), nullptr);
  EXPECT_EQ(MakeAdapter(99, fake.Services()), nullptr);
  EXPECT_TRUE(fake.Calls().empty());
}

// Each case lists the exact calls one Detect makes for an installed manager. Managers with a COM
// server resolve the ProgID and read that CLSID's server key. ReGet and GetRight read an install
// folder from the registry instead. FlashGet also reads the file version.
TEST(Adapters, DetectFindsEachInstalledManagerOnce) {
  struct Case {
    int id;
    const char* name;
    const char* exePath;
    Strings calls;  // "KEY(progId)" stands for the registry read of that ProgID's server key
  } cases[] = {
      {kDwnIria,
       "Iria",
       kIriaExe,
       {"CLSIDFromProgID Iria.IriaOLE", "KEY(Iria.IriaOLE)LocalServer32",
        "ExtractIcons /opt/iria/Iria.exe 0"}},
      {kDwnIrvine,
       "Irvine",
       kIrvineExe,
       {"CLSIDFromProgID Irvine.Api", "KEY(Irvine.Api)LocalServer32",
        "ExtractIcons /opt/irvine/irvine.exe 0"}},
      {kDwnSakura,
       "DCさくら",
       kSakuraExe,
       {"CLSIDFromProgID Sakura.LovelyAPI", "KEY(Sakura.LovelyAPI)InprocServer32",
        "ExtractIcons /opt/sakura/Sakura.exe 0"}},
      {kDwnFlashGet,
       "FlashGet",
       kFlashGetExe,
       {"CLSIDFromProgID JetCar.Netscape", "KEY(JetCar.Netscape)InprocServer32",
        "ExtractIcons /opt/flashget/flashget.exe 0", "FileVersion /opt/flashget/flashget.exe"}},
      {kDwnNetTrans,
       "Net Transport",
       kNetTransExe,
       {"CLSIDFromProgID NTIEHelper.NTIEAddUrl.1", "KEY(NTIEHelper.NTIEAddUrl.1)InprocServer32",
        "ExtractIcons /opt/nt/NetTransport.exe 0"}},
      // ReGet's icon is at index 2 of newer builds; older ones have it at 0.
      {kDwnReGet,
       "ReGet",
       kReGetExe,
       {"RegRead HKEY_LOCAL_MACHINE\\Software\\Vantrel\\ReGet InstallDir",
        "ExtractIcons /opt/reget/Reget.exe 2"}},
      {kDwnGetRight,
       "GetRight",
       kGetRightExe,
       {"RegRead HKEY_LOCAL_MACHINE\\Software\\Headlight\\GetRight InstallDir",
        "ExtractIcons /opt/getright/getright.exe 0"}},
  };
  // A fresh FakeSystem per case keeps one manager's registrations and recorded calls out of the
  // next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSystem fake;
    Install(fake, c.id);
    auto adapter = MakeAdapter(c.id, fake.Services());
    EXPECT_TRUE(adapter->Detect());
    Strings expected;
    for (const std::string& call : c.calls) {
      // The text inside "KEY(" and ")" is the ProgID and the rest is the server subkey. For
      // example, "KEY(Iria.IriaOLE)LocalServer32" becomes a read of the (default) value under that
      // CLSID's LocalServer32 key, using the CLSID the fake gives "Iria.IriaOLE".
      if (call.starts_with("KEY(")) {
        size_t close = call.find(')');
        Clsid clsid = fake.RegisterProgId(call.substr(4, close - 4));
        expected.push_back("RegRead HKEY_CLASSES_ROOT\\" +
                           ComServerKey(clsid, call.substr(close + 1)) + " (default)");
      } else {
        expected.push_back(call);
      }
    }
    EXPECT_EQ(fake.Calls(), expected);
    EXPECT_EQ(adapter->name, c.name);
    EXPECT_EQ(adapter->exePath, c.exePath);
    EXPECT_EQ(adapter->installed, 1);
    // The large icon is the 32-pixel one, and both icons come from the manager's own executable.
    EXPECT_EQ(adapter->largeIcon->size, 32);
    EXPECT_EQ(adapter->smallIcon->file, c.exePath);
    // The second Detect is answered from the first result and touches the system no more.
    fake.ClearCalls();
    EXPECT_TRUE(adapter->Detect());
    EXPECT_TRUE(fake.Calls().empty());
  }
}

// A ReGet build with an icon only at index 0 falls back to that index. The second half covers a
// missing Net Transport ProgID: Detect tries "NTIEHelper.NTIEAddUrl.1", then the unversioned name.
// It then takes NetTransport.exe from the folder of the registered DLL.
TEST(Adapters, FallbacksOfReGetIconsAndNetTransportProgIds) {
  FakeSystem fake;
  fake.SetRegistryValue(RegistryRoot::LocalMachine, "Software\\Vantrel\\ReGet", "InstallDir",
                        "/opt/reget");
  fake.AddIcons(kReGetExe, 0);
  auto reget = MakeAdapter(kDwnReGet, fake.Services());
  EXPECT_TRUE(reget->Detect());
  EXPECT_EQ(fake.Calls().back(), "ExtractIcons /opt/reget/Reget.exe 0");
  EXPECT_EQ(reget->largeIcon->index, 0);

  fake.RegisterComServer("NTIEHelper.NTIEAddUrl", "InprocServer32", "/opt/nt2/h.dll");
  fake.AddIcons("/opt/nt2/NetTransport.exe", 0);
  fake.ClearCalls();
  auto netTrans = MakeAdapter(kDwnNetTrans, fake.Services());
  EXPECT_TRUE(netTrans->Detect());
  EXPECT_EQ(fake.Calls()[0], "CLSIDFromProgID NTIEHelper.NTIEAddUrl.1");
  EXPECT_EQ(fake.Calls()[1], "CLSIDFromProgID NTIEHelper.NTIEAddUrl");
  EXPECT_EQ(netTrans->exePath, "/opt/nt2/NetTransport.exe");
  EXPECT_EQ(netTrans->clsid, fake.RegisterProgId("NTIEHelper.NTIEAddUrl"));
}

// A failed detection is cached too. Installing the manager afterwards changes nothing, and the
// adapter keeps no name or icon.
TEST(Adapters, AFailedDetectionIsNotRepeated) {
  for (int id = kDwnIria; id <= kDwnAria2; ++id) {
    FakeSystem fake;
    auto adapter = MakeAdapter(id, fake.Services());
    EXPECT_FALSE(adapter->Detect()) << id;
    EXPECT_FALSE(fake.Calls().empty());
    Install(fake, id);  // installed meanwhile: still not looked at again
    fake.ClearCalls();
    EXPECT_FALSE(adapter->Detect()) << id;
    EXPECT_TRUE(fake.Calls().empty());
    EXPECT_EQ(adapter->name, "");
    EXPECT_FALSE(adapter->largeIcon.has_value());
  }
}

// A registered COM server is not enough on its own: without icons in the executable, Detect
// answers false.
TEST(Adapters, ARegisteredServerWithoutIconsIsNotInstalled) {
  FakeSystem fake;
  fake.RegisterComServer("Iria.IriaOLE", "LocalServer32", kIriaExe);
  auto iria = MakeAdapter(kDwnIria, fake.Services());
  EXPECT_FALSE(iria->Detect());
  EXPECT_EQ(iria->installed, 0);
}

TEST(Adapters, FlashGetVersionFromTheFileVersionRecord) {
  struct Case {
    std::optional<FileVersion> record;
    std::uint32_t version;
  } cases[] = {{FileVersion{{1, 6, 5, 0}}, 1650},
               {FileVersion{{0, 8, 7, 0}}, 870},
               {FileVersion{{1, 5, 0, 3}}, 1503},
               {std::nullopt, 0}};
  for (const auto& c : cases) {
    FakeSystem fake;
    Install(fake, kDwnFlashGet);
    if (c.record) fake.SetFileVersion(kFlashGetExe, *c.record);
    CDwnFlashGet flashGet(fake.Services());
    EXPECT_TRUE(flashGet.Detect());
    EXPECT_EQ(flashGet.version, c.version);
  }
}

// Iria needs class TApplication and a title starting "Iria - [". Irvine needs TfrmMain and a title
// such as "Irvine 1.3.0", where the bare "Irvine" fails. ReGet and GetRight need their exact
// titles, with any class.
TEST(Adapters, IsRunningLooksForEachManagersWindow) {
  struct Case {
    int id;
    const char* className;
    const char* title;
    bool running;
  } cases[] = {
      {kDwnIria, "TApplication", "Iria - [Downloads]", true},
      {kDwnIria, "TApplication", "Iria - [", true},
      {kDwnIria, "TApplication", "Iria", false},
      {kDwnIria, "TForm", "Iria - [Downloads]", false},
      {kDwnIrvine, "TfrmMain", "Irvine 1.3.0", true},
      {kDwnIrvine, "TfrmMain", "Irvine", false},
      {kDwnIrvine, "TApplication", "Irvine 1.3.0", false},
      {kDwnReGet, "AnyClass", "ReGet", true},
      {kDwnReGet, "AnyClass", "ReGet Junior", false},
      {kDwnGetRight, "X", "GetRight Download Status", true},
      {kDwnGetRight, "X", "GetRight", false},
      // The others cannot tell.
      {kDwnList, "X", "anything", false},
      {kDwnSakura, "X", "DCさくら", false},
      {kDwnFlashGet, "X", "FlashGet", false},
      {kDwnNetTrans, "X", "Net Transport", false},
      {kDwnAria2, "X", "aria2", false},  // asks its server, which does not answer here
  };
  for (const auto& c : cases) {
    FakeSystem fake;
    // A non-matching window comes first, so the adapter must look past it instead of taking the
    // first window.
    fake.AddWindow("Other", "Something else");
    fake.AddWindow(c.className, c.title);
    auto adapter = MakeAdapter(c.id, fake.Services());
    EXPECT_EQ(adapter->IsRunning(), c.running) << c.id << " " << c.className << " " << c.title;
  }
}

}  // namespace
}  // namespace tnl::test
