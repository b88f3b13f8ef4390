// CTarnelDoc: the one document. It owns the settings, the alias table, the URL store and the URL
// list that the main view shows; every request that turns text into URLs is one of its
// operations. It knows no user-interface toolkit: the view tells it the user's current choices
// (ViewChoices) and listens to it through a DocumentObserver.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "adapters/dwn_base.h"
#include "adapters/dwn_document.h"
#include "document/analysis.h"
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

// Rows [first, first + count) of the URL list.
struct RowRange {
  size_t first = 0;
  size_t count = 0;
  bool operator==(const RowRange&) const = default;
};

// How the document tells its view what happened. The document belongs to one thread, the
// owner (the interface thread); every call below is made on it, after the change and with no
// lock held, so a list model can turn them into its row signals directly.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  // Runs task later on the owner thread (a queued call of the event loop). Work of the
  // document's worker thread comes back through it. Without an event loop: at once.
  virtual void Post(std::function<void()> task) { task(); }
  // Rows [first, first + count) of the URL list are new.
  virtual void OnItemsAppended(size_t first, size_t count) = 0;
  // These rows left the list; the ranges come in descending order of first, each counted in
  // the rows as they were before any of them went.
  virtual void OnItemsRemoved(const std::vector<RowRange>& ranges) {
    (void)ranges;
    OnListReset();
  }
  // The URL list was rebuilt or emptied: show it afresh.
  virtual void OnListReset() = 0;
  // A drop in analyse-only mode: show the main window if it is hidden and bring it to the front.
  virtual void OnShowMainWindow() {}
  // A send emptied the list with "ClearAfterSendAll" on: clear the input form.
  virtual void OnClearInputForm() {}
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
  // How many URLs one step of a commit puts into the list: readers of the list wait at most
  // that long, and the view's event loop runs between two steps.
  static constexpr size_t kCommitSlice = 16384;

  // Seeds the process-wide generator from the time, reads every setting of appFolder (screen
  // decides which stored window positions are visible), the user agents and the alias file, and
  // offers the download managers that services find.
  CTarnelDoc(std::string appFolder, const ScreenRect& screen,
             const SystemServices& services = LinuxSystemServices());
  // Stops a running request and waits for it; writes the settings unless SetSaveOnDestroy(false).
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
  CDatAria2 Aria2() const override { return settings_.aria2; }

  const std::string& AliasPath() const { return aliasPath_; }
  const std::string& IniPath() const { return iniPath_; }
  const std::string& DlsetPath() const { return dlsetPath_; }

  // Every option, profile and list; read at construction. Change them on the owner thread
  // only, and not while a request runs (Busy).
  Settings& GetSettings() { return settings_; }
  CDatTarnel& Options() { return settings_.options; }
  // What went wrong while reading the settings at construction.
  const SettingsResult& LoadResult() const { return loadResult_; }
  // The alias table now; a reload replaces it as a whole, and a reader keeps the one it has.
  std::shared_ptr<const TnlAliasTable> AliasTable() const;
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

  // ---- Analysis

  // Runs request on the document's worker thread: counts first (limits, confirmation), then
  // expands, then puts the new URLs into the store (shuffled when "ShuffleList" is on) and
  // those the current filter lets pass into the URL list, in steps on the owner thread. done is
  // called on the owner thread at the end, also for every answer that changed nothing. One
  // request at a time: another one answers kBusy.
  void StartAnalysis(AnalysisRequest request, std::function<void(const AnalysisResult&)> done);
  // Asks the running request to stop; before its commit started it then changes nothing.
  void CancelAnalysis() { cancel_ = true; }
  bool Busy() const { return busy_; }
  // Of the running request; safe from any thread.
  AnalysisProgress Progress() const { return {produced_.load(), total_.load()}; }
  // Waits until the worker thread has ended (its commit may still be posted).
  void WaitForWorker();
  // The same request on the calling thread, confirmed: for tests and programs without a view.
  AnalysisResult AnalyzeText(std::string_view text, const TnlAnalyzeOption& option,
                             std::optional<std::string_view> extraValues = std::nullopt);

  // Splits a sample address into prefix, first value, last value and suffix, guessing a first
  // value that the address does not give ("r00", "a" or "1" by the kind of the last value).
  // With singleUrl the address with its first value is parts[0] and the rest are empty.
  // Answers whether an address was found.
  bool SplitTemplate(std::string_view address, std::array<std::string, 4>& parts, bool singleUrl);
  // The request for text dropped on the drop window or pasted into it: rebuilt into range
  // templates when "AutoFillOnDrop" is on, aliases and the .rar part on, forced expansion as
  // "ForceToExpand" says.
  AnalysisRequest DropRequest(std::string text) const;
  // A drop processed on the calling thread: analysed into the URL list (the main window is
  // asked to show itself), or with "FullAuto" handed over; listPath is the file for the list
  // format without a list program (NeedsListFileName).
  DropOutcome ProcessDroppedText(std::string text,
                                 std::optional<std::string> listPath = std::nullopt);
  // True when a full-auto drop would write a list file: the caller asks for its name first.
  bool NeedsListFileName() const;
  // The "AutoFillOnDrop" rebuild, with the "FillZero" option.
  std::string AutoFillText(std::string_view text) const;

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
  // Takes these rows of the URL list out of the list and the store; the observer is told which.
  void RemoveRows(std::vector<size_t> rows);
  // Empties the store, the URL list and the filter scratch; the observer is told.
  void ClearList();
  // The URLs in the store.
  size_t CountItems() const;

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
  // Renames _Alias.txt to Alias.txt when only the former exists, then loads the alias file into
  // a new table that replaces the current one; answers the loader's result.
  bool ReloadAliases();

  SettingsResult LoadSettings();
  // Stores the save folder and the selected downloader in the options, then replaces Tarnel.ini
  // and dlset.ini. A program that shows the result calls it itself and then
  // SetSaveOnDestroy(false).
  SettingsResult SaveSettings();
  void SetSaveOnDestroy(bool on) { saveOnDestroy_ = on; }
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
  // Hands the URL list (rows empty), or these rows of it, to the adapter at adapterIndex. With
  // "DeleteSentItem" the sent URLs leave the list when the hand-over succeeded, and with
  // "ClearAfterSendAll" an emptied list clears the input form. Answers the hand-over's result.
  bool SendList(int adapterIndex, const std::vector<size_t>& rows = {});
  // The same with the hand-over on the worker thread (it may wait on another program); done is
  // called on the owner thread. False at once when a request runs or the index is wrong.
  bool StartSend(int adapterIndex, std::vector<size_t> rows, std::function<void(bool)> done);
  // The drop window's full auto: analyses text and hands the new, filtered URLs straight to the
  // current adapter (or, for the list format without a list program, to the file listPath),
  // leaving the URL list alone.
  bool AnalyzeAndSend(std::string_view text, const TnlAnalyzeOption& option,
                      std::optional<std::string> listPath = std::nullopt);
  // Writes the URL list in the format of the adapter at adapterIndex to path.
  bool SaveListAs(int adapterIndex, const std::string& path);
  // Reads the list file path (any format, through the adapter at adapterIndex) into the store
  // and the URL list.
  bool LoadList(int adapterIndex, const std::string& path);
  // Starts the current download manager.
  bool LaunchDownloader();

  // ---- The URL list: exactly what the main view's list shows, in order. Safe from any thread.

  size_t UrlCount() const;
  // The URL at row ("" past the end).
  std::string UrlAt(size_t row) const;
  // The URLs at these rows, in the order given (rows past the end are left out).
  std::vector<std::string> RowTexts(const std::vector<size_t>& rows) const;
  // The URL list as texts.
  TnlStringArray UrlListTexts() const;

 private:
  struct Job;
  class CommitOut;

  // The filter at index; null for entry 0 and indices outside the list, which let all pass.
  const CDatExtFilter* FilterAt(int index) const;
  // A commit job for new URLs: the document's treatment (shuffle, unique, current filter),
  // holding what it is given until committed.
  std::shared_ptr<Job> NewJob();
  // Counts and expands request into job on the calling thread.
  void Collect(Job& job, const AnalysisRequest& request);
  // Commits up to kCommitSlice held URLs; answers whether more are left.
  bool CommitSome(Job& job);
  // Commits the rest in steps posted to the owner thread, then calls done.
  void CommitLater(std::shared_ptr<Job> job,
                   std::function<void(const AnalysisResult&)> done);
  void Finish(Job& job, const std::function<void(const AnalysisResult&)>& done);
  // Runs task on the owner thread unless the document is gone by then.
  void PostToOwner(std::function<void()> task);
  // The adapter at index; null outside Adapters().
  CDwnBase* AdapterAt(int index) const;
  // Takes the sent URLs out of the store and the URL list (the rows they have now).
  void RemoveSent(const TnlStringArray& sent);
  // Removes rows (sorted, distinct) from the list and the store and tells the observer. The
  // caller holds no lock.
  void DropRows(const std::vector<size_t>& rows);
  TnlStringArray TextsOfRows(const std::vector<size_t>& rows) const;

  SystemServices services_;
  // The adapters, in registry order; Adapters() holds those offered, in menu order.
  std::vector<std::unique_ptr<CDwnBase>> owned_;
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
  bool saveOnDestroy_ = true;
  std::string saveFolderText_;
  TnlStringArray filterScratch_;
  CDatDLSetting defaultSetting_;
  DocumentObserver* observer_ = nullptr;
  ViewChoices choices_;
  TnlAnalyzeOption analyzeOption_;

  mutable std::mutex aliasLock_;
  std::shared_ptr<const TnlAliasTable> aliasTable_;

  // Guards the store and the URL list: the owner thread changes them in short steps, other
  // threads only read.
  mutable std::recursive_mutex lock_;
  // Readers waiting for lock_; a commit step lets them in first.
  mutable std::atomic<int> readersWaiting_{0};
  class ReadLock {
   public:
    explicit ReadLock(const CTarnelDoc& doc) : doc_(doc) {
      ++doc_.readersWaiting_;
      doc_.lock_.lock();
      --doc_.readersWaiting_;
    }
    ~ReadLock() { doc_.lock_.unlock(); }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

   private:
    const CTarnelDoc& doc_;
  };
  TnlUrlStore urlStore_;
  std::vector<size_t> urlList_;  // positions in the store's items

  std::thread worker_;
  std::atomic<bool> busy_{false};
  std::atomic<bool> cancel_{false};
  std::atomic<uint64_t> produced_{0};
  std::atomic<uint64_t> total_{0};
  // Posted tasks hold a weak reference: after the document is gone they do nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tnl
