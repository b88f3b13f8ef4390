// CTarnelDoc: the one document. It owns the settings, the alias table, the URL store and the URL
// list that the main view shows; every request that turns text into URLs is one of its
// operations. It knows no user-interface toolkit: the view tells it the user's current choices
// (ViewChoices) and listens to it through a DocumentObserver.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/url_store.h"
#include "engine/alias_table.h"
#include "engine/analyze_option.h"
#include "engine/string_array.h"
#include "settings/dat_dl_setting.h"
#include "settings/dat_tarnel.h"
#include "settings/settings.h"

namespace tnl {

// The user's current choices in the main view, as the view tells them to the document.
struct ViewChoices {
  int filterIndex = 0;      // the filter box: 0 = no filtering, k = filters[k]
  int settingIndex = 0;     // the download setting: 0 = the built-in "Default", k = profiles[k-1]
  int priorityIndex = 0;    // 0 "Default", 1 (high) … 9 (low), 10 do not download
  int saveMethodIndex = 0;  // 0 "Default" … 9, as "SaveMethod"
  int httpProxyIndex = 0;   // 0 no proxy, 1 random, p >= 2 httpProxies[p-2]
  std::string saveFolder;   // the save-folder box
};

// How the document tells its view what happened to the URL list.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  // Entries [first, first + count) of the URL list are new.
  virtual void OnItemsAppended(size_t first, size_t count) = 0;
  // The URL list was rebuilt or emptied: show it afresh.
  virtual void OnListReset() = 0;
  // A drop in analyse-only mode: show the main window if it is hidden and bring it to the front.
  virtual void OnShowMainWindow() {}
};

// Files dropped on the drop window, read in drop order.
struct DroppedFiles {
  std::string text;                     // the contents of the accepted files, concatenated
  std::vector<std::string> notText;     // files that look binary (IsBinaryText)
  std::vector<std::string> unreadable;  // files that could not be read
};

// What became of dropped text.
enum class DropOutcome {
  kAnalyzed,  // analysed into the URL list (the main window was asked to show itself)
  kSent,      // analysed and handed to the current download manager
  kNotSent,   // full auto, but the hand-over failed or was cancelled
};

// Messages for the rejected files of a drop.
inline constexpr char kNotTextFileMessage[] = "有効なテキストファイルではありません";
inline constexpr char kUnreadableFileMessage[] = "ファイルを読み込めませんでした";

class CTarnelDoc {
 public:
  // Drop-window menu items whose check marks the document sets.
  static constexpr int kFillZeroItem = 32847;
  static constexpr int kForceToExpandItem = 32849;

  // Seeds the process-wide generator from the time, reads every setting of appFolder (screen
  // decides which stored window positions are visible), the user agents and the alias file.
  CTarnelDoc(std::string appFolder, const ScreenRect& screen);
  // Writes the settings (SaveSettings).
  ~CTarnelDoc();
  CTarnelDoc(const CTarnelDoc&) = delete;
  CTarnelDoc& operator=(const CTarnelDoc&) = delete;

  const std::string& AppFolder() const { return appFolder_; }
  const std::string& AliasPath() const { return aliasPath_; }
  const std::string& IniPath() const { return iniPath_; }
  const std::string& DlsetPath() const { return dlsetPath_; }

  // Every option, profile and list; read at construction, written at destruction.
  Settings& GetSettings() { return settings_; }
  CDatTarnel& Options() { return settings_.options; }
  // What went wrong while reading the settings at construction.
  const SettingsResult& LoadResult() const { return loadResult_; }
  const TnlAliasTable& AliasTable() const { return aliasTable_; }
  // The built-in profile "Default": the profile defaults, never stored.
  const CDatDLSetting& DefaultSetting() const { return defaultSetting_; }
  // "ShowDropWin" as it was at construction.
  bool ShowDropAtStart() const { return showDropAtStart_; }
  // The check mark of a drop-window menu item the document looks after.
  bool DropMenuChecked(int item) const;

  // The view and its choices. The observer (not owned) must outlive the document or be reset.
  void SetObserver(DocumentObserver* observer) { observer_ = observer; }
  void SetChoices(const ViewChoices& choices) { choices_ = choices; }
  const ViewChoices& Choices() const { return choices_; }
  // saveFolderText = the view's save folder.
  void FetchSaveFolder() { saveFolderText_ = choices_.saveFolder; }
  const std::string& SaveFolderText() const { return saveFolderText_; }

  // The analysis record of the options (the defaults of TnlAnalyzeOption): the tabs and the drop
  // window start every request from a copy of it.
  const TnlAnalyzeOption& AnalyzeOption() const { return analyzeOption_; }

