/*
 * Hands a download list to ReGet by writing a .wrg file and starting ReGet with "-Add" and the
 * quoted path. Detect finds the install directory through the registry, and IsRunning matches a
 * top-level window titled exactly "ReGet". FormatList writes one comment header, then one block of
 * key=value lines per non-streaming item. Each block opens with "Info=" and ends with "Url=" and a
 * blank line.
 */
#include "adapters/dwn_reget.h"

#include "adapters/item_attributes.h"
#include "adapters/list_text.h"

namespace tnl {
namespace {

constexpr unsigned kIdsReGetFilter = 57398;

}  // namespace

CDwnReGet::CDwnReGet(const SystemServices& services)
    : CDwnBase(services, kDwnReGet, ".wrg", kIdsReGetFilter) {}

bool CDwnReGet::Detect() {
  return DetectOnce([this] {
    return DetectInstallDir("Software\\Vantrel\\ReGet", "Reget.exe", {2, 0}, "ReGet");
  });
}

bool CDwnReGet::IsRunning() {
  return AnyWindow([](const TopLevelWindow& w) { return w.title == "ReGet"; });
}

std::string CDwnReGet::FormatList(const TnlStringArray& list) {
  const CDatDLSetting& s = setting;
  // Basic settings replace the advanced flags with a single "Advanced=0".
  const bool basic = s.basicDefault != 0;
  CrLfText out;
  // The header is written once, before all blocks.
  out.Line("; Created by ", kTarnelVersionText);
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* item = list.GetAt(i);
    if (!item || IsStreamingUrl(*item)) continue;
    const ItemLogin login = LoginOf(*item, s);

    out.Line("Info=");
    std::string folder = FolderPart(SaveFolderFor(s.saveFolder, login.url, s.saveMethod));
    if (!folder.empty()) out.Line("StoreIn=", folder);
    // Each block gets exactly one Advanced line: "1" here, or "0" further down with basic
    // settings.
    if (!basic) out.Line("Advanced=1");
    if (!login.user.empty()) {
      out.Line("Login=1");
      out.Line("UserName=", login.user);
      out.Line("Password=", login.password);
    }
    if (!basic) {
      out.Flag("AutoStart=", s.autoStart != 0);
      // Both start flags follow the same autoStart setting.
      out.Flag("AutoStartPaused=", s.autoStart != 0);
      out.Flag("DeleteAfterDownload=", s.autoDelete != 0);
    } else {
      out.Line("Advanced=0");
    }
    if (s.referDefault == 0) out.Line("RefererStr=", RefererFor(login.url, s.referIndex));
    if (auto agent = ItemUserAgent()) {
      out.Line("UserAgent=6");
      out.Line("UserAgentStr=", *agent);
    }
    // A proxy that cannot be chosen is written as no proxy.
    if (const CDatProxy* http = ItemHttpProxy()) {
      out.Line("UseHttpProxy=1");
      // The server is written as given, scheme included, unlike in the Iria and Irvine lists.
      out.Line("HttpProxyAddress=", http->server);
      out.Line("HttpUserName=", http->user);
      out.Line("HttpPassWord=", http->password);
      // ForceReload follows noUseCache and is written only when an HTTP proxy is chosen.
      out.Flag("ForceReload=", s.noUseCache != 0);
    } else {
      out.Line("UseHttpProxy=0");
    }
    if (const CDatProxy* ftp = ItemFtpProxy()) {
      out.Line("UseFtpProxy=1");
      out.Line("FtpProxyAddress=", ftp->server);
      out.Line("FtpUserName=", ftp->user);
      out.Line("FtpPassWord=", ftp->password);
      out.Flag("FtpProxyType=", ftp->userAtSite != 0);
    } else {
      out.Line("UseFtpProxy=0");
    }
    out.Line("Url=", login.url);
    out.Line("");
  }
  return out.Cp932();
}

bool CDwnReGet::RegisterList(const TnlStringArray& list) {
  const std::string path = BeginHandOver(list, true);
  if (path.empty()) return false;
  if (!WriteList(path, list)) return false;
  // This start hands the list over, whether or not ReGet was running before.
  const bool started = Launch("-Add \"" + path + "\"");
  Sleep(1000);
  // The file is deleted after the one-second pause, whether or not the start succeeded.
  DeleteTempFile(path);
  // The result says only whether ReGet was started, not whether it took the list.
  return started;
}

}  // namespace tnl
