#include "document/tarnel_doc.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

#include "document/ext_filter.h"
#include "document/list_sink.h"
#include "document/shuffle.h"
#include "engine/analyzer.h"
#include "engine/text_codec.h"
#include "engine/tokenizer.h"
#include "platform/random.h"

namespace tnl {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsAsciiDigit);
}
bool AllLetters(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsAsciiLetter);
}

// The four split parts of the first address of text (a missing part is empty).
std::array<std::string, 4> SplitParts(std::string_view text, bool force) {
  TnlAnalyzeOption option;
  option.forceExpand = force ? 1 : 0;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.ExtractAndSplit(text);
  std::array<std::string, 4> parts;
  for (size_t i = 0; i < parts.size(); ++i) parts[i] = analyzer.Output().TextAt(i);
  return parts;
}

// Renames from to to unless to exists; nothing happens when from is missing.
void RenameUnlessTaken(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) return;
  // File systems without the no-replace rename: check first.
  std::error_code ec;
  if (std::filesystem::exists(from, ec) && !std::filesystem::exists(to, ec)) {
    std::filesystem::rename(from, to, ec);
  }
}

}  // namespace

CTarnelDoc::CTarnelDoc(std::string appFolder, const ScreenRect& screen,
                       const SystemServices& services)
    : listFormat_(services),
      iria_(services),
      irvine_(services),
      sakura_(services),
      reget_(services),
      getRight_(services),
      flashGet_(services),
      netTrans_(services),
      appFolder_(std::move(appFolder)),
      screen_(screen) {
  SeedRandomFromTime();
  aliasPath_ = appFolder_ + "/Alias.txt";
  iniPath_ = appFolder_ + "/" + kTarnelIniName;
  dlsetPath_ = appFolder_ + "/" + kDlsetIniName;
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

CTarnelDoc::~CTarnelDoc() { SaveSettings(); }

SettingsResult CTarnelDoc::LoadSettings() { return settings_.LoadSettings(appFolder_, screen_); }

SettingsResult CTarnelDoc::SaveSettings() {
  // The save folder the view shows now, not only the one of the last send: a session without a
  // send keeps the folder.
  FetchSaveFolder();
  Options().lastSaveFolder = saveFolderText_;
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

const CDatExtFilter* CTarnelDoc::FilterAt(int index) const {
  if (index <= 0) return nullptr;
  return settings_.filters.GetAt(index);
}

const TnlStringArray& CTarnelDoc::FilterList(int index, const TnlStringArray& list) {
  const CDatExtFilter* filter = FilterAt(index);
  if (!filter) return list;
  ExtensionMatcher matcher(*filter);
  filterScratch_.RemoveAll();
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* url = list.GetAt(i);
    if (url && matcher.Passes(*url)) filterScratch_.Add(*url);
  }
  return filterScratch_;
}

void CTarnelDoc::Refilter(int index) {
  std::lock_guard guard(lock_);
  const CDatExtFilter* filter = FilterAt(index);
  std::optional<ExtensionMatcher> matcher;
  if (filter) matcher.emplace(*filter);
  urlList_.clear();
  const PackedTexts& items = urlStore_.Items();
  for (size_t i = 0; i < items.Count(); ++i) {
    if (!items.IsRemoved(i) && (!matcher || matcher->Passes(items.At(i)))) urlList_.push_back(i);
  }
  if (observer_) observer_->OnListReset();
}

void CTarnelDoc::ShuffleAndStore(const TnlStringArray& list) {
  std::lock_guard guard(lock_);
  if (Options().shuffleList) {
    urlStore_.Add(list, ShufflePermutation(list.Count()));
  } else {
    urlStore_.Add(list);
  }
}

void CTarnelDoc::ShowLastAdded() {
  const CDatExtFilter* filter = FilterAt(choices_.filterIndex);
  std::optional<ExtensionMatcher> matcher;
  if (filter) matcher.emplace(*filter);
  size_t first = urlList_.size();
  for (size_t position : urlStore_.LastAdded()) {
    if (!matcher || matcher->Passes(urlStore_.Items().At(position))) urlList_.push_back(position);
  }
  if (observer_ && urlList_.size() > first) {
    observer_->OnItemsAppended(first, urlList_.size() - first);
  }
}

bool CTarnelDoc::AnalyzeText(std::string_view text, TnlAnalyzeOption* option,
                             std::optional<std::string_view> extraValues) {
  TnlAnalyzer analyzer;
  analyzer.SetOption(option);
  analyzer.SetAliasTable(&aliasTable_);
  if (extraValues) analyzer.SetExtraValues(*extraValues);
  PackedTexts found;
  PackedTextsSink sink(found);
  if (!analyzer.Analyze(text, sink)) return true;
  std::lock_guard guard(lock_);
  StoreShuffled(found);
  ShowLastAdded();
  return true;
}

void CTarnelDoc::StoreShuffled(const PackedTexts& list) {
  std::lock_guard guard(lock_);
  urlStore_.BeginAdd();
  if (Options().shuffleList) {
    for (size_t i : ShufflePermutation(list.Count())) urlStore_.AddOne(list.At(i));
  } else {
    for (size_t i = 0; i < list.Count(); ++i) urlStore_.AddOne(list.At(i));
  }
}

bool CTarnelDoc::SplitTemplate(std::string_view address, std::array<std::string, 4>& parts,
                               bool singleUrl) {
  std::array<std::string, 4> p = SplitParts(address, false);
  parts = {};
  if (singleUrl) {
    parts[0] = p[0] + p[1] + p[3];
    return true;
  }
  if (p[1].empty() && p[2].empty() && p[3].empty()) p = SplitParts(std::string(p[0]), true);
  if (p[1].empty() && !p[2].empty()) p[1] = GuessFirstValue(p[2]);
  parts = std::move(p);
  return true;
}

std::string CTarnelDoc::GuessFirstValue(std::string_view last) {
  if (last.empty()) return "";
  if (last[0] >= 'r' && last[0] <= 'z' && (last.size() == 1 || AllDigits(last.substr(1)))) {
    return "r00";
  }
  if (AllLetters(last)) return "a";
  if (AllDigits(last)) return "1";
  return "";
}

std::string CTarnelDoc::AutoFillText(std::string_view text) {
  TnlTokenizer lines("\r\n", /*noQuotes=*/true);
  lines.Split(text);
  std::string rebuilt;
  std::array<std::string, 4> parts;
  for (size_t i = 0; i < lines.Count(); ++i) {
    SplitTemplate(lines.At(i), parts, false);
    if (parts[1].empty() || parts[2].empty()) continue;
    AlignRangeBounds(parts[1], parts[2]);
    rebuilt += parts[0] + "[" + parts[1] + "-" + parts[2] + "]" + parts[3] + "\n";
  }
  return rebuilt;
}

DropOutcome CTarnelDoc::ProcessDroppedText(std::string text) {
  TnlAnalyzeOption option = analyzeOption_;
  option.expandAliases = 1;
  option.autoRar = 1;
  option.forceExpand = Options().forceToExpand ? 1 : 0;
  if (Options().autoFillOnDrop) text = AutoFillText(text);
  if (Options().fullAuto) {
    FetchSaveFolder();
    return AnalyzeAndSend(text, &option) ? DropOutcome::kSent : DropOutcome::kNotSent;
  }
  if (observer_) observer_->OnShowMainWindow();
  AnalyzeText(text, &option);
  return DropOutcome::kAnalyzed;
}

void CTarnelDoc::RemoveItem(std::string_view text) {
  std::lock_guard guard(lock_);
  urlStore_.Remove(text);
}

void CTarnelDoc::ClearList() {
  std::lock_guard guard(lock_);
  urlStore_.Clear();
  std::vector<size_t>().swap(urlList_);
  filterScratch_.RemoveAll();
  if (observer_) observer_->OnListReset();
}

void CTarnelDoc::BuildDownloaderMenu() {
  downloaderMenu_.clear();
  adapters_.clear();
  currentAdapter_ = 0;
  auto offer = [this](CDwnBase& adapter) {
    const int position = static_cast<int>(adapters_.size());
    adapters_.push_back(&adapter);
    downloaderMenu_.push_back(
        {adapter.name, adapter.smallIcon, kFirstDownloaderCommand + position});
    if (adapter.GetId() == Options().selectedDownloader) currentAdapter_ = position;
  };
  // The list format is always offered; it reads its list program from the document.
  listFormat_.SetDocument(this);
  listFormat_.Detect();
  offer(listFormat_);
  for (CDwnBase* adapter : {static_cast<CDwnBase*>(&iria_), static_cast<CDwnBase*>(&irvine_),
                            static_cast<CDwnBase*>(&sakura_), static_cast<CDwnBase*>(&flashGet_),
                            static_cast<CDwnBase*>(&reget_), static_cast<CDwnBase*>(&getRight_),
                            static_cast<CDwnBase*>(&netTrans_)}) {
    if (!adapter->Detect()) continue;
    adapter->SetDocument(this);
    offer(*adapter);
  }
}

bool CTarnelDoc::SelectDownloaderCommand(int command) {
  if (!AdapterAt(command - kFirstDownloaderCommand)) return false;
  currentAdapter_ = command - kFirstDownloaderCommand;
  return true;
}

CDwnBase* CTarnelDoc::AdapterAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= adapters_.size()) return nullptr;
  return adapters_[static_cast<size_t>(index)];
}

