#include "adapters/dwn_irvine.h"

#include <limits>
#include <vector>

#include "adapters/item_attributes.h"
#include "engine/text_codec.h"

namespace tnl {
namespace {

constexpr unsigned kIdsIrvineFilter = 57402;
constexpr int kDispVersion = 1;
constexpr int kDispSelectQueue = 7;
constexpr int kDispSetOption = 32;
constexpr int kDispImportList = 13;
// Irvine before this interface version knows neither queues nor options.
constexpr std::uint32_t kOptionsVersion = 2;
// Version text "1.1" gives 1 * 1000 + 1 = 1001.
constexpr std::uint32_t kMmsVersion = 1001;

// A column of the tab-separated list line: tabs and line ends become blanks so that a value
// cannot shift the columns or start a line.
std::string Column(const std::string& value) {
  std::string out = LineValue(value);
  for (char& c : out) {
    if (c == '\t') c = ' ';
  }
  return out;
}

// Reads digits from the start up to the first non-digit: "12abc" gives 12, and an empty text or
// one starting with a non-digit gives 0. The value stops at the 32-bit maximum, checked after each
// digit, so the 64-bit accumulator cannot overflow.
std::uint32_t LeadingNumber(const std::string& part) {
  std::uint64_t n = 0;
  for (char c : part) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<unsigned>(c - '0');
    if (n > std::numeric_limits<std::uint32_t>::max())
      return std::numeric_limits<std::uint32_t>::max();
  }
  return static_cast<std::uint32_t>(n);
}

}  // namespace

std::uint32_t IrvineVersionNumber(const std::string& text) {
  size_t dot = text.find('.');
  // Only the first two parts count: "2.10.3" gives a = 2 and b = 10, so 2010; "1" gives 1000.
  std::uint64_t a = LeadingNumber(text.substr(0, dot));
  std::uint64_t b = 0;
  if (dot != std::string::npos) {
    size_t next = text.find('.', dot + 1);
    // When no further dot follows, npos as the length takes the rest of the text.
    b = LeadingNumber(text.substr(dot + 1, next == std::string::npos ? next : next - dot - 1));
  }
  // Each part is at most the 32-bit maximum, so a * 1000 + b fits in 64 bits before it is clamped.
  std::uint64_t v = a * 1000 + b;
  return v > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                       : static_cast<std::uint32_t>(v);
}

const char* IrvinePriorityText(int priorIndex) {
  // Index 1 maps to "0", 2 to "100", and each further index 10 lower, down to 10 at "20"; for
  // example, 3 gives "90".
  static const char* const kTexts[] = {"0", "100", "90", "80", "70", "60", "50", "40", "30", "20"};
  if (priorIndex < 1 || priorIndex > 10) return nullptr;
  return kTexts[priorIndex - 1];
}

CDwnIrvine::CDwnIrvine(const SystemServices& services)
    : CDwnBase(services, kDwnIrvine, ".irv", kIdsIrvineFilter) {}

bool CDwnIrvine::Detect() {
  return DetectOnce(
      [this] { return DetectComServer({"Irvine.Api"}, "LocalServer32", "", "Irvine"); });
}

bool CDwnIrvine::IsRunning() {
  return AnyWindow([](const TopLevelWindow& w) {
    return w.className == "TfrmMain" && w.title.starts_with("Irvine ");
  });
}

std::string CDwnIrvine::FormatList(const TnlStringArray& list) {
  const CDatDLSetting& s = setting;
  char date[32];
  const std::tm now = Now();
  // One timestamp, as "YYYY/MM/DD HH:MM:SS", is shared by every line of the list.
  std::strftime(date, sizeof date, "%Y/%m/%d %H:%M:%S", &now);
  std::string text;
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* item = list.GetAt(i);
    if (!item || IsRtspUrl(*item) || (IsMmsUrl(*item) && apiVersion < kMmsVersion)) continue;
    const ItemLogin login = LoginOf(*item, s);
    const bool hasLogin = !login.user.empty();
    // RefererFor strips any login itself, so the raw item gives the same referer as the bare URL.
    const std::string referer = s.referDefault == 0 ? RefererFor(*item, s.referIndex) : "";
    // The user and password columns are filled only when there is a login. The login flag column
    // holds "1" or "0".
    text += Column(login.url) + "\t" +
            Column(FolderPart(SaveFolderFor(s.saveFolder, login.url, s.saveMethod))) + "\t\t" +
            Column(referer) + "\t\t\t0\t" + (hasLogin ? "1" : "0") + "\t" +
            Column(hasLogin ? login.user : "") + "\t" + Column(hasLogin ? login.password : "") +
            "\t" + date + "\t0\t\t" + kTarnelVersionText + "\t\r\n";
  }
  // The whole text is encoded to code page 932 once, after all lines are built.
  return EncodeCp932(text);
}

