/*
 * Holds the document: settings, aliases, downloader adapters, and the URL list as positions into a
 * de-duplicating URL store guarded by lock_. An analysis runs in two phases. Collect, on a worker
 * thread for StartAnalysis or inline for AnalyzeText, counts the addresses, checks the limits and
 * feeds them to a holding ListPipeline. CommitSome then drains kCommitSlice of them at a time
 * under the lock, and for StartAnalysis each slice is posted to the owner thread. busy_ admits one
 * analysis or send at a time, and worker_ is joined before it is replaced. Sends turn rows into a
 * string list and, after a successful hand-over, remove what went.
 */
#include "document/tarnel_doc.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <unordered_set>

#include "adapters/adapter_registry.h"
#include "document/ext_filter.h"
#include "document/list_pipeline.h"
#include "engine/analyzer.h"
#include "engine/range_template.h"
#include "engine/text_codec.h"
#include "platform/memory.h"
#include "platform/random.h"

namespace tnl {
namespace {

// Renames from to to unless to exists; nothing happens when from is missing.
void RenameUnlessTaken(const std::string& from, const std::string& to) {
  // With RENAME_NOREPLACE the rename refuses an existing target in one step. Any failure other
  // than missing support (EINVAL, ENOSYS) ends here, including a missing source or a taken target.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) return;
  // File systems without the no-replace rename: check first.
  std::error_code ec;
  // The fallback checks and then renames; errors are kept in ec and go no further.
  if (std::filesystem::exists(from, ec) && !std::filesystem::exists(to, ec)) {
    std::filesystem::rename(from, to, ec);
  }
}

// Whether an analysis that gives count addresses (none: beyond 64 bits) may run: no more than
// kMostAddresses, and no more than the memory left can hold.
bool WithinAddressLimits(std::optional<uint64_t> count) {
  // An unknown count fails. Otherwise, for example, 1,000,000 addresses need 160,000,000 bytes of
  // AvailableMemory at 160 bytes each.
  return count && *count <= kMostAddresses && *count <= AvailableMemory() / kBytesPerAddress;
}

// Hands each address of an analysis to the pipeline that holds it, counting them for the
// progress and stopping when the request is cancelled.
class CollectSink : public TnlOutputSink {
 public:
  CollectSink(ListPipeline& pipeline, const std::atomic<bool>& cancel,
              std::atomic<uint64_t>& produced)
      : pipeline_(pipeline), cancel_(cancel), produced_(produced) {}
  bool Put(std::string_view text) override {
    // The pipeline's answer is not used: a Job's pipeline holds every URL and routes none during
    // collection, so it never stops here.
    pipeline_.Put(text);
    // Checking the flag for every address would cost more than the address.
    if (++pending_ == kStep) {
      produced_ += pending_;
      pending_ = 0;
      // Progress and the cancel flag are seen every kStep (1024) addresses, so a cancel takes
      // effect within that many more addresses.
      if (cancel_) return false;
    }
    return true;
  }
  bool PutNull() override { return true; }
  // Adds the last partial step, so produced_ ends at the exact number of addresses.
  ~CollectSink() override { produced_ += pending_; }

 private:
  static constexpr uint64_t kStep = 1024;
  ListPipeline& pipeline_;
  const std::atomic<bool>& cancel_;
  std::atomic<uint64_t>& produced_;
  uint64_t pending_ = 0;
};

}  // namespace

// Where committed URLs go: their store positions join the URL list.
class CTarnelDoc::CommitOut : public ListPipelineOut {
 public:
  explicit CommitOut(std::vector<size_t>& list) : list_(list) {}
  // The position is the store index that the pipeline forwards, so every urlList_ entry indexes
  // urlStore_.Items().
  bool Accept(std::string_view, size_t position) override {
    list_.push_back(position);
    return true;
  }

