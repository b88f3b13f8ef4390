// tarnel-cli export: analyses text and writes the addresses found as a download manager's list
// file, with the attributes of a download setting of dlset.ini.
#include <strings.h>
#include <unistd.h>

#include <string>

#include "adapters/dwn_base.h"
#include "adapters/adapter_registry.h"
#include "cli/cli.h"
#include "cli/input_stream.h"
#include "cli/keep_limit.h"
#include "cli/stream_analysis.h"
#include "document/list_pipeline.h"
#include "document/url_store.h"
#include "engine/alias_table.h"
#include "engine/analyzer.h"
#include "platform/atomic_file.h"
#include "platform/system_services.h"
#include "settings/settings.h"

namespace tnl::cli {
namespace {

const char kUsage[] =
    "tarnel-cli export --format FORMAT [options]\n"
    "    Analyses standard input (or -i FILE), keeps every address once in the order found and\n"
    "    writes them as a list file of FORMAT: list (plain, UTF-8), aria2 (aria2c's input\n"
    "    file, UTF-8), or the CP932 formats of iria, irvine, reget, getright, flashget,\n"
    "    sakura. Per-item attributes come from a download setting of dlset.ini and the lists\n"
    "    of Tarnel.ini.\n"
    "  --profile NAME      the download setting (default: the built-in \"Default\", in any case)\n"
    "  --save-method N     save method 0-9 in place of the setting's\n"
    "  --folder DIR        base save folder in place of the setting's (with a setting whose\n"
    "                      method is 0, also the method 1, the folder as given)\n"
    "  -o, --output FILE   write FILE ('-': standard output) as cp would: a file is replaced\n"
    "                      whole keeping its mode, a device or FIFO is written into\n"
    "  -i, --input FILE    read the text from FILE ('-': standard input)\n";

// The pipeline's surviving addresses stay in its store; nothing more is kept.
class KeepInStore : public ListPipelineOut {
 public:
  bool Accept(std::string_view, size_t) override { return true; }
};

bool HasPassword(const CDatList<CDatProxy>& proxies) {
  for (int i = 0; i < proxies.Count(); ++i) {
    if (!proxies[i].password.empty()) return true;
  }
  return false;
}

int RunExport(Context& context, Args& args) {
  std::string formatName, profileName, method, folder, output, input, error;
  bool haveProfile = false, haveMethod = false, haveFolder = false, haveOutput = false,
       haveInput = false;
  while (!args.Done()) {
    if (args.Option(nullptr, "--format", formatName)) {
    } else if (args.Option(nullptr, "--profile", profileName)) {
      haveProfile = true;
    } else if (args.Option(nullptr, "--save-method", method)) {
      haveMethod = true;
    } else if (args.Option(nullptr, "--folder", folder)) {
      haveFolder = true;
    } else if (args.Option("-o", "--output", output)) {
      haveOutput = true;
    } else if (args.Option("-i", "--input", input)) {
      haveInput = true;
    } else if (!args.Error().empty()) {
      return Fail("export: " + args.Error());
    } else {
      return Fail("export: unexpected argument '" + args.Peek() +
                  "' (see tarnel-cli export --help)");
    }
  }
  if (formatName.empty()) {
    return Fail("export: --format is required (" + AdapterFormatNames() + ")");
  }
  const AdapterInfo* format = FindAdapterFormat(formatName);
  if (!format) {
    return Fail("export: unknown format '" + formatName + "' (" + AdapterFormatNames() + ")");
  }
  std::optional<unsigned> saveMethod;
  if (haveMethod) {
    saveMethod = ParseUnsigned(method);
    if (!saveMethod || *saveMethod > 9) {
      return Fail("export: --save-method takes a number from 0 to 9, not '" + method + "'");
    }
  }
  InputStream in;
  if (!in.Open(haveInput ? std::optional(input) : std::nullopt, error)) {
    return Fail("export: " + error);
  }

  // Only read: a missing folder reads as one without files, and is not created.
  const std::string appFolder = context.AppFolderToRead();
  Settings settings;
  const SettingsResult loaded = settings.LoadSettings(appFolder, ScreenRect{});
  for (const std::string& notice : loaded.notices) Fail("export: " + notice);
  if (!loaded) {
    for (const std::string& e : loaded.errors) Fail("export: " + e);
    return kExitUsage;
  }
  settings.LoadUserAgents();

  // The built-in "Default" unless a profile of dlset.ini is named.
  CDatDLSetting setting;
  setting.Reset();
  if (haveProfile && strcasecmp(profileName.c_str(), "Default") != 0) {
    bool found = false;
    for (const CDatDLSetting& p : settings.profiles) {
      if (p.name == profileName) {
        setting = p;
        found = true;
        break;
      }
    }
    if (!found) return Fail("export: dlset.ini has no download setting '" + profileName + "'");
  }
  if (saveMethod) {
    setting.saveMethod = static_cast<int>(*saveMethod);
  } else if (haveFolder && setting.saveMethod == 0) {
    setting.saveMethod = 1;  // "指定フォルダ": a folder given is a folder to use
  }
  if (haveFolder) setting.saveFolder = folder;

  // The list as the program keeps it: every address once, in the order found. Aliases come
  // from Alias.txt of the application folder, as in the program.
  TnlAliasTable aliases;
  LoadDefaultAliases(appFolder, aliases);
  TnlAnalyzeOption option;
  option.autoRar = 1;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.SetAliasTable(&aliases);
  // The store keeps each address once, in the order found, as compactly as the program's URL
  // list does; nothing else holds the list.
  TnlUrlStore store;
  KeepInStore keep;
  ListTreatment treatment;
  treatment.unique = true;
  ListPipeline unique(treatment, keep, &store);
  KeepLimit limit(unique, [&store] { return store.CountLive(); });
  StreamAnalysis analysis(analyzer, limit, /*explain=*/false);
  if (!analysis.Run(in, nullptr, error)) return Fail("export: " + error);
  if (!limit.Error().empty()) return Fail("export: " + limit.Error());
  unique.Finish();
  const PackedTexts& items = store.Items();
  if (items.Count() == 0) return Fail("export: no address found in the input");

  DwnDocumentRecord document;
  document.appFolder = appFolder;
  document.listAppPath = settings.options.listAppPath;
  document.listAppOption = settings.options.listAppOption;
  document.userAgents = settings.userAgents;
  document.httpProxies = settings.httpProxies;
  document.ftpProxies = settings.ftpProxies;
  document.extensionFolders = settings.extensionFolders;
  std::unique_ptr<CDwnBase> adapter = MakeAdapter(format->id, LinuxSystemServices());
  adapter->SetDocument(&document);
  adapter->setting = setting;
  // A list that holds a password is made readable by its owner only.
  const bool password = (setting.useLogin && !setting.loginPass.empty()) ||
                        (setting.useHttpProxy && HasPassword(settings.httpProxies)) ||
                        (setting.useFtpProxy && HasPassword(settings.ftpProxies));
  OutputFile file;
  FileResult written = file.Open(haveOutput ? output : "-", password ? 0600 : 0666);
  // The list is formatted a batch at a time: a format is a fixed start (what an empty list
  // gives) followed by one record per address, so later batches go without that start.
  const std::string start = adapter->FormatList(TnlStringArray());
  constexpr size_t kBatch = 4096;
  TnlStringArray batch;
  for (size_t i = 0; written && i < items.Count(); i += kBatch) {
    batch.RemoveAll();
    for (size_t j = i; j < items.Count() && j < i + kBatch; ++j) batch.Add(items.At(j));
    std::string bytes = adapter->FormatList(batch);
    if (i > 0 && bytes.starts_with(start)) bytes.erase(0, start.size());
    written = file.Write(bytes);
  }
  if (written) written = file.Commit();
  if (!written) return Fail("export: " + written.error, kExitOutput);
  return 0;
}

}  // namespace

extern const Command kExportCommand = {"export", kUsage, RunExport};

}  // namespace tnl::cli
