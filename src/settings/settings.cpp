/*
 * Loads all settings from Tarnel.ini and the download-setting file into Settings, and writes them
 * back. Load reads the options, lists and proxies before the profiles, because the proxy lists
 * yield the identifier translation that every download-setting profile needs. List sections share
 * one shape, a "Lists" count plus keys field_i, and OpenList bounds how many records are read.
 * LoadSettings records files that could not be read or do not read as settings. SaveSettings uses
 * those records to refuse to overwrite the first kind and to set aside the second before writing
 * fresh content.
 */
#include "settings/settings.h"

#include <algorithm>
#include <unordered_map>

#include "engine/tokenizer.h"
#include "platform/string_table.h"
#include "settings/broken_file.h"
#include "settings/user_agents.h"

namespace tnl {
namespace {

// Sections of a current Tarnel.ini that are not download-setting profiles of the older layout.
constexpr const char* kNotProfiles[] = {
    "General",         "Filter",       "Extensions",    "Http Proxy",     "Ftp Proxy",
    "Analysis Option", "Experimental", "SearchHistory", "ReplaceHistory", "Alphabet",
    "Aria2",
};

// The built-in filters that stand in for an empty filter list.
constexpr struct {
  const char* extensions;
  int exclude;
} kBuiltInFilters[] = {
    {"htm;html;sht;shtml;cgi;pl;asp;php;dll;exe", 1},
    {"zip;lzh;cab;rar", 0},
    {"avi;mpg;mpeg;mov;qt;rm", 0},
    {"jpg;jpe;jpeg", 0},
    {"gif;png", 0},
    {"wav;au;mp2;mp3;mid", 0},
    {"txt;lst", 0},
    {"htm;html", 0},
};

// No list of the program comes near this many records; a damaged file must not make billions.
constexpr long long kMaxListRecords = 100000;

// Makes section current and answers how many records to read from it: its "Lists" count, but
// no more than one past the highest record index stored there (records beyond would be empty)
// and no more than kMaxListRecords.
int OpenList(CIniProfile& profile, const char* section) {
  profile.SetSection(section);
  int count = 0;
  // A missing or non-numeric count reads as 0, and a negative one also gives no records.
  profile.Key("Lists").GetInt(count);
  if (count <= 0) return 0;
  const IniFile::Section* stored = profile.Content().FindSection(section);
  long long end = 0;
  // Every key of the section with an underscore and a digit suffix counts, whatever its field
  // name; "Lists" itself has none.
  for (const IniFile::Entry& entry : stored ? stored->Entries() : std::vector<IniFile::Entry>{}) {
    size_t underscore = entry.key.rfind('_');
    if (underscore == std::string::npos) continue;
    std::string_view digits = std::string_view(entry.key).substr(underscore + 1);
    // At most 10 digits keeps stoll within long long.
    if (digits.empty() || digits.size() > 10 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    end = std::max(end, std::stoll(std::string(digits)) + 1);
  }
  // E.g. Lists=5 with keys up to Server_2 gives 3 records, and Lists=9999999 with keys up to _4
  // gives 5.
  return static_cast<int>(std::min({static_cast<long long>(count), end, kMaxListRecords}));
}

void LoadTexts(CIniProfile& profile, const char* section, const char* field,
               std::vector<std::string>& out) {
  out.clear();
  int n = OpenList(profile, section);
  for (int i = 0; i < n; ++i) out.push_back(profile.ReadString(ListKey(field, i), ""));
}

void SaveTexts(CIniProfile& profile, const char* section, const char* field,
               const std::vector<std::string>& texts) {
  profile.SetSection(section);
  // The count is written before the records, so an empty list still stores Lists=0.
  profile.Key("Lists").PutInt(static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    profile.Key(ListKey(field, static_cast<int>(i))).PutString(texts[i]);
  }
}

// Reads a proxy list, renumbers every entry to its position and answers, per position, the
// identifier the entry was stored with.
std::vector<int> LoadProxies(CIniProfile& profile, const char* section, ProxyKind kind,
                             CDatList<CDatProxy>& list) {
  list.RemoveAll();
  std::vector<int> storedIds;
  int n = OpenList(profile, section);
  for (int i = 0; i < n; ++i) {
    CDatProxy proxy;
    proxy.Load(profile, i, kind);
    storedIds.push_back(proxy.id);
    // The entry is renumbered to its position, and its old identifier is kept in storedIds so
    // profiles can be mapped onto the new numbering.
    proxy.id = i;
    list.Add(proxy);
  }
  // New entries then number on from the list length, after the positions already taken.
  SetNextProxyId(n, kind);
  return storedIds;
}

void SaveProxies(CIniProfile& profile, const char* section, ProxyKind kind,
                 const CDatList<CDatProxy>& list) {
  profile.SetSection(section);
  profile.Key("Lists").PutInt(list.Count());
  for (int i = 0; i < list.Count(); ++i) list[i].Save(profile, i, kind);
}

// Turns a stored proxy identifier into the position of the first entry stored with it; -1 when
// no entry was.
class ProxyIdTranslation {
 public:
  explicit ProxyIdTranslation(const std::vector<int>& storedIds) {
    for (size_t i = 0; i < storedIds.size(); ++i) {
      // try_emplace keeps the first position of a duplicated identifier: stored ids {7, 3, 7} map
      // 7 to 0 and 3 to 1, and 5 maps to -1.
      positions_.try_emplace(storedIds[i], static_cast<int>(i));
    }
  }
  int operator()(int storedId) const {
    auto it = positions_.find(storedId);
    return it == positions_.end() ? -1 : it->second;
  }

 private:
  std::unordered_map<int, int> positions_;
};

void AppendReadingLines(unsigned id, TnlStringArray& readingList) {
  // Each ':'-separated piece of the string-table text becomes one reading line.
  TnlTokenizer pieces(":", /*noQuotes=*/true);
  pieces.Split(LoadString(id));
  for (size_t i = 0; i < pieces.Count(); ++i) readingList.Add(pieces.At(i));
}

}  // namespace

void Settings::Load(CIniProfile& tarnel, CIniProfile* dlset, const ScreenRect& screen) {
  // The section list first: the older layout keeps its profiles among these sections.
  std::vector<std::string> tarnelSections;
  for (const IniFile::Section& s : tarnel.Content().Sections()) tarnelSections.push_back(s.Name());

  options.Load(tarnel, screen);
  tarnel.SetSection("Experimental");
  tarnel.Key("ReGet2").GetInt(reget2);
  tarnel.Key("DownloadAccelerator").GetInt(downloadAccelerator);
  aria2.Load(tarnel);

  LoadTexts(tarnel, "SearchHistory", "Search", searchHistory);
  LoadTexts(tarnel, "ReplaceHistory", "Replace", replaceHistory);
  // The proxy lists must be read before the profiles below, which translate their proxy
  // identifiers through these objects.
  ProxyIdTranslation httpIds(LoadProxies(tarnel, "Http Proxy", ProxyKind::kHttp, httpProxies));
  ProxyIdTranslation ftpIds(LoadProxies(tarnel, "Ftp Proxy", ProxyKind::kFtp, ftpProxies));

  extensionFolders.RemoveAll();
  for (int i = 0, n = OpenList(tarnel, "Extensions"); i < n; ++i) {
    CDatExtension extension;
    extension.Load(tarnel, i);
    extensionFolders.Add(extension);
  }

  filters.RemoveAll();
  CDatExtFilter noFiltering;
  // Entry 0 is always the built-in "no filtering" entry, so stored filter i lands at i + 1.
  noFiltering.Set(LoadString(kIdsNoFiltering), 0);
  filters.Add(noFiltering);
  for (int i = 0, n = OpenList(tarnel, "Filter"); i < n; ++i) {
    CDatExtFilter filter;
    filter.Load(tarnel, i);
    filters.Add(filter);
  }
  // A count of 1 means no filter was stored, and the eight defaults are added after the built-in
  // entry.
  if (filters.Count() == 1) {
    for (const auto& builtIn : kBuiltInFilters) {
      CDatExtFilter filter;
      filter.Set(builtIn.extensions, builtIn.exclude);
      filters.Add(filter);
    }
  }

  readingList.RemoveAll();
  for (int i = 0, n = OpenList(tarnel, "Alphabet"); i < n; ++i) {
    readingList.Add(tarnel.ReadString(ListKey("Char", i), ""));
  }
  // Readings come from the string table only when the file stored none.
  if (readingList.Empty()) AppendReadingLines(kIdsAlphabetReadings, readingList);
  // Files older than layout 1 had no digit lines; from then on they live in the file.
  if (options.version < 1) AppendReadingLines(kIdsDigitReadings, readingList);

  profiles.clear();
  // Profiles come from the download-setting file when one was given. Otherwise they come from the
  // Tarnel.ini sections not in kNotProfiles, compared without regard to case.
  CIniProfile& source = dlset ? *dlset : tarnel;
  std::vector<std::string> names;
  if (dlset) {
    for (const IniFile::Section& s : dlset->Content().Sections()) names.push_back(s.Name());
  } else {
    for (const std::string& name : tarnelSections) {
      bool known = std::any_of(std::begin(kNotProfiles), std::end(kNotProfiles),
                               [&](const char* n) { return EqualNoCase(name, n); });
      if (!known) names.push_back(name);
    }
  }
  for (const std::string& name : names) {
    if (name.empty()) continue;
    CDatDLSetting profile;
    profile.Load(source, name);
    // A stored proxy identifier becomes a list position, or -1 when no loaded entry had it.
    profile.httpProxyID = httpIds(profile.httpProxyID);
    profile.ftpProxyID = ftpIds(profile.ftpProxyID);
    profiles.push_back(std::move(profile));
  }
}

void Settings::Write(CIniProfile& tarnel, CIniProfile& dlset) const {
  options.Save(tarnel);
  tarnel.SetSection("Experimental");
  // Zero is left out because SaveSettings starts from cleared content, and a missing key reads
  // back as 0.
  if (reget2 != 0) tarnel.Key("ReGet2").PutInt(reget2);
  if (downloadAccelerator != 0) tarnel.Key("DownloadAccelerator").PutInt(downloadAccelerator);

  SaveTexts(tarnel, "SearchHistory", "Search", searchHistory);
  SaveTexts(tarnel, "ReplaceHistory", "Replace", replaceHistory);
  SaveProxies(tarnel, "Http Proxy", ProxyKind::kHttp, httpProxies);
  SaveProxies(tarnel, "Ftp Proxy", ProxyKind::kFtp, ftpProxies);

  tarnel.SetSection("Extensions");
  tarnel.Key("Lists").PutInt(extensionFolders.Count());
  for (int i = 0; i < extensionFolders.Count(); ++i) extensionFolders[i].Save(tarnel, i);

  // Entry 0 is built in, so stored filter i is entry i + 1.
  tarnel.SetSection("Filter");
  // Only the entries after the built-in one are stored; max keeps the count at 0 even for an empty
  // list.
  tarnel.Key("Lists").PutInt(std::max(0, filters.Count() - 1));
  for (int i = 1; i < filters.Count(); ++i) filters[i].Save(tarnel, i - 1);

  tarnel.SetSection("Alphabet");
  tarnel.Key("Lists").PutInt(static_cast<int>(readingList.Count()));
  for (size_t i = 0; i < readingList.Count(); ++i) {
    tarnel.Key(ListKey("Char", static_cast<int>(i))).PutString(readingList.TextAt(i));
  }
  aria2.Save(tarnel);

  // Profiles always go to dlset, including those read from Tarnel.ini sections, so once dlset is
  // flushed the next load reads them from there.
  for (const CDatDLSetting& profile : profiles) profile.Save(dlset);
}

SettingsResult Settings::LoadSettings(const std::string& appFolder, const ScreenRect& screen) {
  SettingsResult result;
  unreadable_.clear();
  if (appFolder.empty()) {
    // Clear marks the content loaded, so nothing is read from disk and every value falls back to
    // its default.
    CIniProfile nothing(kTarnelIniName);  // held in memory only: the defaults
    nothing.Clear();
    Load(nothing, nullptr, screen);
    result.errors.push_back("no application folder to load the settings from");
    return result;
  }
  CIniProfile tarnel(appFolder + "/" + kTarnelIniName);
  CIniProfile dlset(appFolder + "/" + kDlsetIniName);
  broken_.clear();
  for (CIniProfile* file : {&tarnel, &dlset}) {
    // Load reports failure for a file that exists but cannot be read; a missing file is no error
    // here.
    if (FileResult r = file->Load(); !r) {
      result.errors.push_back(r.error);
      unreadable_.push_back(file->FileName());
    } else if (file->Broken()) {
      result.notices.push_back(file->FileName() +
                               " does not read as settings: the defaults are used, and it is "
                               "set aside before the settings are saved");
      broken_.push_back(file->FileName());
    }
  }
  // Without a download-setting file on disk, the profiles are sought among the Tarnel.ini
  // sections.
  Load(tarnel, dlset.Exists() ? &dlset : nullptr, screen);
  return result;
}

SettingsResult Settings::SaveSettings(const std::string& appFolder) const {
  SettingsResult result;
  if (appFolder.empty()) {
    result.errors.push_back("no application folder to save the settings in");
    return result;
  }
  CIniProfile tarnel(appFolder + "/" + kTarnelIniName);
  CIniProfile dlset(appFolder + "/" + kDlsetIniName);
  // Cleared content holds only what Write puts in, and Flush then does not read the disk file
  // first.
  tarnel.Clear();
  dlset.Clear();
  Write(tarnel, dlset);
  for (CIniProfile* file : {&tarnel, &dlset}) {
    // A file that failed to read at load is skipped, so its unread settings are not replaced by
    // defaults.
    if (std::find(unreadable_.begin(), unreadable_.end(), file->FileName()) != unreadable_.end()) {
      result.errors.push_back("not saved: " + file->FileName() +
                              " could not be read at start, and writing it would lose its "
                              "settings");
      continue;
    }
    if (auto it = std::find(broken_.begin(), broken_.end(), file->FileName());
        it != broken_.end()) {
      std::string asidePath;
      // If setting the broken file aside fails, nothing is written over it.
      if (FileResult r = SetAsideBrokenFile(file->FileName(), asidePath); !r) {
        result.errors.push_back(r.error + "; not saved, so that it is not lost");
        continue;
      }
      result.notices.push_back("set aside " + file->FileName() + ", which does not read as "
                               "settings, as " + asidePath);
      // Once set aside, the file is dropped from broken_, so a later save in the same run writes
      // without setting it aside again.
      broken_.erase(it);
    }
    if (FileResult r = file->Flush(); !r) result.errors.push_back(r.error);
  }
  return result;
}

void Settings::LoadUserAgents() { tnl::LoadUserAgents(options, userAgents); }

}  // namespace tnl