 private:
  std::vector<size_t>& list_;
};

struct CTarnelDoc::Job {
  // The pipeline writes straight into the document's store and list; Hold keeps collection from
  // touching them until CommitSome drains under lock_. reserved marks that space for the held URLs
  // was set aside.
  Job(const ListTreatment& treatment, std::vector<size_t>& list, TnlUrlStore& store)
      : out(list), pipeline(treatment, out, &store) {
    pipeline.Hold();
  }
  CommitOut out;
  ListPipeline pipeline;
  AnalysisResult result;
  bool reserved = false;
};

CTarnelDoc::CTarnelDoc(std::string appFolder, const ScreenRect& screen,
                       const SystemServices& services)
    : services_(services), appFolder_(std::move(appFolder)), screen_(screen) {
  // Every registered adapter is created here; BuildDownloaderMenu later decides which of them the
  // menu offers.
  for (const AdapterInfo& info : AdapterRegistry()) owned_.push_back(info.make(services_));
  SeedRandomFromTime();
  aliasPath_ = appFolder_ + "/Alias.txt";
  iniPath_ = appFolder_ + "/" + kTarnelIniName;
  dlsetPath_ = appFolder_ + "/" + kDlsetIniName;
  // Settings are loaded before anything below reads Options() for the drop window, save folder,
  // menu and flags.
  loadResult_ = LoadSettings();
  LoadUserAgents();
  ReloadAliases();
  showDropAtStart_ = Options().showDropWin != 0;
  defaultSetting_.Reset();
  // The view starts with the save folder of the last session.
  choices_.saveFolder = Options().lastSaveFolder;
  BuildDownloaderMenu();
  SetFillZero(Options().fillZero != 0);
  SetForceToExpand(Options().forceToExpand != 0);
}

CTarnelDoc::~CTarnelDoc() {
  // Setting cancel_ makes CollectSink refuse addresses at its next step, so that the join need not
  // wait for a whole analysis.
  cancel_ = true;
  WaitForWorker();
  if (saveOnDestroy_) SaveSettings();
}

SettingsResult CTarnelDoc::LoadSettings() { return settings_.LoadSettings(appFolder_, screen_); }

SettingsResult CTarnelDoc::SaveSettings() {
  // The save folder the view shows now, not only the one of the last send: a session without a
  // send keeps the folder.
  FetchSaveFolder();
  Options().lastSaveFolder = saveFolderText_;
  // The selected downloader is stored by id, which BuildDownloaderMenu matches on the next start.
  if (const CDwnBase* current = AdapterAt(currentAdapter_)) {
    Options().selectedDownloader = current->GetId();
  }
  return settings_.SaveSettings(appFolder_);
}

bool CTarnelDoc::DropMenuChecked(int item) const {
  if (item == kFillZeroItem) return fillZeroChecked_;
  if (item == kForceToExpandItem) return forceToExpandChecked_;
  return false;
}

void CTarnelDoc::SetFillZero(bool on) {
  Options().fillZero = on ? 1 : 0;
  fillZeroChecked_ = on;
}

void CTarnelDoc::SetForceToExpand(bool on) {
  Options().forceToExpand = on ? 1 : 0;
  forceToExpandChecked_ = on;
}

std::shared_ptr<const TnlAliasTable> CTarnelDoc::AliasTable() const {
  // Callers get a shared reference taken under the lock, so a reload that swaps aliasTable_ leaves
  // tables already in use alive.
  std::lock_guard guard(aliasLock_);
  return aliasTable_;
}

bool CTarnelDoc::ReloadAliases() {
  // A _Alias.txt becomes Alias.txt only when there is no Alias.txt yet.
  RenameUnlessTaken(appFolder_ + "/_Alias.txt", appFolder_ + "/Alias.txt");
  aliasPath_ = appFolder_ + "/Alias.txt";
  // The file is read outside the lock and only the pointer swap is guarded. A failed load still
  // replaces the table.
  auto table = std::make_shared<TnlAliasTable>();
  const bool loaded = table->LoadAliases(aliasPath_);
  std::lock_guard guard(aliasLock_);
  aliasTable_ = std::move(table);
  return loaded;
}

const CDatExtFilter* CTarnelDoc::FilterAt(int index) const {
  // An index of 0 or below means no filter; any other index goes to GetAt unchanged.
  if (index <= 0) return nullptr;
  return settings_.filters.GetAt(index);
}

const TnlStringArray& CTarnelDoc::FilterList(int index, const TnlStringArray& list) {
  const CDatExtFilter* filter = FilterAt(index);
  if (!filter) return list;
  ExtensionMatcher matcher(*filter);
  // The result lives in filterScratch_, so each call overwrites what the previous call returned.
  filterScratch_.RemoveAll();
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* url = list.GetAt(i);
    if (url && matcher.Passes(*url)) filterScratch_.Add(*url);
  }
  return filterScratch_;
}

