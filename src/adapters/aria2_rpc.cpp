/*
 * Builds JSON-RPC text for aria2 and posts it through http_ to url_. AddUris turns each item into
 * an aria2.addUri call and packs the calls into system.multicall requests sized against
 * maxRequestBytes. It hands each request to SendBatch, which expects one answer per call. Call is
 * the shared path: it posts, parses the reply, sets error_ on any failure and returns the result
 * as JSON text. AddUris resets added_ and error_, so both describe the latest send. IsLocalRpcUrl
 * and RpcUrlPort read only the authority of an RPC address.
 */
#include "adapters/aria2_rpc.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/ascii.h"

namespace tnl {
namespace {

using nlohmann::json;

// Calls are joined with commas between these two strings, so a batch is one multicall whose params
// hold a single array of call objects.
constexpr char kEnvelopeStart[] =
    R"({"jsonrpc":"2.0","id":"tarnel","method":"system.multicall","params":[[)";
constexpr char kEnvelopeEnd[] = "]]}";

// When the secret is set, "token:" plus the secret becomes the first parameter; an empty secret
// adds nothing.
json Params(const std::string& secret) {
  json params = json::array();
  if (!secret.empty()) params.push_back("token:" + secret);
  return params;
}

// What a fault object of a reply says.
std::string FaultText(const json& fault) {
  if (fault.is_object() && fault.contains("message") && fault["message"].is_string()) {
    return fault["message"].get<std::string>();
  }
  // A fault without a string message is reported as its compact JSON.
  return fault.dump();
}

// The authority of an http(s) address: "host[:port]".
std::optional<std::string> Authority(const std::string& url, bool* https) {
  // The scheme is matched case-insensitively, and the authority returned is lowercased as well.
  const std::string lower = AsciiLower(url);
  size_t start;
  if (lower.starts_with("http://")) {
    start = 7;
    if (https) *https = false;
  } else if (lower.starts_with("https://")) {
    start = 8;
    if (https) *https = true;
  } else {
    return std::nullopt;
  }
  const size_t end = lower.find_first_of("/?#", start);
  std::string authority = lower.substr(start, end == std::string::npos ? end : end - start);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  return authority;
}

// Host and port text of an authority ("[::1]:6800" → "::1", "6800").
std::pair<std::string, std::string> HostPort(const std::string& authority) {
  // A bracketed IPv6 host ends at ']'. With no closing bracket, the whole authority comes back as
  // the host with an empty port.
  if (authority.starts_with("[")) {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return {authority, ""};
    std::string port;
    if (close + 1 < authority.size() && authority[close + 1] == ':') port = authority.substr(close + 2);
    return {authority.substr(1, close - 1), port};
  }
  // Otherwise the last colon splits host and port: "localhost:6800" gives "localhost" and "6800".
  const size_t colon = authority.rfind(':');
  if (colon == std::string::npos) return {authority, ""};
  return {authority.substr(0, colon), authority.substr(colon + 1)};
}

}  // namespace

// The result is one call object, not a full request: methodName plus params of an optional token,
// a one-address array and the item's options.
std::string Aria2Rpc::AddUriCall(const Aria2Item& item, const std::string& secret) {
  json options = json::object();
  for (const auto& [name, value] : item.options) options[name] = value;
  json params = Params(secret);
  params.push_back(json::array({item.uri}));
  params.push_back(std::move(options));
  // Invalid UTF-8 in an address must not throw: it is replaced, the server gets the rest.
  return json{{"methodName", "aria2.addUri"}, {"params", std::move(params)}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> Aria2Rpc::Call(const std::string& request,
                                          std::chrono::milliseconds timeout) {
  const HttpReply reply = http_.Post(url_, "application/json", request, timeout);
  if (!reply.answered) {
    error_ = "no answer from " + url_ + ": " + reply.error;
    return std::nullopt;
  }
  // Parsing with exceptions off yields a discarded value for invalid JSON instead of throwing.
  const json answer = json::parse(reply.body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) {
    error_ = url_ + " answered HTTP " + std::to_string(reply.status) + " without a JSON-RPC reply";
    return std::nullopt;
  }
  // An "error" member is reported even if a result is present too.
  if (answer.contains("error")) {
    error_ = "the download server answered an error: " + FaultText(answer["error"]);
    return std::nullopt;
  }
  if (!answer.contains("result")) {
    error_ = url_ + " answered a reply without a result";
    return std::nullopt;
  }
  return answer["result"].dump();
}

std::optional<std::string> Aria2Rpc::GetVersion(std::chrono::milliseconds timeout) {
  json request{{"jsonrpc", "2.0"}, {"id", "tarnel"}, {"method", "aria2.getVersion"},
               {"params", Params(secret_)}};
  std::optional<std::string> result = Call(request.dump(), timeout);
  if (!result) return std::nullopt;
  const json value = json::parse(*result, nullptr, false);
  if (value.is_object() && value.contains("version") && value["version"].is_string()) {
    return value["version"].get<std::string>();
  }
  error_ = url_ + " answered no version";
  return std::nullopt;
}

bool Aria2Rpc::SendBatch(const std::string& calls, size_t count) {
  std::optional<std::string> result =
      Call(kEnvelopeStart + calls + kEnvelopeEnd, kCallTimeout);
  if (!result) return false;
  const json answers = json::parse(*result, nullptr, false);
  // A count mismatch fails the whole batch. A non-array answer is reported as zero results.
  if (!answers.is_array() || answers.size() != count) {
    error_ = url_ + " answered " + std::to_string(answers.is_array() ? answers.size() : 0) +
             " results for " + std::to_string(count) + " downloads";
    return false;
  }
  // Each answer is [gid] for an added download, or a fault object.
  for (const json& answer : answers) {
    if (!answer.is_array()) {
      error_ = "the download server refused a download: " + FaultText(answer);
      return false;
    }
    // added_ runs across batches, so after a refusal it still tells how many downloads were
    // accepted before it.
    ++added_;
  }
  return true;
}

bool Aria2Rpc::AddUris(const std::vector<Aria2Item>& items, size_t maxRequestBytes) {
  added_ = 0;
  error_.clear();
  std::string calls;
  size_t count = 0;
  for (const Aria2Item& item : items) {
    std::string call = AddUriCall(item, secret_);
    // The first call of a batch is always taken, so a call larger than the limit goes out alone.
    // Otherwise the estimate adds the comma and the envelope's opening before comparing.
    if (count > 0 && calls.size() + 1 + call.size() + sizeof kEnvelopeStart > maxRequestBytes) {
      if (!SendBatch(calls, count)) return false;
      calls.clear();
      count = 0;
    }
    if (count > 0) calls += ',';
    calls += call;
    ++count;
  }
  // With no items, nothing is sent and the result is true.
  return count == 0 || SendBatch(calls, count);
}

bool IsLocalRpcUrl(const std::string& url) {
  std::optional<std::string> authority = Authority(url, nullptr);
  if (!authority) return false;
  const std::string host = HostPort(*authority).first;
  // The host is already lowercased, so "LOCALHOST" also counts as local.
  if (host == "localhost" || host == "::1") return true;
  // 127.0.0.0/8 written as a dotted address, not a name that merely begins with "127.".
  return host.starts_with("127.") &&
         host.find_first_not_of("0123456789.") == std::string::npos;
}

std::optional<int> RpcUrlPort(const std::string& url) {
  bool https = false;
  std::optional<std::string> authority = Authority(url, &https);
  if (!authority) return std::nullopt;
  const std::string port = HostPort(*authority).second;
  // Without a port, the scheme decides: 443 for https, 80 for http.
  if (port.empty()) return https ? 443 : 80;
  int value = 0;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The whole port text must be digits with a value from 1 to 65535, so "6800x", "0" or "70000"
  // give no port.
  if (ec != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535) {
    return std::nullopt;
  }
  return value;
}

}  // namespace tnl
