/*
 * Tests the Iria adapter in two halves: the bytes it writes to the list file, and how it hands
 * that file to the manager. The file has one block per HTTP or FTP item, ended by an empty line,
 * with fields depending on the profile and the manager defaults. Priorities, random picks and line
 * breaks inside values are checked as well. RegisterList detects Iria if needed and launches it
 * with a 500 ms wait unless its window is found. It then passes the file to the automation
 * object's method 3 and deletes the file, on failure too.
 */
#include "adapters/dwn_iria.h"

#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "adapters/item_attributes.h"
#include "platform/random.h"

namespace tnl::test {
namespace {

using Iria = ManagerTest<CDwnIria>;

// Logins split out of the URL go into User and Password with Author=1, while a user-only login
// such as "u@" stays in the URL. The profile's own login is written as Pass=. A save folder gains
// a trailing slash.
TEST_F(Iria, ListFileBytes) {
  CDatDLSetting ownValues = DefaultSetting();
  ownValues.basicDefault = 0;
  CDatDLSetting basicWithLogin = WithProfileLogin(DefaultSetting());  // login ignored here
  basicWithLogin.saveMethod = 1;
  basicWithLogin.saveFolder = "/dl/画像";
  ExpectFiles({
      {"manager defaults; streaming items skipped; logins in the URL", DefaultSetting(),
       List({"http://server1/a.jpg", "rtsp://s/v", "mms://s/w", "http://u:p@server1/b.jpg",
             "http://u@server1/c.jpg"}),
       CrLf({"Url=http://server1/a.jpg", "ID=1", "", "Url=http://server1/b.jpg", "ID=1", "Author=1",
             "User=u", "Password=p", "", "Url=http://u@server1/c.jpg", "ID=1", ""})},
      {"a profile that applies everything, its own login included", WithProfileLogin(FullSetting()),
       List({"http://server1/pics/a.jpg"}),
       CrLf({"Url=http://server1/pics/a.jpg",
             "Folder=/dl/server1/",
             "ID=1",
             "Priority=3",
             "AutoDown=1",
             "DeleteQue=0",
             "Author=1",
             "User=pu",
             "Pass=pp",
             "HTTPReferrerType=5",
             "HTTPReferrerStr=http://server1/index.html",
             "RandomUserAgent=0",
             "HTTPAgentType=4",
             "HTTPAgentStr=Agent/1.0",
             "UseHttpProxy=1",
             "HttpProxy=hp1:3128",
             "HttpProxyUser=hu1",
             "HttpProxyPassword=hw1",
             "NoCache=1",
             "UseFtpProxy=1",
             "FtpProxy=fp0:21",
             "FtpProxyUser=fu0",
             "FtpProxyPassword=fw0",
             "FtpProxyType=1",
             ""})},
      {"a login in the URL wins over the profile's and is written as Password=",
       WithProfileLogin(ownValues), List({"http://u:p@server2/b.jpg"}),
       CrLf({"Url=http://server2/b.jpg", "ID=1", "AutoDown=1", "DeleteQue=1", "Author=1", "User=u",
             "Password=p", ""})},
      {"the profile's login is not used while the manager's defaults hold; CP932 folder",
       basicWithLogin, List({"http://server1/a.jpg"}),
       CrLf({"Url=http://server1/a.jpg", "Folder=/dl/画像/", "ID=1", ""})},
      {"only streaming items: an empty file", DefaultSetting(), List({"rtsp://a/b", "mms://c/d"}),
       ""},
  });
  // The folder is CP932 in the file.
  adapter.setting = basicWithLogin;
  // Written returns raw bytes, so the folder must appear in its CP932 form, directly followed by
  // CRLF.
  EXPECT_NE(Written(adapter, List({"http://s/a.jpg"})).find("Folder=/dl/\x89\xE6\x91\x9C/\r\n"),
            std::string::npos);
}

// Priority indexes 1 to 9 are written as their digit and index 10 as "0". Index 0, or the manager
// defaults holding, gives no Priority line.
TEST_F(Iria, PriorityLineForEveryIndex) {
  const char* expected[] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  for (int prior = 0; prior <= 10; ++prior) {
    for (int basic : {0, 1}) {
      adapter.setting = DefaultSetting();
      adapter.setting.basicDefault = basic;
      adapter.setting.priorIndex = prior;
      std::string text = Written(adapter, List({"http://s/a.jpg"}));
      size_t at = text.find("Priority=");
      if (basic || prior == 0) {
        EXPECT_EQ(at, std::string::npos) << prior;
      } else {
        // This keeps only the Priority line, cut at its CR.
        EXPECT_EQ(text.substr(at, text.find('\r', at) - at),
                  std::string("Priority=") + expected[prior]);
      }
    }
  }
}

// With everything random, each item makes three draws in a fixed order. The agent is r[3i] % 3,
// the HTTP proxy r[3i+1] % 2 and the FTP proxy r[3i+2] % 2, so the test assumes three user agents
// and two proxies of each kind in the fixture's doc.
TEST_F(Iria, RandomChoicesPerItemAndNoLineWhereNothingCanBeChosen) {
  CDatDLSetting s = FullSetting();
  s.basicDefault = 1;
  s.referDefault = 1;
  s.saveMethod = 0;
  s.randomUserAgent = 1;
  s.randomHttpProxy = 1;
  s.randomFtpProxy = 1;
  s.noUseCache = 0;
  adapter.setting = s;
  SeedRandom(1234);
  std::vector<int> r;
  for (int i = 0; i < 6; ++i) r.push_back(Random());
  // Reseeding replays the same six numbers for the draws inside Written.
  SeedRandom(1234);
  const std::string text = Written(adapter, List({"http://s/1", "http://s/2"}));
  // Each item draws its user agent, HTTP proxy and FTP proxy in that order.
  std::string expected;
  for (int item = 0; item < 2; ++item) {
    // The proxy server is written without its scheme. FtpProxyType is 1 only for a proxy with
    // userAtSite set.
    const CDatProxy& http = doc.httpProxies[r[3 * item + 1] % 2];
    const CDatProxy& ftp = doc.ftpProxies[r[3 * item + 2] % 2];
    expected += CrLf(
        {("Url=http://s/" + std::to_string(item + 1)).c_str(), "ID=1", "RandomUserAgent=0",
         "HTTPAgentType=4", ("HTTPAgentStr=" + doc.userAgents[r[3 * item] % 3]).c_str(),
         "UseHttpProxy=1", ("HttpProxy=" + StripProxyScheme(http.server)).c_str(),
         ("HttpProxyUser=" + http.user).c_str(), ("HttpProxyPassword=" + http.password).c_str(),
         "UseFtpProxy=1", ("FtpProxy=" + StripProxyScheme(ftp.server)).c_str(),
         ("FtpProxyUser=" + ftp.user).c_str(), ("FtpProxyPassword=" + ftp.password).c_str(),
         ftp.userAtSite ? "FtpProxyType=1" : "FtpProxyType=0", ""});
  }
  EXPECT_EQ(text, expected);

  // An empty user-agent list and proxy positions outside the lists: no such lines at all.
  doc.userAgents.RemoveAll();
  // HTTP proxy 2 lies past the two-entry list and FTP proxy -1 lies before it. Together with the
  // empty agent list, this drops those lines instead of failing the write.
  adapter.setting.randomHttpProxy = 0;
  adapter.setting.httpProxyID = 2;
  adapter.setting.randomFtpProxy = 0;
  adapter.setting.ftpProxyID = -1;
  EXPECT_EQ(Written(adapter, List({"http://s/1"})), CrLf({"Url=http://s/1", "ID=1", ""}));
}

// Each CR or LF in a value becomes one space, so "Agent\r\nUrl=..." stays inside its HTTPAgentStr
// line and cannot open a new item. Referer type 5 writes the user's referer string.
TEST_F(Iria, ValuesCannotStartALineOrAnItem) {
  CDatDLSetting s = DefaultSetting();
  s.agentDefault = 0;
  s.userAgent = "Agent\r\nUrl=http://evil/";
  s.referDefault = 0;
  s.referIndex = 5;
  s.userRefer = "http://ref/\n";
  adapter.setting = s;
  EXPECT_EQ(
      Written(adapter, List({"http://s/a"})),
      CrLf({"Url=http://s/a", "ID=1", "HTTPReferrerType=5", "HTTPReferrerStr=http://ref/ ",
            "RandomUserAgent=0", "HTTPAgentType=4", "HTTPAgentStr=Agent  Url=http://evil/", ""}));
}

TEST_F(Iria, RegisterListCallOrder) {
  Install(fake, kDwnIria);
  const Clsid clsid = fake.RegisterProgId("Iria.IriaOLE");
  const std::string file = TempPath(adapter);
  const TnlStringArray items = List({"http://s/a.jpg"});
  const Strings detect = {"CLSIDFromProgID Iria.IriaOLE", RegRead(clsid, "LocalServer32"),
                          "ExtractIcons /opt/iria/Iria.exe 0"};

  // The adapter was never detected, so RegisterList first runs the detection calls. Iria's window
  // is missing, so it then launches Iria, waits, invokes method 3 with the quoted temp path and
  // deletes the file.
  EXPECT_TRUE(adapter.RegisterList(items));
  Strings expected = detect;
  expected.insert(expected.end(),
                  {"EnumWindows", "Launch \"/opt/iria/Iria.exe\" ", "Sleep 500",
                   "CreateObject Iria.IriaOLE", "Invoke Iria.IriaOLE 3 method \"" + file + "\"",
                   "Release Iria.IriaOLE", "DeleteFile " + file});
  EXPECT_EQ(fake.Calls(), expected);
  // SeenFile holds the file as the fake saw it before deletion, and nothing is left under
  // listFileName.
  EXPECT_EQ(fake.SeenFile(file), Cp932(CrLf({"Url=http://s/a.jpg", "ID=1", ""})));
  EXPECT_FALSE(dir.Exists(adapter.listFileName));

  // Running already: not started again.
  fake.ClearCalls();
  fake.AddWindow("TApplication", "Iria - [queue]");
  // Detection is cached and the window is found, so only EnumWindows and the automation calls
  // remain, with no Launch or Sleep.
  EXPECT_TRUE(adapter.RegisterList(items));
  EXPECT_EQ(fake.Calls(), (Strings{"EnumWindows", "CreateObject Iria.IriaOLE",
                                   "Invoke Iria.IriaOLE 3 method \"" + file + "\"",
                                   "Release Iria.IriaOLE", "DeleteFile " + file}));
}

TEST_F(Iria, FailuresAnswerFalseAndLeaveNoListBehind) {
  const std::string file = TempPath(adapter);
  // Not installed.
  EXPECT_FALSE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(), (Strings{"CLSIDFromProgID Iria.IriaOLE"}));