void CTarnelDoc::Refilter(int index) {
  {
    std::lock_guard guard(lock_);
    const CDatExtFilter* filter = FilterAt(index);
    std::optional<ExtensionMatcher> matcher;
    if (filter) matcher.emplace(*filter);
    urlList_.clear();
    const PackedTexts& items = urlStore_.Items();
    for (size_t i = 0; i < items.Count(); ++i) {
      // Removed entries stay among the store's items and are skipped here; rows follow store
      // order.
      if (!items.IsRemoved(i) && (!matcher || matcher->Passes(items.At(i)))) urlList_.push_back(i);
    }
  }
  // The observer is told only after the lock is released.
  if (observer_) observer_->OnListReset();
}

// ---- Analysis

std::shared_ptr<CTarnelDoc::Job> CTarnelDoc::NewJob() {
  ListTreatment treatment;
  treatment.shuffle = Options().shuffleList != 0;
  treatment.unique = true;
  if (const CDatExtFilter* filter = FilterAt(choices_.filterIndex)) treatment.filter = *filter;
  // The job's pipeline holds references to urlList_ and urlStore_, so draining it must happen
  // under lock_, as CommitSome does.
  return std::make_shared<Job>(treatment, urlList_, urlStore_);
}

void CTarnelDoc::Collect(Job& job, const AnalysisRequest& request) {
  AnalysisResult& result = job.result;
  try {
    TnlAnalyzeOption option = request.option;
    const std::shared_ptr<const TnlAliasTable> aliases = AliasTable();
    TnlAnalyzer analyzer;
    analyzer.SetOption(&option);
    analyzer.SetAliasTable(aliases.get());
    if (request.extraValues) analyzer.SetExtraValues(*request.extraValues);
    // Counting comes before any address is made, so a request that is too large or not yet
    // confirmed changes nothing.
    const std::optional<uint64_t> count = analyzer.CountResults(request.text);
    // A count beyond 64 bits becomes UINT64_MAX, which WithinAddressLimits rejects.
    result.count = count.value_or(UINT64_MAX);
    total_ = result.count;
    if (!WithinAddressLimits(count)) {
      result.status = AnalysisStatus::kTooMany;
      return;
    }
    // For example, 1,000,001 addresses need confirmed; AnalyzeText always sets it.
    if (*count > kConfirmAbove && !request.confirmed) {
      result.status = AnalysisStatus::kNeedsConfirmation;
      return;
    }
    {
      // The sink's scope ends before cancel_ is read, so its destructor has already added the
      // final count to produced_.
      CollectSink sink(job.pipeline, cancel_, produced_);
      analyzer.Analyze(request.text, sink);
    }
    // A cancel leaves the collected URLs in the job, and they are freed with it; nothing has
    // reached the store.
    if (cancel_) {
      result.status = AnalysisStatus::kCancelled;
      return;
    }
    // The shuffle is drawn here on the collecting thread, so the owner thread only commits.
    job.pipeline.PrepareDrain();
  } catch (const std::bad_alloc&) {
    // An allocation failure during collection reports kOutOfMemory; the store and list are
    // untouched because nothing was drained.
    result.status = AnalysisStatus::kOutOfMemory;
  }
}

bool CTarnelDoc::CommitSome(Job& job) {
  size_t first = 0, added = 0;
  bool more = false;
  // The steps come back to back, and a mutex lets the thread that just unlocked take it again
  // before a waiting reader wakes: readers go first.
  for (int i = 0; readersWaiting_ > 0 && i < 10000; ++i) std::this_thread::yield();
  {
    std::lock_guard guard(lock_);
    // first is the row where this slice's rows start, as reported to the observer.
    first = urlList_.size();
    try {
      // Space for all held URLs is reserved once, on the first slice, so later slices do not
      // regrow the store or the list.
      if (!job.reserved) {
        job.reserved = true;
        urlStore_.Reserve(job.pipeline.HeldCount());
        urlList_.reserve(urlList_.size() + job.pipeline.HeldCount());
      }
      // Drain routes at most kCommitSlice held URLs and settles their batch, which keeps each hold
      // of lock_ short.
      more = job.pipeline.Drain(kCommitSlice);
    } catch (const std::bad_alloc&) {
      // What is in the store stays; the rest is given up and the caller told.
      job.result.status = AnalysisStatus::kOutOfMemory;
      more = false;
    }
    // A position may have gone in before the failure: the list holds whole entries only.
    added = urlList_.size() - first;
  }
  // added counts rows after de-duplication and filtering, so it can be smaller than the number
  // drained.
  job.result.added += added;
  if (observer_ && added) observer_->OnItemsAppended(first, added);
  return more;
}