bool CDwnIrvine::RegisterList(const TnlStringArray& list) {
  // A setting named "Music" selects the queue "/Music".
  const std::string queue = "/" + setting.name;
  const std::string path = BeginHandOver(list, true);
  if (path.empty()) return false;
  auto irvine = sys_.automation->CreateObject(clsid);
  if (!irvine) return false;

  // If the version property cannot be read, the hand-over ends. A value that is not text gives
  // version 0, so the queue and option calls are skipped and only the import runs.
  std::optional<Variant> versionText = irvine->Invoke(kDispVersion, InvokeKind::PropertyGet, {});
  if (!versionText) return false;
  const std::uint32_t version = versionText->Text() ? IrvineVersionNumber(*versionText->Text()) : 0;

  apiVersion = version;
  const bool written = WriteList(path, list);
  apiVersion = 0;
  if (!written) return false;

  // Every call must go through; the first one that fails ends the hand-over.
  bool ok = true;
  // Does nothing once a call has failed, or for an Irvine older than interface version 2.
  auto call = [&](int dispId, std::vector<Variant> args) {
    if (ok && version >= kOptionsVersion) {
      ok = irvine->Invoke(dispId, InvokeKind::Method, args).has_value();
    }
  };
  auto option = [&](const std::string& section, const std::string& key, const std::string& value) {
    call(kDispSetOption, {section, key, value});
  };
  // "httpproxy" or "ftpproxy": off, or on with the chosen entry; never Irvine's own random pick.
  auto proxyOptions = [&](const std::string& section, const CDatProxy* proxy) {
    // For "httpproxy" the keys are usehttpproxy, randomhttpproxy, httpproxy, httpproxyuserid and
    // httpproxyuserpassword. "Off" is sent as "0", so a proxy set on the queue earlier is switched
    // off.
    option(section, "use" + section, proxy ? "1" : "0");
    option(section, "random" + section, "0");
    if (!proxy) return;
    option(section, section, StripProxyScheme(proxy->server));
    option(section, section + "userid", proxy->user);
    option(section, section + "userpassword", proxy->password);
  };
  call(kDispSelectQueue, {queue, true});

  // The built-in profile leaves the queue's options as they are.
  const CDatDLSetting& s = setting;
  // The queue is still selected and the file still imported for the profile named "Default".
  if (s.name != "Default") {
    // Only priority, autostart and movetrash depend on basic settings; the user agent and proxies
    // are sent either way.
    if (s.basicDefault == 0) {
      // A priorIndex of 0 or one outside 1–10 sends no priority option.
      if (const char* priority = IrvinePriorityText(s.priorIndex)) {
        option("queue", "priority", priority);
      }
      option("download", "autostart", s.autoStart ? "1" : "0");
      option("queue", "movetrash", s.autoDelete ? "1" : "0");
    }
    if (auto agent = ItemUserAgent()) {
      option("http", "randomagent", "0");
      option("http", "agent", *agent);
    }
    const CDatProxy* http = ItemHttpProxy();
    proxyOptions("httpproxy", http);
    // nocache is sent only when an HTTP proxy is chosen.
    if (http) option("httpproxy", "nocache", s.noUseCache ? "1" : "0");
    proxyOptions("ftpproxy", ItemFtpProxy());
  }
  // The import runs only if every earlier call succeeded; with version below 2, ok is still true
  // here.
  if (ok) ok = irvine->Invoke(kDispImportList, InvokeKind::Method, {path}).has_value();
  // The file is deleted whether the import succeeded or not.
  DeleteTempFile(path);
  irvine.reset();
  return ok;
}

}  // namespace tnl