  Install(fake, kDwnIria);
  fake.AddWindow("TApplication", "Iria - [x]");
  CDwnIria installed(fake.Services());
  Prepare(installed);
  installed.Detect();
  fake.ClearCalls();
  EXPECT_FALSE(installed.RegisterList(TnlStringArray()));
  EXPECT_TRUE(fake.Calls().empty());

  // The object cannot be created, or its call fails: the list file is deleted all the same.
  fake.FailCreation("Iria.IriaOLE");
  // The file is deleted even when the object cannot be created, leaving the directory empty.
  EXPECT_FALSE(installed.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(),
            (Strings{"EnumWindows", "CreateObject Iria.IriaOLE", "DeleteFile " + file}));
  EXPECT_EQ(dir.Listing(), "");

  FakeSystem other;
  Install(other, kDwnIria);
  other.AddWindow("TApplication", "Iria - [x]");
  other.SetAnswer("Iria.IriaOLE", 3, std::nullopt);
  CDwnIria failing(other.Services());
  Prepare(failing);
  // When method 3 gives no answer, DeleteFile is still the last call.
  EXPECT_FALSE(failing.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(other.Calls().back(), "DeleteFile " + file);
  EXPECT_EQ(dir.Listing(), "");
}

}  // namespace
}  // namespace tnl::test