void CTarnelDoc::PostToOwner(std::function<void()> task) {
  // Without an observer the task runs at once on the calling thread, which for StartAnalysis is
  // the worker.
  if (!observer_) {
    task();
    return;
  }
  // Once the document's alive_ is gone, lock() fails and a task posted earlier is dropped instead
  // of touching a destroyed document.
  std::weak_ptr<int> alive = alive_;
  observer_->Post([alive, task = std::move(task)] {
    if (alive.lock()) task();
  });
}

void CTarnelDoc::CommitLater(std::shared_ptr<Job> job,
                             std::function<void(const AnalysisResult&)> done) {
  // Each slice is its own posted task, so the owner thread handles other events between slices;
  // the captured shared pointer keeps the job alive.
  PostToOwner([this, job, done = std::move(done)]() mutable {
    if (CommitSome(*job)) {
      CommitLater(std::move(job), std::move(done));
    } else {
      Finish(*job, done);
    }
  });
}

void CTarnelDoc::Finish(Job& job, const std::function<void(const AnalysisResult&)>& done) {
  // busy_ is cleared before done runs, so done may start the next request.
  busy_ = false;
  if (done) done(job.result);
}

void CTarnelDoc::WaitForWorker() {
  if (!worker_.joinable()) return;
  // A thread cannot join itself; std::thread::join would fail with an error here.
  if (worker_.get_id() == std::this_thread::get_id()) {
    // A request started from the end of the last one, without an owner thread to post to:
    // this thread is about to end on its own.
    worker_.detach();
  } else {
    worker_.join();
  }
}

void CTarnelDoc::StartAnalysis(AnalysisRequest request,
                               std::function<void(const AnalysisResult&)> done) {
  // exchange sets busy_ and answers whether it was already set, so two racing starts cannot both
  // get through.
  if (busy_.exchange(true)) {
    if (done) done({AnalysisStatus::kBusy, 0, 0});
    return;
  }
  // The previous worker may still be ending after posting its result. It must be joined or
  // detached first, because assigning over a joinable std::thread terminates the program.
  WaitForWorker();
  cancel_ = false;
  produced_ = 0;
  total_ = 0;
  std::shared_ptr<Job> job = NewJob();
  worker_ = std::thread([this, job, request = std::move(request), done = std::move(done)] {
    Collect(*job, request);
    if (job->result.status == AnalysisStatus::kDone) {
      CommitLater(job, done);
    } else {
      // Failure results also go through the owner thread, so with an observer, done always runs
      // there.
      PostToOwner([this, job, done] { Finish(*job, done); });
    }
  });
}

AnalysisResult CTarnelDoc::AnalyzeText(std::string_view text, const TnlAnalyzeOption& option,
                                       std::optional<std::string_view> extraValues) {
  // Runs the same two phases on the calling thread. busy_ alone rules out a running request;
  // worker_ is not joined.
  if (busy_.exchange(true)) return {AnalysisStatus::kBusy, 0, 0};
  cancel_ = false;
  produced_ = 0;
  total_ = 0;
  // confirmed is true, so a synchronous analysis never asks for confirmation, though the address
  // limits still apply.
  AnalysisRequest request{std::string(text), option, std::nullopt, true};
  if (extraValues) request.extraValues = std::string(*extraValues);
  std::shared_ptr<Job> job = NewJob();
  Collect(*job, request);
  if (job->result.status == AnalysisStatus::kDone) {
    // Each slice still takes lock_ on its own and notifies the observer, so readers can come in
    // between slices.
    while (CommitSome(*job)) {
    }
  }
  busy_ = false;
  return job->result;
}

