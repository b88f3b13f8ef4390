/*
 * Implements the adapter base and the plain list format. Detect fills name, icons and exePath;
 * subclasses instead wrap their own check in DetectOnce, DetectComServer or DetectInstallDir so
 * that it runs once. A hand-over writes the list to a temporary file in the application folder,
 * launches the program with it, waits, and deletes the file. Item attributes come from the
 * document's lists, with static empty lists standing in when there is no document, and every
 * system effect goes through sys_.
 */
#include "adapters/dwn_base.h"

#include <algorithm>
#include <chrono>

#include "adapters/item_attributes.h"
#include "adapters/list_file_reader.h"
#include "engine/analyzer.h"
#include "engine/text_codec.h"
#include "platform/atomic_file.h"
#include "platform/process.h"
#include "platform/string_table.h"

namespace tnl {
namespace {

constexpr unsigned kIdsListFormatName = 57393;
constexpr unsigned kIdsListFilter = 57396;
// The program's own icon stands for the list format.
constexpr int kProgramIcon = 137;

// The default clock: the current time in the local zone, filled by the reentrant localtime_r.
std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

CDwnBase::CDwnBase(const SystemServices& services)
    : CDwnBase(services, kDwnList, ".txt", kIdsListFilter) {}

// The list file name follows the extension: ".txt" gives "tarnel.txt".
CDwnBase::CDwnBase(const SystemServices& services, int adapterId, const char* extension,
                   unsigned filterEntry)
    : listExt(extension),
      fileFilter(LoadString(filterEntry)),
      listFileName(std::string("tarnel") + extension),
      id(adapterId),
      sys_(services),
      clock_(LocalNow) {}

// ---- The list format

bool CDwnBase::Detect() {
  // Looked at on every call: the document calls it again after "ListAppPath" changed.
  largeIcon = Icon{"", kProgramIcon, 32};
  smallIcon = Icon{"", kProgramIcon, 16};
  // The list format always reports itself installed and detected, even with an empty exePath;
  // RegisterList checks exePath itself.
  installed = 1;
  name = LoadString(kIdsListFormatName);
  exePath = document ? document->ListAppPath() : std::string();
  detected = 1;
  return true;
}

// The list format has no running state, so a hand-over that must run always launches it.
bool CDwnBase::IsRunning() { return false; }

std::string CDwnBase::FormatList(const TnlStringArray& list) {
  // A plain list in this platform's own form: UTF-8, LF.
  std::string text;
  for (size_t i = 0; i < list.Count(); ++i) {
    if (const std::string* item = list.GetAt(i)) text += LineValue(*item) + "\n";
  }
  return text;
}

bool CDwnBase::WriteList(const std::string& path, const TnlStringArray& list) {
  // Lists carry logins and proxy passwords: readable by their owner only.
  return WriteFileAtomically(path, FormatList(list)).ok;
}

bool CDwnBase::RegisterList(const TnlStringArray& list) {
  const std::string path = TempListPath();
  // A non-empty path means a document is set, which the use of document below relies on.
  if (list.Empty() || path.empty()) return false;
  if (exePath.empty()) return false;
  if (!WriteList(path, list)) return false;
  const bool started = Launch(document->ListAppOption() + " \"" + path + "\"");
  // Launch returns when the program has opened the file or after 5000 ms at most; the extra 500 ms
  // come before the file is deleted under it.
  Sleep(500);
  DeleteTempFile(path);
  // A program that could not be started got nothing: the caller must keep its list.
  return started;
}

// ---- Shared operations

bool CDwnBase::ReadList(const std::string& path, TnlStringArray& list) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes) || bytes.empty()) return false;
  // The text ends at the first NUL: "a\0b" keeps "a", and with no NUL find returns npos and the
  // minimum keeps the whole size.
  bytes.resize(std::min(bytes.find('\0'), bytes.size()));
  const std::string text = DecodeFileText(bytes);
  // A recognized manager format gives only its item text; otherwise the whole decoded text is
  // analyzed.
  const std::optional<std::string> items = ListFileItems(path, text);
  // List files hold whole addresses: no alias is looked up in them.
  TnlAnalyzeOption option;
  option.DisableAliases();
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  if (analyzer.Analyze(items ? *items : text)) {
    for (size_t i = 0; i < analyzer.Count(); ++i) {
      if (const std::string* url = analyzer.GetAt(i)) list.Add(*url);
    }
  }
  // A readable file that yields no URL still answers true and leaves the list unchanged.
  return true;
}

bool CDwnBase::Launch(const std::string& argumentText) {
  return sys_.launcher->Launch(BuildCommandLine(exePath, argumentText));
}

std::optional<std::string> CDwnBase::LookupComServer(const std::string& progId,
                                                     const std::string& subkey) {
  std::optional<Clsid> found = sys_.registry->ClsidFromProgId(progId);
  if (!found) return std::nullopt;
  // clsid is replaced only when the ProgID is registered, even if its server key then turns out to
  // be missing.
  clsid = *found;
  return sys_.registry->ReadString(RegistryRoot::ClassesRoot, ComServerKey(clsid, subkey), "");
}