  // Analyses text with option (none: nothing happens) and the alias table, extraValues (when
  // given) added after each innermost bracket; the new URLs go to the store (shuffled when
  // "ShuffleList" is on) and those the current filter lets pass to the URL list. Answers true.
  bool AnalyzeText(std::string_view text, TnlAnalyzeOption* option,
                   std::optional<std::string_view> extraValues = std::nullopt);
  // Splits a sample address into prefix, first value, last value and suffix, guessing a first
  // value that the address does not give ("r00", "a" or "1" by the kind of the last value).
  // With singleUrl the address with its first value is parts[0] and the rest are empty.
  bool SplitTemplate(std::string_view address, std::array<std::string, 4>& parts, bool singleUrl);
  // The first value that goes with a last value when an address gives none: "r00" for one letter
  // r to z followed by nothing or digits only (a split archive's part, r15 or s), "a" for letters
  // only, "1" for digits only, else empty.
  static std::string GuessFirstValue(std::string_view last);
  // Text dropped on the drop window or pasted into it: rebuilt into range templates when
  // "AutoFillOnDrop" is on, then analysed into the URL list, or with "FullAuto" handed over.
  DropOutcome ProcessDroppedText(std::string text);
  // The "AutoFillOnDrop" rebuild: each line that splits into a first and a last value becomes
  // "prefix[first-last]suffix" with the bounds aligned; other lines are left out.
  std::string AutoFillText(std::string_view text);

  // The filter list entry 0 and any index outside the list answer list itself; another index
  // answers the non-null entries of list that filters[index] lets pass, in order.
  const TnlStringArray& FilterList(int index, const TnlStringArray& list);
  // The URL list = the non-null entries of the store that filters[index] lets pass; the
  // observer is told to show it afresh.
  void Refilter(int index);
  // Adds list to the store, in a shuffled order when "ShuffleList" is on.
  void ShuffleAndStore(const TnlStringArray& list);
  // Takes text out of the store; the view then calls Refilter.
  void RemoveItem(std::string_view text);
  // Empties the store, the URL list and the filter scratch; the observer is told.
  void ClearList();
  // The URLs in the store.
  size_t CountItems() const { return urlStore_.CountLive(); }

  // Pads or cuts the first and last values of a range for "FillZero".
  void AlignRangeBounds(std::string& first, std::string& last) const;
  // Store "FillZero" / "ForceToExpand" and set the check mark of the drop-window menu item.
  void SetFillZero(bool on);
  void SetForceToExpand(bool on);
  // True when any byte is 1 … 7 or 255: not a text file.
  static bool IsBinaryText(std::string_view text);
  // Reads each file whole, in order; files that look binary or cannot be read are reported and
  // add nothing.
  static DroppedFiles ReadDroppedFiles(const std::vector<std::string>& paths);
  // Renames _Alias.txt to Alias.txt when only the former exists, then loads the alias file;
  // answers the loader's result.
  bool ReloadAliases();

  SettingsResult LoadSettings();
  // Stores the save folder (and later the selected downloader) in the options, then replaces
  // Tarnel.ini and dlset.ini.
  SettingsResult SaveSettings();
  void LoadUserAgents() { settings_.LoadUserAgents(); }

  // The URL list: exactly what the main view's list shows, in order.
  size_t UrlCount() const { return urlList_.size(); }
  std::string_view UrlAt(size_t i) const { return urlStore_.Items().At(urlList_[i]); }
  // The URL list as texts.
  TnlStringArray UrlListTexts() const;
  const TnlUrlStore& UrlStore() const { return urlStore_; }
  // Guards the store, the URL list and the filter scratch; the thread that holds it may take it
  // again.
  std::recursive_mutex& Lock() { return lock_; }

 private:
  // The filter at index; null for entry 0 and indices outside the list, which let all pass.
  const CDatExtFilter* FilterAt(int index) const;
  // The store's last added URLs that the current filter lets pass go to the URL list, and the
  // observer is told. The caller holds the lock.
  void ShowLastAdded();
  // Adds list to the store as ShuffleAndStore does.
  void StoreShuffled(const PackedTexts& list);

  std::string appFolder_;
  std::string aliasPath_;
  std::string iniPath_;
  std::string dlsetPath_;
  ScreenRect screen_;
  Settings settings_;
  SettingsResult loadResult_;
  bool showDropAtStart_ = false;
  bool fillZeroChecked_ = false;
  bool forceToExpandChecked_ = false;
  std::string saveFolderText_;
  TnlStringArray filterScratch_;
  std::vector<size_t> urlList_;  // positions in the store's items
  CDatDLSetting defaultSetting_;
  TnlAliasTable aliasTable_;
  TnlUrlStore urlStore_;
  std::recursive_mutex lock_;
  DocumentObserver* observer_ = nullptr;
  ViewChoices choices_;
  TnlAnalyzeOption analyzeOption_;
};

}  // namespace tnl
