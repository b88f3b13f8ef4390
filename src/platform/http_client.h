// Plain HTTP requests to a download server's remote-control address, and finding a program on
// the PATH: what the aria2 adapter needs from the system.
#pragma once

#include <chrono>
#include <string>

namespace tnl {

struct HttpReply {
  bool answered = false;  // a reply came (any status); false: no connection or no reply in time
  long status = 0;        // the HTTP status of the reply
  std::string body;
  std::string error;      // why nothing came, for messages
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // POSTs body with the content type to url and waits at most timeout for the whole reply.
  virtual HttpReply Post(const std::string& url, const std::string& contentType,
                         const std::string& body, std::chrono::milliseconds timeout) = 0;
  // The full path of an executable file called name in a folder of $PATH; empty when none.
  virtual std::string FindProgram(const std::string& name) = 0;
};

// libcurl; no proxy from the environment is used (the address is the user's own server).
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  HttpReply Post(const std::string& url, const std::string& contentType, const std::string& body,
                 std::chrono::milliseconds timeout) override;
  std::string FindProgram(const std::string& name) override;
};

}  // namespace tnl
