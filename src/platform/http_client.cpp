/*
 * Sends HTTP POST requests through libcurl loaded at run time, and looks up programs on PATH.
 * TheCurl loads the library once and resolves each needed symbol. Post checks that loading worked,
 * sets up one easy handle with the body, headers and timeout, and collects the reply body through
 * Collect.
 */
#include "platform/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace tnl {
namespace {

// libcurl is loaded on the first request only: the programs that never make one (every
// tarnel-cli command but send) do not pay for it and its TLS libraries in memory or start time.
struct Curl {
  // Set only when every symbol resolved and the global initialisation succeeded. The && chain
  // stops at the first failure, so global_init is called only once all symbols are found.
  bool loaded = false;
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;

  template <typename F>
  bool Find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
  }

  Curl() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    loaded = Find(library, "curl_global_init", global_init) &&
             Find(library, "curl_easy_init", easy_init) &&
             Find(library, "curl_easy_setopt", easy_setopt) &&
             Find(library, "curl_easy_perform", easy_perform) &&
             Find(library, "curl_easy_getinfo", easy_getinfo) &&
             Find(library, "curl_easy_cleanup", easy_cleanup) &&
             Find(library, "curl_easy_strerror", easy_strerror) &&
             Find(library, "curl_slist_append", slist_append) &&
             Find(library, "curl_slist_free_all", slist_free_all) &&
             global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }
};

// Loaded once, by the first thread that asks; never unloaded.
const Curl& TheCurl() {
  static const Curl* curl = new Curl;
  return *curl;
}

// Returning a count other than size * count would make libcurl abort the transfer with a write
// error.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// A single deleter type with one overload per handle kind; both overloads reach their functions
// through the already loaded library.
struct CurlFree {
  void operator()(CURL* curl) const { TheCurl().easy_cleanup(curl); }
  void operator()(curl_slist* list) const { TheCurl().slist_free_all(list); }
};

}  // namespace

CurlHttpClient::CurlHttpClient() = default;

HttpReply CurlHttpClient::Post(const std::string& url, const std::string& contentType,
                               const std::string& body, std::chrono::milliseconds timeout) {
  HttpReply reply;
  const Curl& lib = TheCurl();
  if (!lib.loaded) {
    reply.error = "libcurl (libcurl.so.4) cannot be loaded";
    return reply;
  }
  const auto curl_easy_setopt = lib.easy_setopt;
  std::unique_ptr<CURL, CurlFree> curl(lib.easy_init());
  if (!curl) {
    reply.error = "cannot start an HTTP request";
    return reply;
  }
  std::unique_ptr<curl_slist, CurlFree> headers(
      lib.slist_append(nullptr, ("Content-Type: " + contentType).c_str()));
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // libcurl keeps this pointer without copying the bytes and reads them during perform, while body
  // is still alive.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  // "*" bypasses every proxy, including those named by proxy environment variables.
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  // Keeps libcurl from using signals, which is needed for its timeouts when other threads run.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A timeout of 0 ms means no limit to libcurl.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = lib.easy_perform(c);
  if (code != CURLE_OK) {
    // Uses the detailed message from the error buffer when libcurl filled it, and otherwise the
    // generic text for the code. Any partial body is dropped on the next line.
    reply.error = *error ? error : lib.easy_strerror(code);
    reply.body.clear();
    return reply;
  }
  lib.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
  // Any HTTP status, 404 or 500 included, reaches here and is marked answered; only a failed
  // transfer returns earlier.
  reply.answered = true;
  return reply;
}

std::string CurlHttpClient::FindProgram(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    // An empty PATH entry means the current folder. With PATH "/usr/bin::/bin", name x is tried as
    // /usr/bin/x, then ./x, then /bin/x.
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + name;
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace tnl