bool CTarnelDoc::SplitTemplate(std::string_view address, std::array<std::string, 4>& parts,
                               bool singleUrl) {
  if (singleUrl) {
    const std::array<std::string, 4> p = SplitSample(address, false);
    parts = {p[0] + p[1] + p[3], "", "", ""};
  } else {
    parts = TemplateParts(address);
  }
  // The answer is whether parts[0] ended up non-empty.
  return !parts[0].empty();
}

std::string CTarnelDoc::AutoFillText(std::string_view text) const {
  return tnl::AutoFillText(text, settings_.options.fillZero != 0);
}

void CTarnelDoc::AlignRangeBounds(std::string& first, std::string& last) const {
  tnl::AlignRangeBounds(first, last, settings_.options.fillZero != 0);
}

AnalysisRequest CTarnelDoc::DropRequest(std::string text) const {
  AnalysisRequest request;
  request.option = analyzeOption_;
  // Drops always turn on expandAliases and autoRar, whatever the base option says; forceExpand
  // follows the menu check.
  request.option.expandAliases = 1;
  request.option.autoRar = 1;
  request.option.forceExpand = settings_.options.forceToExpand ? 1 : 0;
  // The text is moved through unchanged only when auto-fill on drop is off.
  request.text = settings_.options.autoFillOnDrop ? AutoFillText(text) : std::move(text);
  return request;
}

bool CTarnelDoc::NeedsListFileName() const {
  const CDwnBase* adapter = AdapterAt(currentAdapter_);
  // The list adapter without a program writes a file, so full auto then needs a file name from the
  // caller.
  return settings_.options.fullAuto && adapter && adapter->GetId() == kDwnList &&
         adapter->exePath.empty();
}

DropOutcome CTarnelDoc::ProcessDroppedText(std::string text, std::optional<std::string> listPath) {
  AnalysisRequest request = DropRequest(std::move(text));
  if (Options().fullAuto) {
    FetchSaveFolder();
    // Full auto analyses and sends at once, without going through the URL list or the store.
    return AnalyzeAndSend(request.text, request.option, std::move(listPath)) ? DropOutcome::kSent
                                                                             : DropOutcome::kNotSent;
  }
  if (observer_) observer_->OnShowMainWindow();
  AnalyzeText(request.text, request.option);
  return DropOutcome::kAnalyzed;
}

void CTarnelDoc::ShuffleAndStore(const TnlStringArray& list) {
  std::lock_guard guard(lock_);
  ListTreatment treatment;
  treatment.shuffle = Options().shuffleList != 0;
  struct Nowhere : ListPipelineOut {
    // Accepts everything and keeps nothing: the store itself is the result, and urlList_ is not
    // updated.
    bool Accept(std::string_view, size_t) override { return true; }
  } nowhere;
  // Given the document's store, the pipeline de-duplicates against it even though treatment.unique
  // is off.
  ListPipeline pipeline(treatment, nowhere, &urlStore_);
  for (size_t i = 0; i < list.Count(); ++i) {
    if (const std::string* url = list.GetAt(i)) pipeline.Put(*url);
  }
  pipeline.Finish();
}

// ---- The URL list

void CTarnelDoc::RemoveItem(std::string_view text) {
  std::lock_guard guard(lock_);
  // Removal is by text; urlList_ is left as it is.
  urlStore_.Remove(text);
}

void CTarnelDoc::DropRows(const std::vector<size_t>& rows) {
  std::vector<RowRange> ranges;
  {
    std::lock_guard guard(lock_);
    // rows must be sorted and free of repeats, as RemoveRows makes them. One pass compacts
    // urlList_ and merges neighbouring removed rows, so rows {2, 3, 7} give the ranges {2, 2} and
    // {7, 1}.
    size_t next = 0, kept = 0;
    for (size_t row = 0; row < urlList_.size(); ++row) {
      if (next < rows.size() && rows[next] == row) {
        urlStore_.Remove(urlStore_.Items().At(urlList_[row]));
        if (!ranges.empty() && ranges.back().first + ranges.back().count == row) {
          ++ranges.back().count;
        } else {
          ranges.push_back({row, 1});
        }
        ++next;
      } else {
        urlList_[kept++] = urlList_[row];
      }
    }
    urlList_.resize(kept);
  }
  if (ranges.empty()) return;
  // The ranges use row numbers from before the removal; with the last first, removing them in
  // order never shifts a range still to come.
  std::reverse(ranges.begin(), ranges.end());
  if (observer_) observer_->OnItemsRemoved(ranges);
}

