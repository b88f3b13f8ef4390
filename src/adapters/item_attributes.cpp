#include "adapters/item_attributes.h"

#include <vector>

#include "platform/random.h"

namespace tnl {
namespace {

// Positions are signed here: a search that fails yields -1 and later steps add to it, exactly as
// the rules are written.
using Pos = long;

Pos Find(const std::string& text, std::string_view what, Pos from = 0) {
  if (from < 0) from = 0;
  size_t at = text.find(what, static_cast<size_t>(from));
  return at == std::string::npos ? -1 : static_cast<Pos>(at);
}

Pos FindLast(const std::string& text, char what) {
  size_t at = text.rfind(what);
  return at == std::string::npos ? -1 : static_cast<Pos>(at);
}

// The characters from s up to, not including, e; none when e is not past s.
std::string Mid(const std::string& text, Pos s, Pos e) {
  const Pos size = static_cast<Pos>(text.size());
  if (s < 0) s = 0;
  if (e > size) e = size;
  if (e <= s) return {};
  return text.substr(static_cast<size_t>(s), static_cast<size_t>(e - s));
}

// The first n characters (all of them when n is too large, none when it is negative).
std::string Left(const std::string& text, Pos n) { return Mid(text, 0, n); }

// Directory text taken from a URL, with "." segments dropped and ".." segments taking the
// segment before them away, so that it cannot point above the folder it is appended to.
std::string ResolveDotSegments(const std::string& text) {
  std::vector<std::string> kept;
  size_t start = 0;
  for (;;) {
    size_t slash = text.find('/', start);
    std::string segment =
        text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (segment != ".") {
      kept.push_back(std::move(segment));
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '/';
    out += kept[i];
  }
  return out;
}

// The host (with any port) of methods 4, 5, 8 and 9 starts after "tp://".
Pos HostStart(const std::string& url) { return Find(url, "tp://") + 5; }

std::string HostOf(const std::string& url) {
  Pos s = HostStart(url);
  return Mid(url, s, Find(url, "/", s + 1));
}

// Method 6: the first directory after the host; nullopt when there is none to add.
std::optional<std::string> FirstDirectory(const std::string& url) {
  Pos a = Find(url, "tp://");
  Pos i = Find(url, "/", a + 6);
  if (i < 0) return std::nullopt;  // no path at all: nothing follows the host
  Pos j = Find(url, "/", i + 1);
  if (i == j) return std::nullopt;
  return Mid(url, i + 1, j);
}

// Method 7: the directory that holds the file; nullopt when the file sits right below the host.
std::optional<std::string> LastDirectory(const std::string& url) {
  Pos k = FindLast(url, '/');
  Pos j = FindLast(Left(url, k - 1), '/');
  if (j <= Find(url, "tp://") + 4) return std::nullopt;
  return Mid(url, j + 1, k);
}

std::string Join(const std::string& a, const std::optional<std::string>& b) {
  return b ? a + "/" + *b : a;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool IsRtspUrl(std::string_view url) { return StartsWith(url, "rtsp://"); }
bool IsMmsUrl(std::string_view url) { return StartsWith(url, "mms://"); }
bool IsStreamingUrl(std::string_view url) { return IsRtspUrl(url) || IsMmsUrl(url); }

bool SplitLogin(std::string& url, std::string& user, std::string& password) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const size_t p = scheme + 3;
  size_t colon = std::string::npos;
  for (size_t i = p; i < url.size(); ++i) {
    char c = url[i];
    if (c == '/') return false;
    if (c == ':') {
      if (colon != std::string::npos) return false;
      colon = i;
    } else if (c == '@') {
      if (colon == std::string::npos) return false;
      user = url.substr(p, colon - p);
      password = url.substr(colon + 1, i - colon - 1);
      url = url.substr(0, p) + url.substr(i + 1);
      return true;
    }
  }
  return false;
}

ItemLogin LoginOf(const std::string& item, const CDatDLSetting& setting, bool profileFirst) {
  ItemLogin login;
  login.url = item;
  login.inUrl = SplitLogin(login.url, login.user, login.password);
  if ((profileFirst || !login.inUrl) && setting.basicDefault == 0 && setting.useLogin) {
    login.user = setting.loginUser;
    login.password = setting.loginPass;
    login.inUrl = false;
  }
  return login;
}

std::string StripProxyScheme(const std::string& address) {
  size_t scheme = address.find("://");
  if (scheme == std::string::npos || scheme == 0) return address;
  for (size_t i = 0; i < scheme; ++i) {
    char c = address[i];
    bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '+' || c == '-' || c == '.';
    if (!schemeChar) return address;
  }
  return address.substr(scheme + 3);
}

std::string FolderForExtension(const CDatList<CDatExtension>& extensionFolders,
                               const std::string& extension) {
  const std::string plain = ";" + extension + ";";
  const std::string dotted = ";." + extension + ";";
  for (const CDatExtension& entry : extensionFolders) {
    const std::string wrapped = ";" + entry.extensions + ";";
    if (wrapped.find(plain) != std::string::npos || wrapped.find(dotted) != std::string::npos) {
      return entry.folder;
    }
  }
  return {};
}

std::string FolderPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& url) {
  size_t slash = url.rfind('/');
  std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
  // "." and ".." name folders, not files; a manager would otherwise write above the folder.
  if (name == "." || name == "..") return {};
  return name;
}

std::string SaveFolderFor(const std::string& baseFolder, const std::string& url, int method,
                          const CDatList<CDatExtension>& extensionFolders, const std::tm& today) {
  if (method <= 0 || method > 9) return {};
  std::string result = baseFolder;
  // What the method takes from the URL, appended between two separators.
  std::optional<std::string> fromUrl;
  switch (method) {
    case 1:
      break;
    case 2: {
      char date[16];
      std::strftime(date, sizeof date, "%y%m%d", &today);
      result += "/" + std::string(date) + "/";
      break;
    }
    case 3: {
      Pos dot = FindLast(url, '.');
      std::string folder = FolderForExtension(extensionFolders, Mid(url, dot + 1, url.size()));
      result = folder.empty() ? baseFolder : folder + "/";
      break;
    }
    case 4:
      fromUrl = HostOf(url);
      break;
    case 5:
      fromUrl = Mid(url, HostStart(url), FindLast(url, '/'));
      break;
    case 6:
      fromUrl = FirstDirectory(url);
      break;
    case 7:
      fromUrl = LastDirectory(url);
      break;
    case 8:
      fromUrl = Join(HostOf(url), FirstDirectory(url));
      break;
    case 9:
      fromUrl = Join(HostOf(url), LastDirectory(url));
      break;
  }
  if (fromUrl) result += "/" + ResolveDotSegments(*fromUrl) + "/";

  if (result.empty() || result.back() != '/') result += '/';
  std::string collapsed;
  collapsed.reserve(result.size());
  // Every run of separators is one: an empty piece of the URL adds no folder level.
  for (char c : result) {
    if (c != '/' || collapsed.empty() || collapsed.back() != '/') collapsed += c;
  }
  return collapsed + FileNamePart(url);
}

std::string RefererFor(const std::string& url, int mode, const std::string& userRefer) {
  std::string bare = url, user, password;
  SplitLogin(bare, user, password);
  const std::string kIndex = "index.html";
  switch (mode) {
    case 1: {
      Pos i = Find(bare, "/", 7);
      return (i < 0 ? std::string() : Left(bare, i + 1)) + kIndex;
    }
    case 2: {
      Pos i = Find(bare, "~", 7);
      if (i < 0) i = Find(bare, "%7E", 7);
      if (i < 0) i = Find(bare, "%7e", 7);
      if (i < 0) return Left(bare, FindLast(bare, '/') + 1) + kIndex;
      Pos j = Find(bare, "/", i);
      return (j < 0 ? bare + "/" : Left(bare, j + 1)) + kIndex;
    }
    case 3: {
      Pos i = FindLast(bare, '/');
      return (i > Find(bare, "://") + 2 ? Left(bare, i + 1) : std::string()) + kIndex;
    }
    case 4:
      return bare;
    case 5:
      return userRefer;
    default:
      return {};
  }
}

std::optional<std::string> UserAgentFor(const CDatDLSetting& setting,
                                        const CDatList<std::string>& userAgents) {
  if (setting.randomUserAgent == 0) return setting.userAgent;
  if (userAgents.Empty()) return std::nullopt;
  return userAgents[Random() % userAgents.Count()];
}

const CDatProxy* ChooseProxy(const CDatList<CDatProxy>& proxies, bool random, int id) {
  if (!random) return proxies.GetAt(id);
  if (proxies.Empty()) return nullptr;
  return &proxies[Random() % proxies.Count()];
}

std::string LineValue(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

}  // namespace tnl