std::string CDwnBase::SaveFolderFor(const std::string& baseFolder, const std::string& url,
                                    int method) const {
  // A function-level static, so the returned reference stays valid without a document.
  static const CDatList<CDatExtension> kNone;
  return tnl::SaveFolderFor(baseFolder, url, method,
                            document ? document->ExtensionFolders() : kNone, Now());
}

std::string CDwnBase::FolderForExtension(const std::string& extension) const {
  if (!document) return {};
  return tnl::FolderForExtension(document->ExtensionFolders(), extension);
}

std::string CDwnBase::RefererFor(const std::string& url, int mode) const {
  return tnl::RefererFor(url, mode, setting.userRefer);
}

// ---- Detection

bool CDwnBase::DetectOnce(const std::function<bool()>& check) {
  if (detected) return installed != 0;
  // detected is set before check runs, so check runs at most once even when it fails.
  detected = 1;
  installed = check() ? 1 : 0;
  return installed != 0;
}

bool CDwnBase::DetectComServer(std::initializer_list<const char*> progIds, const char* subkey,
                               const char* exeName, const std::string& displayName) {
  std::optional<std::string> server;
  for (const char* progId : progIds) {
    server = LookupComServer(progId, subkey);
    if (server) break;
  }
  if (!server) return false;
  // An empty exeName keeps the server path; otherwise, for a server "C:/App/srv.dll" and exeName
  // "app.exe", it gives "C:/App/app.exe".
  exePath = *exeName ? FolderPart(*server) + exeName : *server;
  // Only icon index 0 is tried; a server without icons there fails detection, though exePath has
  // been set.
  if (!TakeIcons(0)) return false;
  name = displayName;
  return true;
}

bool CDwnBase::DetectInstallDir(const char* keyPath, const char* exeName,
                                std::initializer_list<int> iconIndices,
                                const std::string& displayName) {
  std::optional<std::string> folder =
      sys_.registry->ReadString(RegistryRoot::LocalMachine, keyPath, "InstallDir");
  if (!folder) return false;
  exePath = *folder + "/" + exeName;
  // The first index that yields icons wins; when none does the answer is false, with exePath
  // already set.
  for (int index : iconIndices) {
    if (TakeIcons(index)) {
      name = displayName;
      return true;
    }
  }
  return false;
}

bool CDwnBase::TakeIcons(int index) {
  std::optional<IconPair> icons = sys_.icons->ExtractIcons(exePath, index);
  if (!icons) return false;
  largeIcon = icons->large;
  smallIcon = icons->small;
  return true;
}

// ---- Helpers of the hand-over

std::string CDwnBase::TempListPath() const {
  if (!document) return {};
  return document->AppFolder() + "/" + listFileName;
}

std::tm CDwnBase::Now() const { return clock_(); }

std::string CDwnBase::BeginHandOver(const TnlStringArray& list, bool mustRun) {
  const std::string path = TempListPath();
  if (list.Empty() || path.empty()) return {};
  if (!Detect()) return {};
  // Launch is called without arguments, and its result is not checked here.
  if (mustRun && !IsRunning()) {
    Launch();  // whether it started shows in the hand-over itself
    Sleep(500);
  }
  return path;
}

std::optional<std::string> CDwnBase::ItemUserAgent() const {
  // A non-zero agentDefault leaves the item without a user agent.
  if (setting.agentDefault != 0) return std::nullopt;
  return UserAgentFor(setting, UserAgents());
}

const CDatProxy* CDwnBase::ItemHttpProxy() const {
  if (!setting.useHttpProxy) return nullptr;
  // Which proxy is chosen is left to ChooseProxy, given the random flag and the stored proxy ID.
  return ChooseProxy(HttpProxies(), setting.randomHttpProxy != 0, setting.httpProxyID);
}

const CDatProxy* CDwnBase::ItemFtpProxy() const {
  if (!setting.useFtpProxy) return nullptr;
  return ChooseProxy(FtpProxies(), setting.randomFtpProxy != 0, setting.ftpProxyID);
}

const CDatList<std::string>& CDwnBase::UserAgents() const {
  static const CDatList<std::string> kNone;
  return document ? document->UserAgents() : kNone;
}

const CDatList<CDatProxy>& CDwnBase::HttpProxies() const {
  static const CDatList<CDatProxy> kNone;
  return document ? document->HttpProxies() : kNone;
}

const CDatList<CDatProxy>& CDwnBase::FtpProxies() const {
  static const CDatList<CDatProxy> kNone;
  return document ? document->FtpProxies() : kNone;
}

void CDwnBase::Sleep(int milliseconds) {
  sys_.sleeper->Sleep(std::chrono::milliseconds(milliseconds));
}

void CDwnBase::DeleteTempFile(const std::string& path) { sys_.files->DeleteFile(path); }

bool CDwnBase::AnyWindow(const std::function<bool(const TopLevelWindow&)>& match) {
  // The scan stops at the first window that matches.
  for (const TopLevelWindow& window : sys_.windows->TopLevelWindows()) {
    if (match(window)) return true;
  }
  return false;
}

}  // namespace tnl
