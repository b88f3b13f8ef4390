// A small client of a download server's JSON-RPC interface (aria2's): version queries and the
// adding of many downloads in few requests.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http_client.h"

namespace tnl {

// The options of one download, by aria2's option names, in the order they are written.
using Aria2Options = std::vector<std::pair<std::string, std::string>>;

struct Aria2Item {
  std::string uri;
  Aria2Options options;
};

class Aria2Rpc {
 public:
  Aria2Rpc(HttpClient& http, std::string url, std::string secret)
      : http_(http), url_(std::move(url)), secret_(std::move(secret)) {}

  // aria2.getVersion: the server's version, or nullopt (Error() says why).
  std::optional<std::string> GetVersion(std::chrono::milliseconds timeout);
  // aria2.addUri for every item, in order, through system.multicall requests of at most
  // maxRequestBytes each (a server refuses larger ones). True when every item was added;
  // otherwise Error() says what failed and added() how many were added before.
  bool AddUris(const std::vector<Aria2Item>& items, size_t maxRequestBytes = kMaxRequestBytes);
  size_t Added() const { return added_; }
  const std::string& Error() const { return error_; }

  // The JSON text of one aria2.addUri call inside a system.multicall.
  static std::string AddUriCall(const Aria2Item& item, const std::string& secret);

  // Well below the 2 MiB a server takes by default.
  static constexpr size_t kMaxRequestBytes = 1 << 20;
  static constexpr std::chrono::milliseconds kCallTimeout{30000};

 private:
  // POSTs the request; the "result" member of the reply, as JSON text, or nullopt.
  std::optional<std::string> Call(const std::string& request, std::chrono::milliseconds timeout);
  bool SendBatch(const std::string& calls, size_t count);

  HttpClient& http_;
  std::string url_;
  std::string secret_;
  size_t added_ = 0;
  std::string error_;
};

// Whether the address names this machine (a server Tarnel may start there).
bool IsLocalRpcUrl(const std::string& url);
// The port of an http address (80 when it names none); nullopt when it is no http address.
std::optional<int> RpcUrlPort(const std::string& url);

}  // namespace tnl
