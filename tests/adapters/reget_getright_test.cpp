// The two managers that take their list on the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "adapter_fixture.h"
#include "adapters/dwn_getright.h"
#include "adapters/dwn_reget.h"
#include "adapters/adapter_registry.h"

namespace tnl::test {
namespace {

using ReGet = ManagerTest<CDwnReGet>;

TEST_F(ReGet, ListFileBytes) {
  CDatDLSetting full = WithProfileLogin(FullSetting());
  full.referIndex = 4;
  CDatDLSetting basicLogin = WithProfileLogin(DefaultSetting());
  basicLogin.saveMethod = 3;
  doc.extensionFolders.Add(CDatExtension{});
  doc.extensionFolders[0].extensions = "jpg";
  doc.extensionFolders[0].folder = "/pics";
  ExpectFiles({
      {"manager defaults: Advanced=0 and both proxy switches off", basicLogin,
       List({"http://s/a.jpg", "rtsp://s/v", "http://u:p@s/b.zip"}),
       CrLf({"; Created by Tarnel version 1.2.3", "Info=", "StoreIn=/pics/", "Advanced=0",
             "UseHttpProxy=0", "UseFtpProxy=0", "Url=http://s/a.jpg", "", "Info=", "StoreIn=/dl/",
             "Login=1", "UserName=u", "Password=p", "Advanced=0", "UseHttpProxy=0", "UseFtpProxy=0",
             "Url=http://s/b.zip", ""})},
      {"everything applied; proxy addresses as stored; profile login as Password=", full,
       List({"http://server1/a.jpg"}),
       CrLf({"; Created by Tarnel version 1.2.3",
             "Info=",
             "StoreIn=/dl/server1/",
             "Advanced=1",
             "Login=1",
             "UserName=pu",
             "Password=pp",
             "AutoStart=1",
             "AutoStartPaused=1",
             "DeleteAfterDownload=0",
             "RefererStr=http://server1/a.jpg",
             "UserAgent=6",
             "UserAgentStr=Agent/1.0",
             "UseHttpProxy=1",
             "HttpProxyAddress=http://hp1:3128",
             "HttpUserName=hu1",
             "HttpPassWord=hw1",
             "ForceReload=1",
             "UseFtpProxy=1",
             "FtpProxyAddress=ftp://fp0:21",
             "FtpUserName=fu0",
             "FtpPassWord=fw0",
             "FtpProxyType=1",
             "Url=http://server1/a.jpg",
             ""})},
      {"only streaming items: the first line alone", DefaultSetting(),
       List({"rtsp://a/b", "mms://c/d"}), CrLf({"; Created by Tarnel version 1.2.3"})},
  });
}

TEST_F(ReGet, RegisterListStartsReGetAndHandsTheFileOverOnItsCommandLine) {
  Install(fake, kDwnReGet);
  const std::string file = TempPath(adapter);
  const std::string add = "Launch \"/opt/reget/Reget.exe\" -Add \"" + file + "\"";
  EXPECT_TRUE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(),
            (Strings{"RegRead HKEY_LOCAL_MACHINE\\Software\\Vantrel\\ReGet InstallDir",
                     "ExtractIcons /opt/reget/Reget.exe 2", "EnumWindows",
                     "Launch \"/opt/reget/Reget.exe\" ", "Sleep 500", add, "Sleep 1000",
                     "DeleteFile " + file}));
  EXPECT_EQ(fake.SeenFile(file), adapter.FormatList(List({"http://s/a"})));
  EXPECT_FALSE(dir.Exists(adapter.listFileName));

  // Running already: only the start that hands the list over. If that start fails the list was
  // not handed over.
  fake.AddWindow("Main", "ReGet");
  fake.SetLaunchResult(false);
  fake.ClearCalls();
  EXPECT_FALSE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(), (Strings{"EnumWindows", add, "Sleep 1000", "DeleteFile " + file}));
  EXPECT_EQ(dir.Listing(), "");
}

using GetRight = ManagerTest<CDwnGetRight>;

TEST_F(GetRight, ListFileBytes) {
  CDatDLSetting byServer = DefaultSetting();
  byServer.saveMethod = 4;
  CDatDLSetting profileLogin = WithProfileLogin(byServer);
  profileLogin.basicDefault = 0;
  profileLogin.saveMethod = 1;
  ExpectFiles({
      {"the worked example", byServer, List({"http://server1/pics/a001.jpg"}),
       CrLf({"URL: http://server1/pics/a001.jpg", "File: /dl/server1/a001.jpg", ""})},
      {"no save method: no File line; streaming skipped; login from the URL", DefaultSetting(),
       List({"rtsp://s/v", "mms://s/w", "http://u:p@s/a.jpg"}),
       CrLf({"URL: http://s/a.jpg", "User: u", "PassPlain: p", ""})},
      {"the profile's login replaces the URL's; a URL ending in '/'", profileLogin,
       List({"http://u:p@s/a.jpg", "http://s/dir/"}),
       CrLf({"URL: http://s/a.jpg", "File: /dl/a.jpg", "User: pu", "PassPlain: pp", "",
             "URL: http://s/dir/", "File: /dl/", "User: pu", "PassPlain: pp", ""})},
  });
}

TEST_F(GetRight, RegisterListStartsGetRightTwiceThePathUnquoted) {
  Install(fake, kDwnGetRight);
  const std::string file = TempPath(adapter);
  EXPECT_TRUE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(),
            (Strings{"RegRead HKEY_LOCAL_MACHINE\\Software\\Headlight\\GetRight InstallDir",
                     "ExtractIcons /opt/getright/getright.exe 0",
                     "Launch \"/opt/getright/getright.exe\" /RESUMEDLG", "Sleep 300",
                     "Launch \"/opt/getright/getright.exe\" " + file, "Sleep 300",
                     "DeleteFile " + file}));
  EXPECT_EQ(fake.SeenFile(file), Cp932(CrLf({"URL: http://s/a", ""})));

  // A folder with blanks still goes bare.
  doc.appFolder = dir / "with blank";
  std::filesystem::create_directory(doc.appFolder);
  fake.ClearCalls();
  EXPECT_TRUE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls()[2],
            "Launch \"/opt/getright/getright.exe\" " + doc.appFolder + "/tarnel.grx");
}

TEST(CommandLineManagers, NotInstalledOrEmptyListOrUnwritableFolderAnswersFalse) {
  for (int id : {kDwnReGet, kDwnGetRight}) {
    TempDir dir;
    DwnDocumentRecord doc;
    doc.appFolder = dir.Path();
    FakeSystem fake;
    auto adapter = MakeAdapter(id, fake.Services());
    adapter->SetDocument(&doc);
    EXPECT_FALSE(adapter->RegisterList(List({"http://s/a"})));  // not installed
    EXPECT_EQ(fake.Calls().size(), 1u);

    FakeSystem installed;
    Install(installed, id);
    installed.AddWindow("X", id == kDwnReGet ? "ReGet" : "GetRight Download Status");
    adapter = MakeAdapter(id, installed.Services());
    adapter->SetDocument(&doc);
    EXPECT_FALSE(adapter->RegisterList(TnlStringArray()));
    EXPECT_TRUE(installed.Calls().empty());
    // The list file cannot be written: nothing is handed over.
    doc.appFolder = dir / "missing";
    EXPECT_FALSE(adapter->RegisterList(List({"http://s/a"})));
    for (const std::string& call : installed.Calls()) {
      EXPECT_EQ(call.find("tarnel."), std::string::npos) << call;
    }
  }
}

}  // namespace
}  // namespace tnl::test
