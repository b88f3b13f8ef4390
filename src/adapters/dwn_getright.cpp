/*
 * Hands a download list to GetRight by writing a .grx file and starting the GetRight executable
 * twice, first with "/RESUMEDLG" and then with the file's path. Detect finds the program through
 * its install directory in the registry, and IsRunning looks for its status window by exact title.
 * FormatList builds the list file's text as one block of "Key: value" lines per item.
 */
#include "adapters/dwn_getright.h"

#include "adapters/item_attributes.h"
#include "adapters/list_text.h"

namespace tnl {
namespace {

constexpr unsigned kIdsGetRightFilter = 57399;

}  // namespace

CDwnGetRight::CDwnGetRight(const SystemServices& services)
    : CDwnBase(services, kDwnGetRight, ".grx", kIdsGetRightFilter) {}

bool CDwnGetRight::Detect() {
  return DetectOnce([this] {
    return DetectInstallDir("Software\\Headlight\\GetRight", "getright.exe", {0}, "GetRight");
  });
}

bool CDwnGetRight::IsRunning() {
  return AnyWindow([](const TopLevelWindow& w) { return w.title == "GetRight Download Status"; });
}

std::string CDwnGetRight::FormatList(const TnlStringArray& list) {
  const CDatDLSetting& s = setting;
  CrLfText out;
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* item = list.GetAt(i);
    if (!item || IsStreamingUrl(*item)) continue;
    // GetRight takes the profile's login in place of one in the URL.
    const ItemLogin login = LoginOf(*item, s, true);
    out.Line("URL: ", login.url);
    // No File line is written when the save method yields no folder, for example a method outside
    // 1–9, for which SaveFolderFor returns empty.
    std::string folder = FolderPart(SaveFolderFor(s.saveFolder, login.url, s.saveMethod));
    if (!folder.empty()) out.Line("File: ", folder + FileNamePart(login.url));
    // The password line is written only together with a user name.
    if (!login.user.empty()) {
      out.Line("User: ", login.user);
      out.Line("PassPlain: ", login.password);
    }
    out.Line("");
  }
  return out.Cp932();
}

bool CDwnGetRight::RegisterList(const TnlStringArray& list) {
  const std::string path = BeginHandOver(list, false);
  if (path.empty()) return false;
  Launch("/RESUMEDLG");
  Sleep(300);
  if (!WriteList(path, list)) return false;
  // GetRight takes the path as its whole argument text, unquoted.
  const bool started = Launch(path);
  Sleep(300);
  // The file is deleted after the pause, whether or not the second start succeeded.
  DeleteTempFile(path);
  return started;
}

}  // namespace tnl
