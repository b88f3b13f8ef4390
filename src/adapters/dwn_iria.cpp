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
  const bool basic = s.basicDefault != 0;
  CrLfText out;
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* item = list.GetAt(i);
    if (!item || IsStreamingUrl(*item)) continue;
    std::string url = *item, user, password;
    const bool loginInUrl = SplitLogin(url, user, password);
    if (!loginInUrl && !basic && s.useLogin) {
      user = s.loginUser;
      password = s.loginPass;
    }

    out.Line("Url=", url);
    std::string folder = FolderPart(SaveFolderFor(s.saveFolder, url, s.saveMethod));
    if (!folder.empty()) out.Line("Folder=", folder);
    out.Line("ID=1");
    if (!basic && s.priorIndex != 0) {
      // "Do not download" (10) is Iria's priority 0.
      out.Line("Priority=", std::to_string(s.priorIndex == 10 ? 0 : s.priorIndex));
    }
    if (!basic) {
      out.Flag("AutoDown=", s.autoStart != 0);
      out.Flag("DeleteQue=", s.autoDelete != 0);
    }
    if (!user.empty()) {
      out.Line("Author=1");
      out.Line("User=", user);
      out.Line(loginInUrl ? "Password=" : "Pass=", password);
    }
    if (s.referDefault == 0) {
      out.Line("HTTPReferrerType=5");
      out.Line("HTTPReferrerStr=", RefererFor(url, s.referIndex));
    }
    if (s.agentDefault == 0) {
      if (auto agent = UserAgentFor(s, UserAgents())) {
        out.Line("RandomUserAgent=0");
        out.Line("HTTPAgentType=4");
        out.Line("HTTPAgentStr=", *agent);
      }
    }
    if (s.useHttpProxy) {
      if (const CDatProxy* proxy =
              ChooseProxy(HttpProxies(), s.randomHttpProxy != 0, s.httpProxyID)) {
        out.Line("UseHttpProxy=1");
        out.Line("HttpProxy=", StripProxyScheme(proxy->server));
        out.Line("HttpProxyUser=", proxy->user);
        out.Line("HttpProxyPassword=", proxy->password);
        if (s.noUseCache) out.Line("NoCache=1");
      }
    }
    if (s.useFtpProxy) {
      if (const CDatProxy* proxy = ChooseProxy(FtpProxies(), s.randomFtpProxy != 0, s.ftpProxyID)) {
        out.Line("UseFtpProxy=1");
        out.Line("FtpProxy=", StripProxyScheme(proxy->server));
        out.Line("FtpProxyUser=", proxy->user);
        out.Line("FtpProxyPassword=", proxy->password);
        out.Flag("FtpProxyType=", proxy->userAtSite != 0);
      }
    }
    out.Line("");
  }
  return out.Cp932();
}

bool CDwnIria::RegisterList(const TnlStringArray& list) {
  const std::string path = TempListPath();
  if (list.Empty() || path.empty()) return false;
  if (!Detect()) return false;
  if (!IsRunning()) {
    Launch();
    Sleep(500);
  }
  if (!WriteList(path, list)) return false;
  bool handedOver = false;
  if (auto iria = sys_.automation->CreateObject(clsid)) {
    handedOver = iria->Invoke(kDispImportList, InvokeKind::Method, {path}).has_value();
  }
  // On every way out: a list left behind would hold the logins of the items.
  DeleteTempFile(path);
  return handedOver;
}

}  // namespace tnl