void CTarnelDoc::RemoveRows(std::vector<size_t> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  DropRows(rows);
}

void CTarnelDoc::ClearList() {
  {
    std::lock_guard guard(lock_);
    // The store is emptied together with urlList_, since every list entry is a position in its
    // items.
    urlStore_.Clear();
    // Swapping with an empty vector gives the list's memory back, which clear() would keep.
    std::vector<size_t>().swap(urlList_);
    filterScratch_.RemoveAll();
  }
  if (observer_) observer_->OnListReset();
}

size_t CTarnelDoc::CountItems() const {
  ReadLock guard(*this);
  // CountLive leaves out removed entries and can differ from UrlCount, which counts only the rows
  // the filter shows.
  return urlStore_.CountLive();
}

size_t CTarnelDoc::UrlCount() const {
  ReadLock guard(*this);
  return urlList_.size();
}

std::string CTarnelDoc::UrlAt(size_t row) const {
  ReadLock guard(*this);
  // A row out of range gives an empty string.
  if (row >= urlList_.size()) return {};
  return std::string(urlStore_.Items().At(urlList_[row]));
}

std::vector<std::string> CTarnelDoc::RowTexts(const std::vector<size_t>& rows) const {
  ReadLock guard(*this);
  std::vector<std::string> texts;
  texts.reserve(rows.size());
  for (size_t row : rows) {
    // Rows out of range are skipped, so the result can be shorter than rows.
    if (row < urlList_.size()) texts.emplace_back(urlStore_.Items().At(urlList_[row]));
  }
  return texts;
}

TnlStringArray CTarnelDoc::TextsOfRows(const std::vector<size_t>& rows) const {
  // No rows means the whole list.
  if (rows.empty()) return UrlListTexts();
  TnlStringArray texts;
  for (std::string& text : RowTexts(rows)) texts.Add(text);
  return texts;
}

TnlStringArray CTarnelDoc::UrlListTexts() const {
  ReadLock guard(*this);
  TnlStringArray texts;
  texts.Reserve(urlList_.size());
  for (size_t position : urlList_) texts.Add(urlStore_.Items().At(position));
  return texts;
}

// ---- Hand-over and list files

void CTarnelDoc::BuildDownloaderMenu() {
  downloaderMenu_.clear();
  adapters_.clear();
  currentAdapter_ = 0;
  for (const std::unique_ptr<CDwnBase>& owned : owned_) {
    CDwnBase& adapter = *owned;
    // The list format is always offered; it reads its list program from the document, and
    // aria2 whether an RPC address is configured.
    adapter.SetDocument(this);
    // Adapters whose Detect fails are left out, except the list adapter. Menu commands are
    // numbered from kFirstDownloaderCommand by menu position.
    if (!adapter.Detect() && adapter.GetId() != kDwnList) continue;
    const int position = static_cast<int>(adapters_.size());
    adapters_.push_back(&adapter);
    downloaderMenu_.push_back({adapter.name, adapter.smallIcon, kFirstDownloaderCommand + position});
    // Without a match, the first menu entry stays selected.
    if (adapter.GetId() == Options().selectedDownloader) currentAdapter_ = position;
  }
}

bool CTarnelDoc::SelectDownloaderCommand(int command) {
  // A command outside the menu is refused and the selection stays.
  if (!AdapterAt(command - kFirstDownloaderCommand)) return false;
  currentAdapter_ = command - kFirstDownloaderCommand;
  return true;
}

CDwnBase* CTarnelDoc::AdapterAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= adapters_.size()) return nullptr;
  return adapters_[static_cast<size_t>(index)];
}

