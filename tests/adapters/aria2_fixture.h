// What the aria2 tests share: the adapter prepared against a FakeSystem whose HTTP client plays
// a download server's JSON-RPC interface and records every request.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "adapter_fixture.h"
#include "adapters/dwn_aria2.h"

namespace tnl::test {

using nlohmann::json;

inline constexpr char kRpcUrl[] = "http://127.0.0.1:6800/jsonrpc";
inline constexpr char kSecret[] = "s3cret";

// A server as the fake answers for it: it checks the secret, answers aria2.getVersion and adds
// every download of a system.multicall, refusing those whose URI holds `refuse`.
struct FakeAria2Server {
  bool running = true;
  std::string secret = kSecret;
  std::string refuse = "\x01";
  int added = 0;

  HttpReply operator()(const std::string&, const std::string& body) {
    HttpReply reply;
    if (!running) {
      reply.error = "Connection refused";
      return reply;
    }
    reply.answered = true;
    reply.status = 200;
    const json request = json::parse(body);
    auto authorised = [&](const json& params) {
      return !params.empty() && params[0] == "token:" + secret;
    };
    json answer{{"id", request["id"]}, {"jsonrpc", "2.0"}};
    const std::string method = request["method"];
    if (method == "aria2.getVersion") {
      if (authorised(request["params"])) {
        answer["result"] = {{"version", "1.36.0"}, {"enabledFeatures", json::array()}};
      } else {
        reply.status = 400;
        answer["error"] = {{"code", 1}, {"message", "Unauthorized"}};
      }
    } else if (method == "system.multicall") {
      json results = json::array();
      for (const json& call : request["params"][0]) {
        if (!authorised(call["params"])) {
          results.push_back({{"code", 1}, {"message", "Unauthorized"}});
        } else if (call["params"][1][0].get<std::string>().find(refuse) != std::string::npos) {
          results.push_back({{"code", 1}, {"message", "Invalid URI"}});
        } else {
          results.push_back(json::array({"gid" + std::to_string(++added)}));
        }
      }
      answer["result"] = results;
    } else {
      reply.status = 400;
      answer["error"] = {{"code", -32601}, {"message", "Method not found."}};
    }
    reply.body = answer.dump();
    return reply;
  }
};

class Aria2Test : public ManagerTest<CDwnAria2> {
 protected:
  Aria2Test() {
    doc.aria2.rpcSecret = kSecret;
    fake.AddProgram("aria2c", "/usr/bin/aria2c");
    fake.SetHttpHandler([this](const std::string& url, const std::string& body) {
      return server(url, body);
    });
  }

  // The requests of the system.multicall posts, parsed.
  std::vector<json> MultiCalls() const {
    std::vector<json> calls;
    for (const std::string& body : fake.Posts()) {
      json request = json::parse(body);
      if (request["method"] == "system.multicall") {
        for (const json& call : request["params"][0]) calls.push_back(call);
      }
    }
    return calls;
  }

  FakeAria2Server server;
};

}  // namespace tnl::test
