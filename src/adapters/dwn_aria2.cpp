/*
 * Builds the aria2 adapter: Items turns each list entry and the setting in force into a URI with
 * aria2 option pairs, FormatList writes them as an input file, and RegisterList sends them through
 * Aria2Rpc. Every RPC use first goes through Reachable, which probes with aria2.getVersion and,
 * only for a local http address that gives no answer, starts aria2c through StartServer and polls
 * until it answers. lastError_ is cleared at the start of each public operation and keeps the
 * first explanation a caller can show.
 */
#include "adapters/dwn_aria2.h"

#include <chrono>

#include "adapters/item_attributes.h"
#include "engine/ascii.h"
#include "platform/atomic_file.h"
#include "platform/process.h"

namespace tnl {
namespace {

constexpr unsigned kIdsListFilter = 57396;
constexpr char kProgram[] = "aria2c";
constexpr char kDisplayName[] = "aria2";
// "Do not download": added paused.
constexpr int kPriorityNoDownload = 10;
// A server that answers at all answers a version query at once.
constexpr std::chrono::milliseconds kProbeTimeout{3000};

std::string FolderWithoutSlash(const std::string& path) {
  std::string folder = FolderPart(path);
  // Only a trailing '/' is dropped, and a lone root stays as it is: "/home/u/dl/" gives
  // "/home/u/dl", while "/" stays "/".
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

CDwnAria2::CDwnAria2(const SystemServices& services)
    : CDwnBase(services, kDwnAria2, ".txt", kIdsListFilter) {}

bool CDwnAria2::Detect() {
  return DetectOnce([this] {
    exePath = sys_.http->FindProgram(kProgram);
    // Either an installed aria2c or a configured RPC address is enough; DetectOnce runs this only
    // once, so a later change of the address is not seen here.
    const bool configured = document && !document->Aria2().rpcUrl.empty();
    if (exePath.empty() && !configured) return false;
    name = kDisplayName;
    // The desktop draws the program's icon from its theme by the program's name.
    largeIcon = Icon{kProgram, 0, 32};
    smallIcon = Icon{kProgram, 0, 16};
    return true;
  });
}

Aria2Rpc CDwnAria2::Rpc() const {
  // A fresh client on each call reads the document's address and secret at that moment, and starts
  // with its added count and error empty; without a document the default address and an empty
  // secret are used.
  const CDatAria2 aria2 = document ? document->Aria2() : CDatAria2{};
  return Aria2Rpc(*sys_.http, aria2.RpcUrlOrDefault(), aria2.rpcSecret);
}

bool CDwnAria2::IsRunning() { return Rpc().GetVersion(kProbeTimeout).has_value(); }

std::vector<Aria2Item> CDwnAria2::Items(const TnlStringArray& list) const {
  const CDatDLSetting& s = setting;
  // Every item of this hand-over is added paused when the setting chooses priority 10, or when
  // basicDefault and autoStart are both 0.
  const bool paused =
      s.priorIndex == kPriorityNoDownload || (s.basicDefault == 0 && s.autoStart == 0);
  std::vector<Aria2Item> items;
  items.reserve(list.Count());
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* text = list.GetAt(i);
    // Null entries and streaming addresses are skipped, so items can be fewer than the list, or
    // none at all.
    if (!text || IsStreamingUrl(*text)) continue;
    const ItemLogin login = LoginOf(*text, s);
    Aria2Item item;
    item.uri = login.url;
    Aria2Options& o = item.options;
    const std::string path = SaveFolderFor(s.saveFolder, login.url, s.saveMethod);
    if (!path.empty()) {
      // The save path is split into aria2's "dir" and "out"; a path that names no file leaves the
      // file name to the server.
      o.emplace_back("dir", FolderWithoutSlash(path));
      const std::string file = FileNamePart(path);
      if (!file.empty()) o.emplace_back("out", file);
    }
    if (s.referDefault == 0) {
      const std::string referer = RefererFor(login.url, s.referIndex);
      if (!referer.empty()) o.emplace_back("referer", referer);
    }
    if (auto agent = ItemUserAgent(); agent && !agent->empty()) o.emplace_back("user-agent", *agent);
    const bool ftp = AsciiLower(std::string_view(login.url).substr(0, 6)) == "ftp://";
    if (!login.user.empty()) {
      // The password is sent even when it is empty, whenever a user is given.
      o.emplace_back(ftp ? "ftp-user" : "http-user", login.user);
      o.emplace_back(ftp ? "ftp-passwd" : "http-passwd", login.password);
    }
    if (const CDatProxy* proxy = ItemHttpProxy()) {
      o.emplace_back("all-proxy", proxy->server);
      if (!proxy->user.empty()) {
        o.emplace_back("all-proxy-user", proxy->user);
        o.emplace_back("all-proxy-passwd", proxy->password);
      }
    }
    if (ftp) o.emplace_back("ftp-pasv", s.usePASV ? "true" : "false");
    if (s.noUseCache) o.emplace_back("header", "Cache-Control: no-cache");
    // "pause" comes last, after all the other options of the item.
    if (paused) o.emplace_back("pause", "true");
    items.push_back(std::move(item));
  }
  return items;
}

std::string CDwnAria2::FormatList(const TnlStringArray& list) {
  // UTF-8 with LF, as aria2c reads it. A URI line with a tab would be read as mirrors, and an
  // option value with a line end as a new entry: both become blanks.
  std::string text;
  for (const Aria2Item& item : Items(list)) {
    std::string uri = LineValue(item.uri);
    for (char& c : uri) {
      if (c == '\t') c = ' ';
    }
    text += uri + "\n";
    for (const auto& [key, value] : item.options) text += "  " + key + "=" + LineValue(value) + "\n";
  }
  return text;
}

bool CDwnAria2::StartServer(Aria2Rpc& rpc) {
  const CDatAria2 aria2 = document ? document->Aria2() : CDatAria2{};
  const std::string url = aria2.RpcUrlOrDefault();
  // The probe's error is kept so that a missing aria2c adds to it, e.g. "<probe error>; aria2c is
  // not installed to start one".
  const std::string refused = lastError_;
  const std::optional<int> port = RpcUrlPort(url);
  // Only an http address on this machine with a port is started here; an https or remote address
  // keeps the probe's error.
  if (!IsLocalRpcUrl(url) || !port || !AsciiLower(url).starts_with("http://")) return false;
  if (exePath.empty()) exePath = sys_.http->FindProgram(kProgram);
  if (exePath.empty()) {
    lastError_ = refused + "; aria2c is not installed to start one";
    return false;
  }
  // The secret goes in a file only its owner reads: on the command line every local user could
  // read it, and with it make the server write files anywhere this user may.
  const std::string confPath = document ? document->AppFolder() + "/aria2-rpc.conf" : std::string();
  std::string arguments = "--enable-rpc --rpc-listen-all=false --rpc-listen-port=" +
                          std::to_string(*port) + " --daemon=false";
  if (!aria2.rpcSecret.empty()) {
    if (confPath.empty() || !WriteFileAtomically(confPath, "rpc-secret=" + aria2.rpcSecret + "\n")) {
      lastError_ = "cannot write " + confPath;
      return false;
    }
    // The config path is quoted because Launch appends the argument text to the command line as it
    // stands.
    arguments += " --conf-path=\"" + confPath + "\"";
  }
  const bool started = Launch(arguments);
  bool answered = false;
  // With 5000 ms and 100 ms steps there are at most 50 sleeps, each followed by a probe that can
  // itself wait up to 3000 ms.
  for (int waited = 0; started && !answered && waited < kStartWaitMs; waited += kStartPollMs) {
    Sleep(kStartPollMs);
    answered = rpc.GetVersion(kProbeTimeout).has_value();
  }
  // The secret file is removed once the wait ends, whether the server answered or not.
  if (!aria2.rpcSecret.empty()) DeleteTempFile(confPath);
  if (!started) {
    lastError_ = "cannot start " + exePath;
  } else if (!answered) {
    lastError_ = "started " + exePath + ", but nothing answers at " + url + ": " + rpc.Error();
  }
  return answered;
}

bool CDwnAria2::Reachable(Aria2Rpc& rpc) {
  if (rpc.GetVersion(kProbeTimeout)) return true;
  lastError_ = rpc.Error();
  // A server on another machine is only called; one here is started when it is not there.
  return rpc.Error().starts_with("no answer") && StartServer(rpc);
}

bool CDwnAria2::StartManager() {
  lastError_.clear();
  if (!Detect()) return false;
  Aria2Rpc rpc = Rpc();
  return Reachable(rpc);
}

bool CDwnAria2::RegisterList(const TnlStringArray& list) {
  lastError_.clear();
  if (list.Empty()) {
    lastError_ = "the list is empty";
    return false;
  }
  if (!Detect()) {
    lastError_ = "aria2c is not installed and no RPC address is configured";
    return false;
  }
  const std::vector<Aria2Item> items = Items(list);
  // Checked before any RPC use, so a list made only of streaming addresses never starts a server.
  if (items.empty()) {
    lastError_ = "the list holds no address aria2 can fetch";
    return false;
  }
  Aria2Rpc rpc = Rpc();
  if (!Reachable(rpc)) return false;
  if (!rpc.AddUris(items)) {
    lastError_ = rpc.Error();
    if (rpc.Added() > 0) {
      // For example " (3 of 10 downloads were added)" follows the RPC error, since AddUris stops
      // at the first failure.
      lastError_ += " (" + std::to_string(rpc.Added()) + " of " + std::to_string(items.size()) +
                    " downloads were added)";
    }
    return false;
  }
  return true;
}

}  // namespace tnl
