// Hands 10,000 addresses to a running aria2c in one send and reports the time it takes, from
// the first request to the last answer. Needs aria2c on the PATH. Each round starts a fresh
// server (downloads added paused, so nothing is fetched) and stops it afterwards.
//
//   bench_aria2_send [rounds]
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "adapters/dwn_aria2.h"
#include "platform/system_services.h"

extern char** environ;

namespace {

constexpr int kItems = 10000;
constexpr char kSecret[] = "bench";

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

pid_t StartAria2(int port, const std::string& folder) {
  std::vector<std::string> argv = {"aria2c", "--enable-rpc", "--rpc-listen-all=false",
                                   "--rpc-listen-port=" + std::to_string(port),
                                   std::string("--rpc-secret=") + kSecret, "--pause=true",
                                   "--no-conf", "--quiet", "--dir=" + folder};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, "aria2c", nullptr, nullptr, args.data(), environ) != 0) return -1;
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tnl;
  using Clock = std::chrono::steady_clock;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string folder = std::filesystem::temp_directory_path() / "tarnel-bench-aria2";
  std::filesystem::create_directories(folder);

  TnlStringArray list;
  for (int i = 0; i < kItems; ++i) {
    list.Add("http://127.0.0.1:9/pics/2024/set" + std::to_string(i / 100) + "/img" +
             std::to_string(i) + ".jpg");
  }
  // Every item with a folder, a file name, a referer and a user agent.
  CDatDLSetting setting;
  setting.Reset();
  setting.saveFolder = folder;
  setting.saveMethod = 5;
  setting.referDefault = 0;
  setting.referIndex = 3;
  setting.agentDefault = 0;
  setting.userAgent = "Mozilla/5.0 (X11; Linux x86_64) Tarnel-bench";

  {
    // Tarnel's own share: the items' attributes and the JSON of their calls.
    DwnDocumentRecord doc;
    CDwnAria2 aria2(LinuxSystemServices());
    aria2.SetDocument(&doc);
    aria2.setting = setting;
    const auto start = Clock::now();
    size_t bytes = 0;
    for (const Aria2Item& item : aria2.Items(list)) bytes += Aria2Rpc::AddUriCall(item, kSecret).size();
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("attributes and JSON of %d calls (%zu bytes): %.3f s\n", kItems, bytes, s);
  }

  std::vector<double> seconds;
  for (int round = 0; round < rounds; ++round) {
    const int port = FreePort();
    const pid_t server = StartAria2(port, folder);
    if (server <= 0) {
      std::fprintf(stderr, "cannot start aria2c\n");
      return 1;
    }
    DwnDocumentRecord doc;
    doc.appFolder = folder;
    doc.aria2.rpcUrl = "http://127.0.0.1:" + std::to_string(port) + "/jsonrpc";
    doc.aria2.rpcSecret = kSecret;
    CDwnAria2 aria2(LinuxSystemServices());
    aria2.SetDocument(&doc);
    aria2.setting = setting;
    // Wait (not timed) until the server answers.
    for (int i = 0; i < 100 && !aria2.IsRunning(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto start = Clock::now();
    const bool ok = aria2.RegisterList(list);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    if (!ok) {
      std::fprintf(stderr, "send failed: %s\n", aria2.LastError().c_str());
      return 1;
    }
    seconds.push_back(s);
    std::printf("round %d: %d addresses handed over in %.3f s\n", round + 1, kItems, s);
  }
  std::filesystem::remove_all(folder);
  std::sort(seconds.begin(), seconds.end());
  std::printf("median %.3f s, best %.3f s (target 2 s)\n", seconds[seconds.size() / 2],
              seconds.front());
  return 0;
}
