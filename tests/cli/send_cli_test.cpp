// tarnel-cli send: the hand-over for real, to a web server of the test's own on 127.0.0.1, with
// aria2c (one the test starts, and one tarnel-cli starts itself) and wget as the list program;
// and the refusals, each with a message and a non-zero exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "support/background_process.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tnl::test {
namespace {

namespace fs = std::filesystem;

// kSecret is the RPC secret of the aria2c that the test starts. kAgent is the profile's user
// agent, expected back in the server's request log.
constexpr char kSecret[] = "e2e-secret";
constexpr char kAgent[] = "TarnelTest/1";

// What the test server sends for a file name (tests/support/http_test_server.py).
std::string FileBytes(const std::string& name) {
  // Each file is its name plus a newline, 2000 times, so img001.jpg is 11 × 2000 = 22000 bytes,
  // and size and content can be checked exactly.
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += name + "\n";
  return bytes;
}

std::string Json(const std::string& method, const std::string& secret) {
  // Builds a JSON-RPC 2.0 request whose only parameter is "token:" plus the secret. It serves the
  // methods used here, which need no other parameters.
  return R"({"jsonrpc":"2.0","id":"t","method":")" + method + R"(","params":["token:)" + secret +
         R"("]})";
}

class SendCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // cfg holds the configuration given to tarnel-cli. The server writes the port it listens on to
    // port and logs each request to requests.
    fs::create_directories(dir / "cfg");
    const std::string portFile = dir / "port";
    ASSERT_TRUE(web.Start({"python3", TARNEL_TEST_SERVER, portFile, dir / "requests"}));
    // The port file appears only once the server listens, so reading it earlier would give no
    // port.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(portFile); })) << "the test server did not start";
    webPort = std::stoi(dir.Read("port"));
  }

  void TearDown() override {
    web.Stop();  // ours: reaped here, not waited for below as a stranger
    // What tarnel-cli started for this test carries its folder or port on its command line.
    for (pid_t pid : ProcessesWithArgument(dir.Path())) BackgroundProcess::StopProcess(pid, false);
    // startedMarkers holds the port argument of each aria2c that tarnel-cli is expected to start,
    // since that port is the one argument the test knows in advance.
    for (const std::string& marker : startedMarkers) {
      for (pid_t pid : ProcessesWithArgument(marker)) BackgroundProcess::StopProcess(pid, false);
    }
  }

  // Both files are overwritten on each call, so every case in a loop starts from its own
  // Tarnel.ini and dlset.ini.
  void Configure(const std::string& tarnelIni) {
    dir.Write("cfg/Tarnel.ini", tarnelIni);
    // Folders by server; the URL itself as referer; a user agent of the test's own.
    dir.Write("cfg/dlset.ini", "[Srv]\nBasicDefault=1\nSaveFolder=" + dir / "dl" +
                                   "\nSaveMethod=4\nReferDefault=0\nReferIndex=4\n"
                                   "AgentDefault=0\nUserAgent=" + kAgent + "\n");
  }

  std::string Template() const {
    // Twenty addresses, img001.jpg to img020.jpg, on the test server's port.
    return "http://127.0.0.1:" + std::to_string(webPort) + "/img[001-020].jpg\n";
  }

  CliResult Send(const std::vector<std::string>& extra, const std::string& input) {
    std::vector<std::string> args = {"send", "--config-dir", dir / "cfg"};
    // --config-dir follows the command, and the test's own options come after it.
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args, input);
  }

  // Waits until the 20 files are in folder, whole, with no download left unfinished.
  void ExpectTheTwentyFiles(const std::string& folder) {
    auto complete = [&] {
      for (int i = 1; i <= 20; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "img%03d.jpg", i);
        const fs::path file = fs::path(folder) / name;
        // With an error_code, file_size reports failure as the value -1 instead of throwing, so a
        // file that is not there yet just fails the size check.
        std::error_code ec;
        if (fs::file_size(file, ec) != FileBytes(name).size() ||
            fs::exists(file.string() + ".aria2")) {
          return false;
        }
      }
      return true;
    };
    ASSERT_TRUE(WaitFor(complete)) << "the files did not all arrive in " << folder;
    for (int i = 1; i <= 20; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "img%03d.jpg", i);
      // Once all have arrived, every file's content is compared byte for byte.
      EXPECT_EQ(Slurp(fs::path(folder) / name), FileBytes(name)) << name;
    }
  }

  // The requests the test server saw: path → "referer\tuser agent" (the last one of a path).
  std::map<std::string, std::string> Requests() const {
    std::map<std::string, std::string> seen;
    std::istringstream in(dir.Read("requests"));
    std::string line;
    while (std::getline(in, line)) {
      // Each log line is path, tab, then referer and user agent. A later request for the same path
      // replaces the earlier one.
      const size_t tab = line.find('\t');
      seen[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return seen;
  }

  // Starts aria2c with its remote control on a free port; the RPC address.
  std::string StartAria2(BackgroundProcess& aria2, const std::string& secret) {
    const int port = FreeLoopbackPort();
    // The RPC server listens only on loopback, stays in the foreground so BackgroundProcess holds
    // it, and ignores any user configuration file.
    EXPECT_TRUE(aria2.Start({"aria2c", "--enable-rpc", "--rpc-listen-all=false",
                             "--rpc-listen-port=" + std::to_string(port),
                             "--rpc-secret=" + secret, "--daemon=false", "--no-conf",
                             "--dir=" + dir / "unused"}));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/jsonrpc";
    CurlHttpClient http;
    // getVersion is repeated until it returns 200, which shows the RPC server is up and accepts
    // the secret.
    EXPECT_TRUE(WaitFor([&] {
      return http.Post(url, "application/json", Json("aria2.getVersion", secret),
                       std::chrono::seconds(5)).status == 200;
    })) << "aria2c did not answer";
    return url;
  }

  TempDir dir;
  BackgroundProcess web;
  int webPort = 0;
  std::vector<std::string> startedMarkers;
};

TEST_F(SendCli, ARunningAria2DownloadsEveryItemWithRefererAndUserAgent) {
  BackgroundProcess aria2;
  const std::string url = StartAria2(aria2, kSecret);
  Configure("[Aria2]\nRpcUrl=" + url + "\nRpcSecret=" + kSecret + "\n");
  const CliResult r = Send({"--manager", "aria2", "--profile", "Srv"}, Template());
  ASSERT_EQ(r.status, 0) << r.err;
  // SaveMethod 4 in the Srv profile puts the files in a subfolder named after host and port.
  ExpectTheTwentyFiles(dir / ("dl/127.0.0.1:" + std::to_string(webPort)));
  const std::map<std::string, std::string> requests = Requests();
  for (int i = 1; i <= 20; ++i) {
    char path[16];
    std::snprintf(path, sizeof path, "/img%03d.jpg", i);
    const std::string address = "http://127.0.0.1:" + std::to_string(webPort) + path;
    ASSERT_EQ(requests.count(path), 1u) << path;
    // Every file was requested once with the address itself as referer and with kAgent as user
    // agent.
    EXPECT_EQ(requests.at(path), address + "\t" + kAgent);
  }
}

TEST_F(SendCli, ALocalAria2ThatIsNotRunningIsStartedWithTheSecretOfTarnelIni) {
  const int port = FreeLoopbackPort();
  const std::string marker = "--rpc-listen-port=" + std::to_string(port);
  // The marker is recorded before Send, so TearDown stops the started aria2c even if an assertion
  // fails.
  startedMarkers.push_back(marker);
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/jsonrpc";
  // No secret yet: one is made and kept in Tarnel.ini before the server is started with it.
  Configure("[Aria2]\nRpcUrl=" + url + "\n");
  // --save-method 1 puts the files straight into dl, with no host subfolder.
  const CliResult r = Send({"--manager", "aria2", "--profile", "Srv", "--save-method", "1"},
                           Template());
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectTheTwentyFiles(dir / "dl");
  const std::string ini = dir.Read("cfg/Tarnel.ini");
  const size_t at = ini.find("RpcSecret=");
  ASSERT_NE(at, std::string::npos) << ini;
  // "RpcSecret=" is 10 characters, and the 32 characters after it must all be lowercase hex
  // digits.
  const std::string secret = ini.substr(at + 10, 32);
  EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The server runs on with that secret, which never showed on its command line.
  ASSERT_EQ(ProcessesWithArgument(marker).size(), 1u);
  EXPECT_TRUE(ProcessesWithArgument(secret).empty());
  // Nor is the secret left in a configuration file for aria2c in the configuration folder.
  EXPECT_FALSE(fs::exists(dir / "cfg/aria2-rpc.conf"));
  CurlHttpClient http;
  // The test shuts the started aria2c down itself with the kept secret, and the 200 shows the
  // server accepts that secret.
  EXPECT_EQ(http.Post(url, "application/json", Json("aria2.forceShutdown", secret),
                      std::chrono::seconds(10)).status, 200);
}

TEST_F(SendCli, WgetAsTheListProgram) {
  // wget gets its download folder from -P and reads its addresses from the file named after -i.
  Configure("[General]\nListAppPath=" + CurlHttpClient().FindProgram("wget") +
            "\nListAppOption=-q -P \"" + dir / "wget" + "\" -i\n");
  const CliResult r = Send({"--manager", "list"}, Template());
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectTheTwentyFiles(dir / "wget");
  // The list file is not left behind in the configuration folder as tarnel.txt.
  EXPECT_FALSE(fs::exists(dir / "cfg/tarnel.txt"));
}

TEST_F(SendCli, RefusalsSayWhyAndExitNonZero) {
  BackgroundProcess aria2;
  const std::string url = StartAria2(aria2, kSecret);
  // The test web server answers HTTP at this address but does not speak JSON-RPC.
  const std::string web = "http://127.0.0.1:" + std::to_string(webPort) + "/jsonrpc";
  struct Case {
    const char* what;
    std::string tarnelIni;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string message;
  } cases[] = {
      {"wrong secret", "[Aria2]\nRpcUrl=" + url + "\nRpcSecret=wrong\n", {"--manager", "aria2"},
       Template(), 1, "the list was not handed to aria2: the download server answered an error: Unauthorized"},
      {"an option the server refuses",
       "[Aria2]\nRpcUrl=" + url + "\nRpcSecret=" + kSecret +
           "\n[Http Proxy]\nLists=1\nID_0=0\nServer_0=http://proxy:port\n",
       {"--manager", "aria2", "--profile", "Proxy"}, Template(), 1,
       "the list was not handed to aria2: the download server refused a download: "},
      {"nothing that speaks JSON-RPC at the address",
       "[Aria2]\nRpcUrl=" + web + "\nRpcSecret=x\n", {"--manager", "aria2"}, Template(), 1,
       "without a JSON-RPC reply"},
      {"nothing listening at a remote address",
       "[Aria2]\nRpcUrl=http://192.0.2.1:6800/jsonrpc\nRpcSecret=x\n", {"--manager", "aria2"},
       Template(), 1, "the list was not handed to aria2: no answer from http://192.0.2.1:6800/jsonrpc"},
      {"no list program", "", {"--manager", "list"}, Template(), 1, "no list program is configured"},
      {"no manager named", "", {}, Template(), 2, "--manager is required (list, aria2, iria"},
      {"unknown manager", "", {"--manager", "curl"}, Template(), 2, "unknown manager 'curl'"},
      {"no address", "", {"--manager", "aria2"}, "nothing here\n", 2, "no address found"},
      {"unknown profile", "", {"--manager", "aria2", "--profile", "None"}, Template(), 2,
       "dlset.ini has no download setting 'None'"},
      {"save method out of range", "", {"--manager", "aria2", "--save-method", "10"}, Template(), 2,
       "--save-method takes a number from 0 to 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Configure(c.tarnelIni);
    // dlset.ini is reset to the single profile Proxy, which uses HTTP proxy entry 0 of the case's
    // Tarnel.ini.
    dir.Write("cfg/dlset.ini", "[Proxy]\nBasicDefault=1\nUseHttpProxy=1\nHttpProxyID=0\n");
    const CliResult r = Send(c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // Nothing reached the server at all.
  CurlHttpClient http;
  // getGlobalStat reports on the aria2c started here. No waiting, active or stopped downloads
  // means no case added anything, not even the one whose option was refused.
  const HttpReply stat = http.Post(url, "application/json", Json("aria2.getGlobalStat", kSecret),
                                   std::chrono::seconds(10));
  EXPECT_NE(stat.body.find(R"("numWaiting":"0")"), std::string::npos) << stat.body;
  EXPECT_NE(stat.body.find(R"("numActive":"0")"), std::string::npos) << stat.body;
  EXPECT_NE(stat.body.find(R"("numStopped":"0")"), std::string::npos) << stat.body;
}

}  // namespace
}  // namespace tnl::test