void CTarnelDoc::PrepareAdapter(CDwnBase& adapter) {
  const int k = choices_.settingIndex;
  CDatDLSetting& setting = adapter.setting;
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

bool CTarnelDoc::SendList(int adapterIndex, const std::vector<size_t>& indices) {
  CDwnBase* adapter = AdapterAt(adapterIndex);
  if (!adapter) return false;
  TnlStringArray list;
  bool sent;
  {
    std::lock_guard guard(lock_);
    if (indices.empty()) {
      list = UrlListTexts();
    } else {
      for (size_t i : indices) {
        if (i < urlList_.size()) list.Add(UrlAt(i));
      }
    }
    FetchSaveFolder();
    PrepareAdapter(*adapter);
    sent = adapter->RegisterList(list);
  }
  // Only what the manager really got leaves the list: after a failed hand-over the user still
  // has every URL to try again.
  if (sent && Options().deleteSentItem) {
    RemoveSent(list);
    if (Options().clearAfterSendAll && urlList_.empty() && observer_) {
      observer_->OnClearInputForm();
    }
  }
  return sent;
}

void CTarnelDoc::RemoveSent(const TnlStringArray& sent) {
  std::lock_guard guard(lock_);
  // URLs that the filter hides were not sent and stay in the store.
  for (size_t i = 0; i < sent.Count(); ++i) urlStore_.Remove(sent.TextAt(i));
  if (urlStore_.CountLive() == 0) {
    ClearList();
  } else {
    Refilter(choices_.filterIndex);
  }
}

bool CTarnelDoc::AnalyzeAndSend(std::string_view text, TnlAnalyzeOption* option) {
  CDwnBase* adapter = AdapterAt(currentAdapter_);
  if (!adapter) return false;
  TnlAnalyzer analyzer;
  analyzer.SetOption(option);
  analyzer.SetAliasTable(&aliasTable_);
  TnlStringArray found;
  if (!analyzer.Analyze(text, found)) return false;
  TnlStringArray items;
  {
    std::lock_guard guard(lock_);
    TnlUrlStore drop;  // duplicates within this drop go; the document's store is not touched
    if (Options().shuffleList) {
      TnlStringArray shuffled;
      for (size_t i : ShufflePermutation(found.Count())) {
        if (const std::string* url = found.GetAt(i)) shuffled.Add(*url);
      }
      drop.Add(FilterList(choices_.filterIndex, shuffled));
    } else {
      drop.Add(FilterList(choices_.filterIndex, found));
    }
    for (size_t position : drop.LastAdded()) items.Add(drop.Items().At(position));
  }
  if (currentAdapter_ == 0 && adapter->exePath.empty()) {
    // No list program: the list goes to a file. With nothing to write, no file is asked for.
    if (items.Empty()) return false;
    std::optional<std::string> path = AskFileName(*adapter, /*save=*/true);
    if (!path) return false;
    PrepareAdapter(*adapter);
    return adapter->WriteList(*path, items);
  }
  PrepareAdapter(*adapter);
  return adapter->RegisterList(items);
}

std::optional<std::string> CTarnelDoc::AskFileName(const CDwnBase& adapter, bool save) {
  if (!observer_) return std::nullopt;
  observer_->SuspendForModal(true);
  std::optional<std::string> path =
      observer_->AskFileName({save, adapter.fileFilter, adapter.listExt});
  observer_->SuspendForModal(false);
  return path;
}

bool CTarnelDoc::SaveListAs(int adapterIndex) {
  CDwnBase* adapter = AdapterAt(adapterIndex);
  if (!adapter || urlList_.empty()) return false;
  std::optional<std::string> path = AskFileName(*adapter, /*save=*/true);
  if (!path) return false;
  FetchSaveFolder();
  PrepareAdapter(*adapter);
  return adapter->WriteList(*path, UrlListTexts());
}

bool CTarnelDoc::LoadList(int adapterIndex) {
  CDwnBase* adapter = AdapterAt(adapterIndex);
  if (!adapter) return false;
  std::optional<std::string> path = AskFileName(*adapter, /*save=*/false);
  if (!path) return false;
  TnlStringArray list;
  if (!adapter->ReadList(*path, list)) return false;
  std::lock_guard guard(lock_);
  ShuffleAndStore(list);
  ShowLastAdded();
  return true;
}

bool CTarnelDoc::LaunchDownloader() {
  CDwnBase* adapter = AdapterAt(currentAdapter_);
  return adapter && adapter->Launch();
}

TnlStringArray CTarnelDoc::UrlListTexts() const {
  TnlStringArray texts;
  texts.Reserve(urlList_.size());
  for (size_t i = 0; i < urlList_.size(); ++i) texts.Add(UrlAt(i));
  return texts;
}

void CTarnelDoc::AlignRangeBounds(std::string& first, std::string& last) const {
  const bool digits = AllDigits(last);
  if (!digits && !AllLetters(last)) return;
  const char back = last.back();
  const char pad = IsAsciiDigit(back) ? '0' : (back >= 'a' && back <= 'z') ? 'a' : 'A';
  if (!settings_.options.fillZero && digits) {
    // Without padding the first value loses its leading zeros, but never a significant digit
    // ("001" gives "1", "10" stays "10").
    size_t significant = first.find_first_not_of('0');
    if (significant == std::string::npos) significant = first.empty() ? 0 : first.size() - 1;
    first.erase(0, significant);
    return;
  }
  // Both values take the width of the last one: padded in front, or shortened by their leading
  // padding characters only, so that no significant character is cut away.
  const size_t n = last.size();
  auto align = [&](std::string& value) {
    if (value.size() < n) {
      value.insert(0, n - value.size(), pad);
    } else {
      size_t excess = value.size() - n;
      size_t leading = value.find_first_not_of(pad);
      if (leading == std::string::npos) leading = value.size();
      value.erase(0, std::min(excess, leading));
    }
  };
  align(first);
  align(last);
}

bool CTarnelDoc::IsBinaryText(std::string_view text) {
  for (unsigned char c : text) {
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
      dropped.text += DecodeFileText(bytes);
    }
  }
  return dropped;
}

bool CTarnelDoc::ReloadAliases() {
  RenameUnlessTaken(appFolder_ + "/_Alias.txt", appFolder_ + "/Alias.txt");
  aliasPath_ = appFolder_ + "/Alias.txt";
  return aliasTable_.LoadAliases(aliasPath_);
}

}  // namespace tnl
