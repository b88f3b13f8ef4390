/*
 * Hands a download list to Iria. RegisterList writes an .iri list file, asks Iria's automation
 * object to import it, and deletes the file. Detect checks the COM server registration, and
 * IsRunning matches Iria's main window by class name and title prefix. FormatList turns each
 * non-streaming item into a block of key=value lines carrying the profile's folder, priority,
 * login, referer, user agent and proxies, with a blank line between blocks.
 */
#include "adapters/dwn_iria.h"

#include "adapters/item_attributes.h"
#include "adapters/list_text.h"

namespace tnl {
namespace {

constexpr unsigned kIdsIriaFilter = 57397;
constexpr int kDispImportList = 3;

}  // namespace

CDwnIria::CDwnIria(const SystemServices& services)
    : CDwnBase(services, kDwnIria, ".iri", kIdsIriaFilter) {}

bool CDwnIria::Detect() {
  return DetectOnce(
      [this] { return DetectComServer({"Iria.IriaOLE"}, "LocalServer32", "", "Iria"); });
}

bool CDwnIria::IsRunning() {
  return AnyWindow([](const TopLevelWindow& w) {
    return w.className == "TApplication" && w.title.starts_with("Iria - [");
  });
}

std::string CDwnIria::FormatList(const TnlStringArray& list) {
  const CDatDLSetting& s = setting;
  // With basic settings, no Priority, AutoDown or DeleteQue line is written.
  const bool basic = s.basicDefault != 0;
  CrLfText out;
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* item = list.GetAt(i);
    if (!item || IsStreamingUrl(*item)) continue;
    const ItemLogin login = LoginOf(*item, s);

    out.Line("Url=", login.url);
    std::string folder = FolderPart(SaveFolderFor(s.saveFolder, login.url, s.saveMethod));
    if (!folder.empty()) out.Line("Folder=", folder);
    out.Line("ID=1");
    // A priorIndex of 0 writes no priority line; 3 writes "Priority=3" and 10 writes "Priority=0".
    if (!basic && s.priorIndex != 0) {
      // "Do not download" (10) is Iria's priority 0.
      out.Line("Priority=", std::to_string(s.priorIndex == 10 ? 0 : s.priorIndex));
    }
    if (!basic) {
      out.Flag("AutoDown=", s.autoStart != 0);
      out.Flag("DeleteQue=", s.autoDelete != 0);
    }
    if (!login.user.empty()) {
      out.Line("Author=1");
      out.Line("User=", login.user);
      // inUrl is true only when the user and password came out of the URL, and it picks the key
      // name for the password.
      out.Line(login.inUrl ? "Password=" : "Pass=", login.password);
    }
    if (s.referDefault == 0) {
      out.Line("HTTPReferrerType=5");
      // The referer is built from the URL without its login.
      out.Line("HTTPReferrerStr=", RefererFor(login.url, s.referIndex));
    }
    if (auto agent = ItemUserAgent()) {
      out.Line("RandomUserAgent=0");
      out.Line("HTTPAgentType=4");
      out.Line("HTTPAgentStr=", *agent);
    }
    if (const CDatProxy* proxy = ItemHttpProxy()) {
      out.Line("UseHttpProxy=1");
      out.Line("HttpProxy=", StripProxyScheme(proxy->server));
      out.Line("HttpProxyUser=", proxy->user);
      out.Line("HttpProxyPassword=", proxy->password);
      // NoCache is written only inside the HTTP proxy block, so it is left out when no HTTP proxy
      // is chosen.
      if (s.noUseCache) out.Line("NoCache=1");
    }
    if (const CDatProxy* proxy = ItemFtpProxy()) {
      out.Line("UseFtpProxy=1");
      out.Line("FtpProxy=", StripProxyScheme(proxy->server));
      out.Line("FtpProxyUser=", proxy->user);
      out.Line("FtpProxyPassword=", proxy->password);
      out.Flag("FtpProxyType=", proxy->userAtSite != 0);
    }
    out.Line("");
  }
  return out.Cp932();
}

bool CDwnIria::RegisterList(const TnlStringArray& list) {
  const std::string path = BeginHandOver(list, true);
  if (path.empty()) return false;
  if (!WriteList(path, list)) return false;
  bool handedOver = false;
  if (auto iria = sys_.automation->CreateObject(clsid)) {
    // The call succeeds when Invoke returns a value; the file's path is its only argument.
    handedOver = iria->Invoke(kDispImportList, InvokeKind::Method, {path}).has_value();
  }
  // On every way out: a list left behind would hold the logins of the items.
  DeleteTempFile(path);
  return handedOver;
}

}  // namespace tnl
