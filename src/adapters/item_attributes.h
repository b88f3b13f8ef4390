// The per-item attributes the download-manager writers derive from a URL and the download
// setting in force: save path, referer, login, user agent and proxies. Pure text computations
// apart from the date (passed in) and the process-wide random generator.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "settings/dat_dl_setting.h"
#include "settings/dat_extension.h"
#include "settings/dat_list.h"
#include "settings/dat_proxy.h"

namespace tnl {

// True for "rtsp://" and "mms://" items (case-sensitive), which most managers cannot fetch.
bool IsStreamingUrl(std::string_view url);
bool IsRtspUrl(std::string_view url);
bool IsMmsUrl(std::string_view url);

// Takes "user:password@" out of the URL's authority. Scans from after "://": a '/' or the end
// means no login, a second ':' before '@' means no login. On success the URL loses the login and
// user and password receive it; otherwise nothing changes and the answer is false (so
// "user@host" without a password stays in the URL).
bool SplitLogin(std::string& url, std::string& user, std::string& password);

// An item of a list as the manager-format writers hand it over: the URL without its login, and
// the login to write. That is the one taken out of the URL; the profile's "LoginUser" and
// "LoginPass" take part only when the setting applies its own values ("BasicDefault" 0) with
// "UseLogin" on, and then only where the URL held none, or in place of the URL's one when
// profileFirst is set.
struct ItemLogin {
  std::string url;
  std::string user;
  std::string password;
  bool inUrl = false;  // the login came from the URL
};
ItemLogin LoginOf(const std::string& item, const CDatDLSetting& setting, bool profileFirst = false);

// A proxy address without its scheme ("http://proxy:8080" → "proxy:8080"). An address written
// without a scheme is left as it is.
std::string StripProxyScheme(const std::string& address);

// The folder of the first entry whose ';'-separated extension list holds the extension, written
// with or without a leading dot (case-sensitive); empty when none does.
std::string FolderForExtension(const CDatList<CDatExtension>& extensionFolders,
                               const std::string& extension);

// The full local path (folder, '/', file name) that save method 0–9 gives for the URL below the
// base folder, or empty for method 0 and unknown methods (the manager's default then holds).
// today is the local date that method 2 uses. Directory names taken from the URL never climb out
// of the base folder: "." and ".." segments are resolved as a server would resolve them.
std::string SaveFolderFor(const std::string& baseFolder, const std::string& url, int method,
                          const CDatList<CDatExtension>& extensionFolders, const std::tm& today);

// The path up to and including its last '/' (the folder of a SaveFolderFor result).
std::string FolderPart(const std::string& path);
// The URL's text after its last '/'.
std::string FileNamePart(const std::string& url);

// The referer of mode 0–5 for the URL (its login taken out first); userRefer is the text of
// mode 5. Unknown modes give the empty text.
std::string RefererFor(const std::string& url, int mode, const std::string& userRefer);

// The user agent an item gets when the setting asks for one: its own text, or a random entry of
// the list. nullopt when a random entry is asked for and the list is empty: the item then gets
// no user agent.
std::optional<std::string> UserAgentFor(const CDatDLSetting& setting,
                                        const CDatList<std::string>& userAgents);

// The proxy entry of the list at position id, or a random entry; null when the position is
// outside the list or the list is empty: the item then gets no proxy.
const CDatProxy* ChooseProxy(const CDatList<CDatProxy>& proxies, bool random, int id);

// A value for a line-based list file: CR and LF become blanks, so that no value can end its line
// and start another line or item.
std::string LineValue(std::string_view value);

}  // namespace tnl