void CTarnelDoc::PrepareAdapter(CDwnBase& adapter) {
  // The secret of a server Tarnel starts is made on first use and written to Tarnel.ini at
  // once: a server started with it outlives this program, and the next one must call it with
  // the same secret even if this one never reaches its exit.
  if (adapter.GetId() == kDwnAria2 && settings_.aria2.EnsureSecret()) SaveSettings();
  const int k = choices_.settingIndex;
  CDatDLSetting& setting = adapter.setting;
  // A settingIndex from 1 to profiles.size() picks profile k − 1, so 2 picks profiles[1]; anything
  // else uses the default.
  if (k >= 1 && static_cast<size_t>(k) <= settings_.profiles.size()) {
    setting = settings_.profiles[static_cast<size_t>(k - 1)];
    setting.priorIndex = choices_.priorityIndex;
  } else {
    // The built-in "Default" (also for a choice the list does not hold): a priority of its own
    // replaces the manager's defaults.
    setting = defaultSetting_;
    setting.priorIndex = choices_.priorityIndex;
    if (choices_.priorityIndex != 0) setting.basicDefault = 0;
  }
  setting.saveMethod = choices_.saveMethodIndex;
  setting.saveFolder = saveFolderText_;
  const int proxy = choices_.httpProxyIndex;
  // httpProxyIndex 0 or below means no proxy, 1 means a random one, and 2 or more means the proxy
  // at index − 2, so 3 picks httpProxies[1].
  if (proxy <= 0) {
    setting.useHttpProxy = 0;
  } else if (proxy == 1) {
    setting.useHttpProxy = 1;
    setting.randomHttpProxy = 1;
  } else {
    setting.useHttpProxy = 1;
    // A proxy the list does not hold is no proxy: the adapters then set none.
    const CDatProxy* chosen = settings_.httpProxies.GetAt(proxy - 2);
    setting.httpProxyID = chosen ? chosen->id : -1;
  }
}

bool CTarnelDoc::SendList(int adapterIndex, const std::vector<size_t>& rows) {
  CDwnBase* adapter = AdapterAt(adapterIndex);
  if (!adapter) return false;
  // The texts are copied out before the hand-over, so later changes to the list do not reach it.
  const TnlStringArray list = TextsOfRows(rows);
  FetchSaveFolder();
  PrepareAdapter(*adapter);
  const bool sent = adapter->RegisterList(list);
  // Only what the manager really got leaves the list: after a failed hand-over the user still
  // has every URL to try again.
  if (sent) RemoveSent(list);
  return sent;
}

bool CTarnelDoc::StartSend(int adapterIndex, std::vector<size_t> rows,
                           std::function<void(bool)> done) {
  CDwnBase* adapter = AdapterAt(adapterIndex);
  // busy_ is taken only when the adapter exists; a send then shares the single worker slot with
  // analysis.
  if (!adapter || busy_.exchange(true)) return false;
  // As in StartAnalysis, the previous worker is joined before worker_ is assigned again.
  WaitForWorker();
  auto list = std::make_shared<const TnlStringArray>(TextsOfRows(rows));
  FetchSaveFolder();
  PrepareAdapter(*adapter);
  worker_ = std::thread([this, adapter, list, done = std::move(done)] {
    // RegisterList runs on the worker. Clearing busy_ and removing the sent URLs happen back on
    // the owner thread.
    const bool sent = adapter->RegisterList(*list);
    PostToOwner([this, list, sent, done] {
      busy_ = false;
      if (sent) RemoveSent(*list);
      if (done) done(sent);
    });
  });
  return true;
}

void CTarnelDoc::RemoveSent(const TnlStringArray& sent) {
  // Nothing leaves the list unless deleting sent items is on.
  if (!Options().deleteSentItem) return;
  // By text, not by row: the list may have changed while the manager took it. URLs that the
  // filter hides were not sent and stay in the store.
  std::unordered_set<std::string_view> texts;
  texts.reserve(sent.Count());
  for (size_t i = 0; i < sent.Count(); ++i) {
    if (const std::string* url = sent.GetAt(i)) texts.insert(*url);
  }
  std::vector<size_t> rows;
  size_t live = 0;
  {
    std::lock_guard guard(lock_);
    for (size_t row = 0; row < urlList_.size(); ++row) {
      if (texts.count(urlStore_.Items().At(urlList_[row]))) rows.push_back(row);
    }
    live = urlStore_.CountLive();
  }
  // When the sent rows are every live entry, the store is emptied outright rather than marking
  // each entry removed.
  if (rows.size() == live) {
    ClearList();  // every URL went: start the store afresh
  } else {
    DropRows(rows);
  }
  // The input form is cleared only when the list has ended up empty.
  if (Options().clearAfterSendAll && UrlCount() == 0 && observer_) observer_->OnClearInputForm();
}

