// The aria2 adapter: the downloads and options it derives from a list and a download setting,
// as JSON-RPC calls and as an input file, how it finds, calls and starts the server, and how it
// fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "aria2_fixture.h"

namespace tnl::test {
namespace {

// aria2.addUri parameters: the token, the URI, the options.
json AddUri(const char* uri, json options) {
  // The expected record of one download as MultiCalls yields it: methodName and params, with the
  // secret prefixed by "token:" as the first parameter, then the URI in an array, then the
  // options.
  return {{"methodName", "aria2.addUri"},
          {"params", json::array({std::string("token:") + kSecret, json::array({uri}),
                                  std::move(options)})}};
}

// Each case pairs a download setting with a list and expects one addUri call per item kept, in
// list order; the rtsp and mms items of the second case produce no call at all.
TEST_F(Aria2Test, TheCallsCarryEachItemsAttributesInListOrder) {
  CDatDLSetting paused = FullSetting();
  paused.autoStart = 0;
  paused.saveMethod = 1;
  paused.useHttpProxy = 0;
  paused.noUseCache = 0;
  paused.agentDefault = 1;
  paused.referIndex = 5;
  paused.userRefer = "http://ref/";
  // priorIndex 10 is the "do not download" choice of the case below: pause true even though
  // everything else is left at the defaults.
  CDatDLSetting noDownload = DefaultSetting();
  noDownload.priorIndex = 10;
  CDatDLSetting pasv = DefaultSetting();
  pasv.usePASV = 1;
  // Profile login on, with referer, agent, proxy and cache back to defaults and saveMethod 0, so
  // the expected calls carry only login options.
  CDatDLSetting profileLogin = WithProfileLogin(FullSetting());
  profileLogin.basicDefault = 0;
  profileLogin.useHttpProxy = 0;
  profileLogin.noUseCache = 0;
  profileLogin.referDefault = 1;
  profileLogin.agentDefault = 1;
  profileLogin.saveMethod = 0;

  struct Case {
    const char* what;
    CDatDLSetting setting;
    TnlStringArray items;
    json calls;
  } cases[] = {
      {"the manager's defaults: no option at all",
       DefaultSetting(),
       List({"http://s1/a/1.jpg", "https://s2/2.jpg"}),
       {AddUri("http://s1/a/1.jpg", json::object()), AddUri("https://s2/2.jpg", json::object())}},
      {"everything applied: folder by server, referer, agent, proxy with login, no cache",
       FullSetting(),
       List({"http://s1:8080/a/1.jpg", "rtsp://s/stream", "mms://s/stream"}),
       {AddUri("http://s1:8080/a/1.jpg",
               {{"dir", "/dl/s1:8080"},
                {"out", "1.jpg"},
                {"referer", "http://s1:8080/index.html"},
                {"user-agent", "Agent/1.0"},
                {"all-proxy", "http://hp1:3128"},
                {"all-proxy-user", "hu1"},
                {"all-proxy-passwd", "hw1"},
                {"header", "Cache-Control: no-cache"}})}},
      {"logins out of the URLs, by scheme; auto start off adds them paused",
       paused,
       List({"http://u:p@s1/1.jpg", "ftp://fu:fp@s2/pub/2.lzh", "http://only@s3/3.jpg"}),
       {AddUri("http://s1/1.jpg", {{"dir", "/dl"},
                                   {"out", "1.jpg"},
                                   {"referer", "http://ref/"},
                                   {"http-user", "u"},
                                   {"http-passwd", "p"},
                                   {"pause", "true"}}),
        AddUri("ftp://s2/pub/2.lzh", {{"dir", "/dl"},
                                      {"out", "2.lzh"},
                                      {"referer", "http://ref/"},
                                      {"ftp-user", "fu"},
                                      {"ftp-passwd", "fp"},
                                      {"ftp-pasv", "false"},
                                      {"pause", "true"}}),
        AddUri("http://only@s3/3.jpg",
               {{"dir", "/dl"}, {"out", "3.jpg"}, {"referer", "http://ref/"}, {"pause", "true"}})}},
      {"the profile's login only where the URL holds none",
       profileLogin,
       List({"http://u:p@s1/1.jpg", "http://s1/2.jpg"}),
       {AddUri("http://s1/1.jpg", {{"http-user", "u"}, {"http-passwd", "p"}}),
        AddUri("http://s1/2.jpg", {{"http-user", "pu"}, {"http-passwd", "pp"}})}},
      {"\"do not download\" adds paused even with the manager's defaults",
       noDownload,
       List({"http://s1/1.jpg"}),
       {AddUri("http://s1/1.jpg", {{"pause", "true"}})}},
      {"passive FTP", pasv, List({"ftp://s2/x.lzh"}), {AddUri("ftp://s2/x.lzh", {{"ftp-pasv", "true"}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    adapter.setting = c.setting;
    // MultiCalls accumulates across cases, so the count before RegisterList is taken and only the
    // calls after it are compared.
    const size_t before = MultiCalls().size();
    ASSERT_TRUE(adapter.RegisterList(c.items)) << adapter.LastError();
    const std::vector<json> calls = MultiCalls();
    EXPECT_EQ(json(std::vector<json>(calls.begin() + static_cast<long>(before), calls.end())),
              c.calls);
  }
}

TEST_F(Aria2Test, TheInputFileHoldsTheSameOptionsAndReadsBackToTheItemsOnly) {
  CDatDLSetting s = FullSetting();
  s.useHttpProxy = 0;
  s.noUseCache = 0;
  s.agentDefault = 1;
  adapter.setting = s;
  const TnlStringArray list =
      List({"http://u:p@s1/a/1.jpg", "rtsp://s/stream", "http://s2/b\t2.jpg"});
  const std::string text = Written(adapter, list);
  // The rtsp item is left out, the login moves from the URI into http-user and http-passwd, and a
  // tab inside the second URL becomes a space on its URI line while out= keeps it; option lines
  // are indented by two spaces.
  EXPECT_EQ(text,
            "http://s1/a/1.jpg\n"
            "  dir=/dl/s1\n"
            "  out=1.jpg\n"
            "  referer=http://s1/index.html\n"
            "  http-user=u\n"
            "  http-passwd=p\n"
            "http://s2/b 2.jpg\n"
            "  dir=/dl/s2\n"
            "  out=b\t2.jpg\n"
            "  referer=http://s2/index.html\n");
  // Masked with 0777, the mode must be 0600: read and write for the owner only.
  struct stat st {};
  ASSERT_EQ(stat((dir / "saved").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // it holds logins

  // The referers are addresses too, but no downloads.
  TnlStringArray read;
  ASSERT_TRUE(adapter.ReadList(dir / "saved", read));
  ASSERT_EQ(read.Count(), 2u);
  // The first entry is the URI line as written, with the login already taken out of it.
  EXPECT_EQ(*read.GetAt(0), "http://s1/a/1.jpg");
}

// 5000 items must not go in one request: every POST body stays within kMaxRequestBytes, more than
// one system.multicall is needed, and the calls joined in order still hold each URI once, by
// index.
TEST_F(Aria2Test, ManyItemsGoInRequestsOfBoundedSize) {
  TnlStringArray list;
  for (int i = 0; i < 5000; ++i) list.Add("http://s1/pics/" + std::to_string(i) + ".jpg");
  adapter.setting = FullSetting();
  ASSERT_TRUE(adapter.RegisterList(list)) << adapter.LastError();
  size_t multicalls = 0;
  for (const std::string& body : fake.Posts()) {
    EXPECT_LE(body.size(), Aria2Rpc::kMaxRequestBytes);
    multicalls += json::parse(body)["method"] == "system.multicall";
  }
  EXPECT_GT(multicalls, 1u);
  const std::vector<json> calls = MultiCalls();
  ASSERT_EQ(calls.size(), 5000u);
  for (size_t i = 0; i < calls.size(); ++i) {
    // params[1][0] is the URI inside the array AddUri builds: token, then [uri], then options.
    ASSERT_EQ(calls[i]["params"][1][0], "http://s1/pics/" + std::to_string(i) + ".jpg");
  }
  // server.added counts the downloads the fake server accepted, so with the order check above none
  // is lost or repeated across requests.
  EXPECT_EQ(server.added, 5000);
}

// Each case builds its own FakeSystem, server and a copy of the document with its own rpcUrl, so
// what one case changes cannot reach the next one or the fixture.
TEST_F(Aria2Test, FailuresAnswerFalseWithAReason) {
  struct Case {
    const char* what;
    std::string rpcUrl;
    std::function<void(FakeAria2Server&, FakeSystem&)> arrange;
    const char* reason;
  } cases[] = {
      {"wrong secret", "", [](FakeAria2Server& s, FakeSystem&) { s.secret = "other"; },
       "Unauthorized"},
      {"a download refused", "", [](FakeAria2Server& s, FakeSystem&) { s.refuse = "bad"; },
       "Invalid URI (1 of 2 downloads were added)"},
      {"nothing at a remote address", "http://192.0.2.1:6800/jsonrpc",
       [](FakeAria2Server& s, FakeSystem&) { s.running = false; },
       "no answer from http://192.0.2.1:6800/jsonrpc"},
      {"no JSON-RPC at the address", "",
       [](FakeAria2Server&, FakeSystem& f) {
         // Replaces the server's handler: every POST answers HTTP 404 with an HTML body, so there
         // is no JSON-RPC reply to read.
         f.SetHttpHandler([](const std::string&, const std::string&) {
           return HttpReply{true, 404, "<html>Not Found</html>", ""};
         });
       },
       "answered HTTP 404 without a JSON-RPC reply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSystem system;
    system.AddProgram("aria2c", "/usr/bin/aria2c");
    FakeAria2Server s;
    // The handler captures s by reference, so the arrange step below still changes the server that
    // answers.
    system.SetHttpHandler([&s](const std::string& url, const std::string& body) { return s(url, body); });
    c.arrange(s, system);
    DwnDocumentRecord d = doc;
    // An empty rpcUrl keeps the adapter's own address; the remote case sets one so that address
    // can appear in the reason.
    d.aria2.rpcUrl = c.rpcUrl;
    CDwnAria2 aria2(system.Services());
    aria2.SetDocument(&d);
    // Two items, the second of which the "bad" refusal hits, so a partial count such as "1 of 2"
    // can appear in the reason.
    EXPECT_FALSE(aria2.RegisterList(List({"http://s1/1.jpg", "http://s1/bad.jpg"})));
    EXPECT_NE(aria2.LastError().find(c.reason), std::string::npos) << aria2.LastError();
    // No failing case launches a program, the remote address included, where nothing answers.
    for (const std::string& call : system.Calls()) EXPECT_FALSE(call.starts_with("Launch")) << call;
  }
}

// The server is down at first; the handler brings it up on the first POST after a Launch call and
// records the configuration file at that moment, showing it held the secret while the server
// started.
TEST_F(Aria2Test, ALocalServerThatDoesNotAnswerIsStartedWithItsSecretInAPrivateFile) {
  server.running = false;
  std::string confSeen;
  fake.SetHttpHandler([this, &confSeen](const std::string& url, const std::string& body) {
    // The server comes up once started, having read its configuration.
    for (const std::string& call : fake.Calls()) {
      if (call.starts_with("Launch") && !server.running) {
        server.running = true;
        confSeen = dir.Read("aria2-rpc.conf");
      }
    }
    return server(url, body);
  });
  ASSERT_TRUE(adapter.RegisterList(List({"http://s1/1.jpg"}))) << adapter.LastError();
  const std::string conf = dir / "aria2-rpc.conf";
  // Expected order: a POST without answer, aria2c launched with RPC on localhost port 6800 and the
  // configuration path, one 100 ms sleep, a POST that is answered, the file deleted, then one more
  // POST.
  const Strings expected = {
      "Post http://127.0.0.1:6800/jsonrpc",
      "Launch \"/usr/bin/aria2c\" --enable-rpc --rpc-listen-all=false --rpc-listen-port=6800 "
      "--daemon=false --conf-path=\"" + conf + "\"",
      "Sleep 100",
      "Post http://127.0.0.1:6800/jsonrpc",
      "DeleteFile " + conf,
      "Post http://127.0.0.1:6800/jsonrpc",
  };
  Strings calls = fake.Calls();
  // FindProgram lookups are left out of the comparison, whatever their number and place.
  std::erase_if(calls, [](const std::string& c) { return c.starts_with("FindProgram"); });
  EXPECT_EQ(calls, expected);
  // At launch the file held only the rpc-secret line, though it is deleted by the end.
  EXPECT_EQ(confSeen, std::string("rpc-secret=") + kSecret + "\n");
  EXPECT_EQ(MultiCalls().size(), 1u);
}

// With a server that never comes up, the sleeps add up exactly to kStartWaitMs, the error says
// nothing answers, and the configuration file is gone afterwards.
TEST_F(Aria2Test, AServerThatNeverAnswersIsWaitedForFiveSeconds) {
  server.running = false;
  EXPECT_FALSE(adapter.RegisterList(List({"http://s1/1.jpg"})));
  int slept = 0;
  for (const std::string& call : fake.Calls()) {
    // substr(6) skips "Sleep " to read the milliseconds: "Sleep 100" adds 100.
    if (call.starts_with("Sleep ")) slept += std::stoi(call.substr(6));
  }
  EXPECT_EQ(slept, CDwnAria2::kStartWaitMs);
  EXPECT_NE(adapter.LastError().find("nothing answers"), std::string::npos) << adapter.LastError();
  EXPECT_FALSE(std::filesystem::exists(dir / "aria2-rpc.conf"));
}

// A server that answers means nothing is launched; once it is down and the launch itself fails,
// StartManager answers false, names the program in the error, and the last call removes the
// configuration file.
TEST_F(Aria2Test, StartingTheManagerStartsTheServerOnlyWhenItDoesNotAnswer) {
  EXPECT_TRUE(adapter.StartManager());
  for (const std::string& call : fake.Calls()) EXPECT_FALSE(call.starts_with("Launch")) << call;
  server.running = false;
  fake.SetLaunchResult(false);
  EXPECT_FALSE(adapter.StartManager());
  EXPECT_NE(adapter.LastError().find("cannot start /usr/bin/aria2c"), std::string::npos)
      << adapter.LastError();
  EXPECT_TRUE(fake.Calls().back().starts_with("DeleteFile")) << fake.Calls().back();
}

// aria2 is offered when the program is found or an RPC address is configured; exePath comes only
// from a found program, so a configured address alone leaves it empty, and name stays empty when
// nothing is offered.
TEST_F(Aria2Test, DetectionByProgramOrConfiguredAddress) {
  struct Case {
    bool program;
    std::string rpcUrl;
    bool offered;
  } cases[] = {
      {true, "", true},
      {false, "http://nas:6800/jsonrpc", true},
      {false, "", false},
  };
  for (const Case& c : cases) {
    FakeSystem system;
    if (c.program) system.AddProgram("aria2c", "/usr/bin/aria2c");
    DwnDocumentRecord d;
    d.aria2.rpcUrl = c.rpcUrl;
    CDwnAria2 aria2(system.Services());
    aria2.SetDocument(&d);
    EXPECT_EQ(aria2.Detect(), c.offered) << c.rpcUrl;
    EXPECT_EQ(aria2.name, c.offered ? "aria2" : "");
    EXPECT_EQ(aria2.exePath, c.program ? "/usr/bin/aria2c" : "");
  }
}

TEST(Aria2Address, LocalAddressesAndPorts) {
  struct Case {
    const char* url;
    bool local;
    std::optional<int> port;
  } cases[] = {
      {"http://127.0.0.1:6800/jsonrpc", true, 6800},
      {"http://localhost/jsonrpc", true, 80},
      {"HTTP://[::1]:7000/jsonrpc", true, 7000},
      {"https://nas.example:6801/jsonrpc", false, 6801},
      {"http://127.0.0.1.evil.example:6800/jsonrpc", false, 6800},
      {"http://u:p@localhost:6800/jsonrpc", true, 6800},
      {"http://localhost:99999/jsonrpc", true, std::nullopt},
      {"ws://localhost:6800/jsonrpc", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLocalRpcUrl(c.url), c.local) << c.url;
    EXPECT_EQ(RpcUrlPort(c.url), c.port) << c.url;
  }
}

}  // namespace
}  // namespace tnl::test
