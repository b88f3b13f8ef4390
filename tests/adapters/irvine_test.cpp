#include "adapters/dwn_irvine.h"

#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "adapters/item_attributes.h"
#include "platform/random.h"

namespace tnl::test {
namespace {

class Irvine : public ManagerTest<CDwnIrvine> {
 protected:
  // A list line: the columns joined by tabs, then the trailing empty column and CR LF.
  static std::string Line(std::initializer_list<const char*> columns) {
    std::string line;
    for (const char* c : columns) line += std::string(c) + "\t";
    return line + "\r\n";
  }
};

TEST(IrvineTables, VersionNumberAndPriorityTexts) {
  struct Case {
    const char* text;
    std::uint32_t number;
  } versions[] = {{"1.1", 1001},   {"2.15", 2015},
                  {"0.2", 2},      {"3", 3000},
                  {"x.5", 5},      {"1.2.3", 1002},
                  {"", 0},         {"1.x", 1000},
                  {"1a.7b", 1007}, {"99999999999.1", 0xFFFFFFFF}};
  for (const auto& c : versions) EXPECT_EQ(IrvineVersionNumber(c.text), c.number) << c.text;
  const char* priorities[] = {nullptr, "0", "100", "90", "80", "70", "60", "50", "40", "30", "20"};
  for (int i = 0; i <= 10; ++i) {
    EXPECT_STREQ(IrvinePriorityText(i), priorities[i]) << i;
  }
  EXPECT_EQ(IrvinePriorityText(11), nullptr);
  EXPECT_EQ(IrvinePriorityText(-1), nullptr);
}

TEST_F(Irvine, ListFileBytes) {
  CDatDLSetting noReferer = DefaultSetting();
  noReferer.referDefault = 0;
  noReferer.referIndex = 0;
  CDatDLSetting structure = WithProfileLogin(DefaultSetting());
  structure.saveMethod = 5;
  structure.referDefault = 0;
  structure.referIndex = 3;
  structure.basicDefault = 0;
  struct Case {
    const char* what;
    CDatDLSetting setting;
    std::uint32_t apiVersion;
    TnlStringArray items;
    std::string text;
  } cases[] = {
      {"method 0, referer mode 0, no login", noReferer, 0, List({"http://server1/a.jpg"}),
       Line({"http://server1/a.jpg", "", "", "", "", "", "0", "0", "", "", "2004/12/05 21:07:09",
             "0", "", "Tarnel version 1.2.3"})},
      {"structure, directory referer, login from the URL and from the profile", structure, 0,
       List({"http://u:p@server1/pics/a.jpg", "ftp://server2/b.lzh"}),
       Line({"http://server1/pics/a.jpg", "/dl/server1/pics/", "", "http://server1/pics/index.html",
             "", "", "0", "1", "u", "p", "2004/12/05 21:07:09", "0", "", "Tarnel version 1.2.3"}) +
           Line({"ftp://server2/b.lzh", "/dl/server2/", "", "ftp://server2/index.html", "", "", "0",
                 "1", "pu", "pp", "2004/12/05 21:07:09", "0", "", "Tarnel version 1.2.3"})},
      {"a save skips rtsp and mms", DefaultSetting(), 0,
       List({"rtsp://s/v", "mms://s/w", "http://s/x"}),
       Line({"http://s/x", "", "", "", "", "", "0", "0", "", "", "2004/12/05 21:07:09", "0", "",
             "Tarnel version 1.2.3"})},
      {"interface version 1001 keeps mms", DefaultSetting(), 1001,
       List({"rtsp://s/v", "mms://s/w"}),
       Line({"mms://s/w", "", "", "", "", "", "0", "0", "", "", "2004/12/05 21:07:09", "0", "",
             "Tarnel version 1.2.3"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    adapter.setting = c.setting;
    adapter.apiVersion = c.apiVersion;
    EXPECT_EQ(Written(adapter, c.items), Cp932(c.text));
  }
}

TEST_F(Irvine, TabsAndLineEndsInValuesCannotShiftColumns) {
  adapter.setting.basicDefault = 0;
  adapter.setting.useLogin = 1;
  adapter.setting.loginUser = "a\tb";
  adapter.setting.loginPass = "c\r\nd";
  EXPECT_EQ(Written(adapter, List({"http://s/x"})),
            Line({"http://s/x", "", "", "", "", "", "0", "1", "a b", "c  d", "2004/12/05 21:07:09",
                  "0", "", "Tarnel version 1.2.3"}));
}

class IrvineSend : public Irvine {
 protected:
  IrvineSend() {
    Install(fake, kDwnIrvine);
    fake.AddWindow("TfrmMain", "Irvine 1.3");
    adapter.Detect();
    fake.ClearCalls();
  }
  std::string Option(const char* section, const char* key, const std::string& value) {
    return std::string("Invoke Irvine.Api 32 method \"") + section + "\", \"" + key + "\", \"" +
           value + "\"";
  }
  Strings Send(const std::string& version, const TnlStringArray& items) {
    fake.SetAnswer("Irvine.Api", 1, Variant(version));
    fake.ClearCalls();
    EXPECT_TRUE(adapter.RegisterList(items));
    return fake.Calls();
  }
};

TEST_F(IrvineSend, DefaultProfileSelectsItsQueueAndSendsNoOption) {
  const std::string file = TempPath(adapter);
  EXPECT_EQ(Send("1.1", List({"http://s/a", "mms://s/m", "rtsp://s/r"})),
            (Strings{"EnumWindows", "CreateObject Irvine.Api", "Invoke Irvine.Api 1 get",
                     "Invoke Irvine.Api 7 method \"/Default\", true",
                     "Invoke Irvine.Api 13 method \"" + file + "\"", "DeleteFile " + file,
                     "Release Irvine.Api"}));
  // A send to version 1001 keeps "mms://"; the next save does not.
  const std::string seen = *fake.SeenFile(file);
  EXPECT_NE(seen.find("mms://s/m"), std::string::npos);
  EXPECT_EQ(seen.find("rtsp://"), std::string::npos);
  EXPECT_EQ(adapter.apiVersion, 0u);
  EXPECT_EQ(Written(adapter, List({"mms://s/m"})), "");
  EXPECT_FALSE(dir.Exists(adapter.listFileName));
}

TEST_F(IrvineSend, NamedProfileSendsItsOptionsInOrder) {
  const std::string file = TempPath(adapter);
  adapter.setting = FullSetting();
  EXPECT_EQ(Send("2.0", List({"http://s/a"})),
            (Strings{"EnumWindows",
                     "CreateObject Irvine.Api",
                     "Invoke Irvine.Api 1 get",
                     "Invoke Irvine.Api 7 method \"/Pics\", true",
                     Option("queue", "priority", "90"),
                     Option("download", "autostart", "1"),
                     Option("queue", "movetrash", "0"),
                     Option("http", "randomagent", "0"),
                     Option("http", "agent", "Agent/1.0"),
                     Option("httpproxy", "usehttpproxy", "1"),
                     Option("httpproxy", "randomhttpproxy", "0"),
                     Option("httpproxy", "httpproxy", "hp1:3128"),
                     Option("httpproxy", "httpproxyuserid", "hu1"),
                     Option("httpproxy", "httpproxyuserpassword", "hw1"),
                     Option("httpproxy", "nocache", "1"),
                     Option("ftpproxy", "useftpproxy", "1"),
                     Option("ftpproxy", "randomftpproxy", "0"),
                     Option("ftpproxy", "ftpproxy", "fp0:21"),
                     Option("ftpproxy", "ftpproxyuserid", "fu0"),
                     Option("ftpproxy", "ftpproxyuserpassword", "fw0"),
                     "Invoke Irvine.Api 13 method \"" + file + "\"",
                     "DeleteFile " + file,
                     "Release Irvine.Api"}));
}

TEST_F(IrvineSend, OptionVariants) {
  const std::string file = TempPath(adapter);
  const Strings noProxies = {
      Option("httpproxy", "usehttpproxy", "0"), Option("httpproxy", "randomhttpproxy", "0"),
      Option("ftpproxy", "useftpproxy", "0"), Option("ftpproxy", "randomftpproxy", "0")};
  auto options = [&](const Strings& calls) {
    return Strings(calls.begin() + 4, calls.end() - 3);  // between method 7 and method 13
  };

  // Manager defaults, no proxies in use: only the proxy switches, off.
  CDatDLSetting s = DefaultSetting();
  s.name = "Music";
  adapter.setting = s;
  EXPECT_EQ(options(Send("1.1", List({"http://s/a"}))), noProxies);

  // Priority 0 sends none; a random user agent and proxies drawn once for the whole send; a
  // proxy that cannot be chosen is sent as no proxy.
  s.basicDefault = 0;
  s.autoStart = 0;
  s.agentDefault = 0;
  s.randomUserAgent = 1;
  s.useHttpProxy = 1;
  s.randomHttpProxy = 1;
  s.useFtpProxy = 1;
  s.ftpProxyID = 7;
  adapter.setting = s;
  SeedRandom(99);
  const int r1 = Random(), r2 = Random();
  SeedRandom(99);
  const CDatProxy& http = doc.httpProxies[r2 % 2];
  EXPECT_EQ(
      options(Send("1.1", List({"http://s/a", "http://s/b"}))),
      (Strings{Option("download", "autostart", "0"), Option("queue", "movetrash", "1"),
               Option("http", "randomagent", "0"), Option("http", "agent", doc.userAgents[r1 % 3]),
               Option("httpproxy", "usehttpproxy", "1"),
               Option("httpproxy", "randomhttpproxy", "0"),
               Option("httpproxy", "httpproxy", StripProxyScheme(http.server)),
               Option("httpproxy", "httpproxyuserid", http.user),
               Option("httpproxy", "httpproxyuserpassword", http.password),
               Option("httpproxy", "nocache", "0"), Option("ftpproxy", "useftpproxy", "0"),
               Option("ftpproxy", "randomftpproxy", "0")}));

  // Below interface version 2 neither the queue nor any option is sent.
  EXPECT_EQ(Send("0.1", List({"http://s/a"})),
            (Strings{"EnumWindows", "CreateObject Irvine.Api", "Invoke Irvine.Api 1 get",
                     "Invoke Irvine.Api 13 method \"" + file + "\"", "DeleteFile " + file,
                     "Release Irvine.Api"}));
}

TEST_F(IrvineSend, StartsIrvineWhenNotRunningAndFailsCleanly) {
  FakeSystem system;
  Install(system, kDwnIrvine);
  CDwnIrvine stopped(system.Services());
  Prepare(stopped);
  EXPECT_TRUE(stopped.RegisterList(List({"http://s/a"})));
  Strings calls = system.Calls();
  ASSERT_GE(calls.size(), 7u);
  EXPECT_EQ(Strings(calls.begin() + 3, calls.begin() + 7),
            (Strings{"EnumWindows", "Launch \"/opt/irvine/irvine.exe\" ", "Sleep 500",
                     "CreateObject Irvine.Api"}));

  // The object cannot be created: nothing is written.
  fake.FailCreation("Irvine.Api");
  EXPECT_FALSE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(), (Strings{"EnumWindows", "CreateObject Irvine.Api"}));
  EXPECT_EQ(dir.Listing(), "");
}

TEST_F(IrvineSend, AFailingCallEndsTheHandOver) {
  const std::string file = TempPath(adapter);
  fake.SetAnswer("Irvine.Api", 7, std::nullopt);
  fake.SetAnswer("Irvine.Api", 1, Variant("1.1"));
  EXPECT_FALSE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(),
            (Strings{"EnumWindows", "CreateObject Irvine.Api", "Invoke Irvine.Api 1 get",
                     "Invoke Irvine.Api 7 method \"/Default\", true", "DeleteFile " + file,
                     "Release Irvine.Api"}));
  EXPECT_EQ(dir.Listing(), "");

  fake.ClearCalls();
  fake.SetAnswer("Irvine.Api", 1, std::nullopt);
  EXPECT_FALSE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(), (Strings{"EnumWindows", "CreateObject Irvine.Api",
                                   "Invoke Irvine.Api 1 get", "Release Irvine.Api"}));
}

}  // namespace
}  // namespace tnl::test