bool CTarnelDoc::AnalyzeAndSend(std::string_view text, const TnlAnalyzeOption& option,
                                std::optional<std::string> listPath) {
  CDwnBase* adapter = AdapterAt(currentAdapter_);
  if (!adapter) return false;
  const bool toFile = adapter->GetId() == kDwnList && adapter->exePath.empty();
  // A file-writing list adapter without a listPath sends nothing.
  if (toFile && !listPath) return false;
  TnlStringArray items;
  try {
    TnlAnalyzeOption analysis = option;
    const std::shared_ptr<const TnlAliasTable> aliases = AliasTable();
    TnlAnalyzer analyzer;
    analyzer.SetOption(&analysis);
    analyzer.SetAliasTable(aliases.get());
    const std::optional<uint64_t> count = analyzer.CountResults(text);
    // The same limits as for the document apply, but there is no confirmation step.
    if (!WithinAddressLimits(count)) return false;
    // Duplicates within this drop go; the document's store is not touched.
    ListTreatment treatment;
    treatment.shuffle = Options().shuffleList != 0;
    treatment.unique = true;
    if (const CDatExtFilter* filter = FilterAt(choices_.filterIndex)) treatment.filter = *filter;
    SinkPipelineOut out(items);
    ListPipeline pipeline(treatment, out);
    // The pipeline is the sink itself; without a shuffle the URLs stream into items while the
    // analysis runs.
    analyzer.Analyze(text, pipeline);
    pipeline.Finish();
  } catch (const std::bad_alloc&) {
    return false;
  }
  PrepareAdapter(*adapter);
  if (toFile) {
    // With nothing to write, no file is made.
    return !items.Empty() && adapter->WriteList(*listPath, items);
  }
  return adapter->RegisterList(items);
}

bool CTarnelDoc::SaveListAs(int adapterIndex, const std::string& path) {
  CDwnBase* adapter = AdapterAt(adapterIndex);
  // An empty list writes nothing; the file always holds every row, not a selection.
  if (!adapter || UrlCount() == 0) return false;
  FetchSaveFolder();
  PrepareAdapter(*adapter);
  return adapter->WriteList(path, UrlListTexts());
}

bool CTarnelDoc::LoadList(int adapterIndex, const std::string& path) {
  CDwnBase* adapter = AdapterAt(adapterIndex);
  // busy_ is only checked, not taken, because the list is committed synchronously below.
  if (!adapter || busy_) return false;
  TnlStringArray list;
  if (!adapter->ReadList(path, list)) return false;
  std::shared_ptr<Job> job = NewJob();
  for (size_t i = 0; i < list.Count(); ++i) {
    // Loaded URLs get the same treatment as an analysis: shuffle, de-duplication against the
    // store, then the filter.
    if (const std::string* url = list.GetAt(i)) job->pipeline.Put(*url);
  }
  // Without Collect, the first Drain draws the shuffle.
  while (CommitSome(*job)) {
  }
  return true;
}

bool CTarnelDoc::LaunchDownloader() {
  CDwnBase* adapter = AdapterAt(currentAdapter_);
  return adapter && adapter->StartManager();
}

bool CTarnelDoc::IsBinaryText(std::string_view text) {
  for (unsigned char c : text) {
    // Control bytes 1 to 7 or a byte of 255 mark the data as binary; NUL, tabs and line ends do
    // not.
    if ((c >= 1 && c <= 7) || c == 255) return true;
  }
  return false;
}

DroppedFiles CTarnelDoc::ReadDroppedFiles(const std::vector<std::string>& paths) {
  DroppedFiles dropped;
  for (const std::string& path : paths) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
      dropped.unreadable.push_back(path);
    } else if (IsBinaryText(bytes)) {
      dropped.notText.push_back(path);
    } else {
      // The decoded texts are joined with nothing between them; unreadable and binary files are
      // only listed.
      dropped.text += DecodeFileText(bytes);
    }
  }
  return dropped;
}

}  // namespace tnl
