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

#include "adapters/dwn_base.h"
#include "adapters/dwn_document.h"
#include "adapters/dwn_flashget.h"
#include "adapters/dwn_getright.h"
#include "adapters/dwn_iria.h"
#include "adapters/dwn_irvine.h"
#include "adapters/dwn_nettrans.h"
#include "adapters/dwn_reget.h"
#include "adapters/dwn_sakura.h"
#include "document/url_store.h"
#include "engine/alias_table.h"
#include "engine/analyze_option.h"
#include "engine/string_array.h"
#include "platform/system_services.h"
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

// A file dialog that the document asks its view to show.
struct FileDialogRequest {
  bool save = false;             // a save dialog (prompts before overwriting) or an open dialog
  std::string filter;            // description|pattern pairs, ending in "||"
  std::string defaultExtension;  // with its dot: ".txt"
};

// How the document tells its view what happened, and asks it what only the view can answer.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  // Entries [first, first + count) of the URL list are new.
  virtual void OnItemsAppended(size_t first, size_t count) = 0;
  // The URL list was rebuilt or emptied: show it afresh.
  virtual void OnListReset() = 0;
  // A drop in analyse-only mode: show the main window if it is hidden and bring it to the front.
  virtual void OnShowMainWindow() {}
  // A send emptied the list with "ClearAfterSendAll" on: clear the input form.
  virtual void OnClearInputForm() {}
  // Shows a file dialog: the path chosen, or nothing when it was cancelled.
  virtual std::optional<std::string> AskFileName(const FileDialogRequest& request) {
    (void)request;
    return std::nullopt;
  }
  // Called around every file dialog, on every path: entering steps the drop window aside
  // (SuspendForModal), leaving brings it back.
  virtual void SuspendForModal(bool entering) { (void)entering; }
};

// One entry of the downloader menu: the adapter at the same position of Adapters().
struct DownloaderMenuEntry {
  std::string name;
  std::optional<Icon> smallIcon;
  int command = 0;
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

class CTarnelDoc : public DwnDocument {
 public:
  // Drop-window menu items whose check marks the document sets.
  static constexpr int kFillZeroItem = 32847;
  static constexpr int kForceToExpandItem = 32849;
  // The command of the downloader menu's first entry; entry i has kFirstDownloaderCommand + i.
  static constexpr int kFirstDownloaderCommand = 34768;

  // Seeds the process-wide generator from the time, reads every setting of appFolder (screen
  // decides which stored window positions are visible), the user agents and the alias file, and
  // offers the download managers that services find.
  CTarnelDoc(std::string appFolder, const ScreenRect& screen,
             const SystemServices& services = LinuxSystemServices());
  // Writes the settings (SaveSettings).
  ~CTarnelDoc();
  CTarnelDoc(const CTarnelDoc&) = delete;
  CTarnelDoc& operator=(const CTarnelDoc&) = delete;

  // What the adapters read from the document.
  std::string AppFolder() const override { return appFolder_; }
  std::string ListAppPath() const override { return settings_.options.listAppPath; }
  std::string ListAppOption() const override { return settings_.options.listAppOption; }
  const CDatList<std::string>& UserAgents() const override { return settings_.userAgents; }
  const CDatList<CDatProxy>& HttpProxies() const override { return settings_.httpProxies; }
  const CDatList<CDatProxy>& FtpProxies() const override { return settings_.ftpProxies; }
  const CDatList<CDatExtension>& ExtensionFolders() const override {
    return settings_.extensionFolders;
  }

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
  // Stores the save folder and the selected downloader in the options, then replaces Tarnel.ini
  // and dlset.ini.
  SettingsResult SaveSettings();
  void LoadUserAgents() { settings_.LoadUserAgents(); }

  // ---- Hand-over and list files

  // Offers the list format and every download manager found, in menu order; the one stored in
  // "SelectedDownloader" becomes current when it is offered, else the list format.
  void BuildDownloaderMenu();
  const std::vector<DownloaderMenuEntry>& DownloaderMenu() const { return downloaderMenu_; }
  const std::vector<CDwnBase*>& Adapters() const { return adapters_; }
  int CurrentAdapter() const { return currentAdapter_; }
  // A downloader menu command: makes its adapter current. False for another command.
  bool SelectDownloaderCommand(int command);
  // Fills adapter's setting from the chosen download setting and the view's overrides.
  void PrepareAdapter(CDwnBase& adapter);
  // Hands the URL list (indices empty), or the entries of it at indices, to the adapter at
  // adapterIndex. With "DeleteSentItem" the sent URLs leave the list when the hand-over
  // succeeded, and with "ClearAfterSendAll" an emptied list clears the input form. Answers the
  // hand-over's result.
  bool SendList(int adapterIndex, const std::vector<size_t>& indices = {});
  // The drop window's full auto: analyses text and hands the new, filtered URLs straight to the
  // current adapter (or, for the list format without a list program, to a file the user names),
  // leaving the URL list alone.
  bool AnalyzeAndSend(std::string_view text, TnlAnalyzeOption* option);
  // Writes the URL list in the format of the adapter at adapterIndex to a file the user names.
  bool SaveListAs(int adapterIndex);
  // Reads a list file the user names (any format, through the adapter at adapterIndex) into the
  // store and the URL list.
  bool LoadList(int adapterIndex);
  // Starts the current download manager.
  bool LaunchDownloader();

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
  // The adapter at index; null outside Adapters().
  CDwnBase* AdapterAt(int index) const;
  // A file name from the view, with the drop window stepped aside around the dialog.
  std::optional<std::string> AskFileName(const CDwnBase& adapter, bool save);
  // Takes the sent URLs out of the store and the URL list.
  void RemoveSent(const TnlStringArray& sent);

  // The adapters, in the order they are made; Adapters() holds those offered, in menu order.
  CDwnBase listFormat_;
  CDwnIria iria_;
  CDwnIrvine irvine_;
  CDwnSakura sakura_;
  CDwnReGet reget_;
  CDwnGetRight getRight_;
  CDwnFlashGet flashGet_;
  CDwnNetTrans netTrans_;
  std::vector<CDwnBase*> adapters_;
  std::vector<DownloaderMenuEntry> downloaderMenu_;
  int currentAdapter_ = 0;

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
