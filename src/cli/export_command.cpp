// tarnel-cli export: analyses text and writes the addresses found as a download manager's list
// file, with the attributes of a download setting of dlset.ini.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "adapters/dwn_base.h"
#include "adapters/adapter_registry.h"
#include "cli/cli.h"
#include "document/list_pipeline.h"
#include "engine/alias_table.h"
#include "engine/analyzer.h"
#include "engine/text_codec.h"
#include "platform/system_services.h"
#include "settings/settings.h"

namespace tnl::cli {

int RunExport(Context& context, Args& args) {
  std::string formatName, profileName, method, folder, output, input;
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
      return Fail("export: unexpected argument '" + args.Peek() + "' (see tarnel-cli --help)");
    }
  }
  if (formatName.empty()) return Fail("export: --format is required");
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

  std::string text;
  if (haveInput) {
    if (!ReadTextFile(input, text)) return Fail("export: cannot read " + input);
  } else {
    std::string bytes;
    if (!ReadStandardInput(bytes)) {
      return Fail(std::string("export: cannot read standard input: ") + std::strerror(errno));
    }
    text = DecodeFileText(bytes);
  }

  const std::string appFolder = context.AppFolder();
  if (appFolder.empty()) return Fail("cannot create the application folder");
  Settings settings;
  SettingsResult loaded = settings.LoadSettings(appFolder, ScreenRect{});
  if (!loaded) {
    for (const std::string& error : loaded.errors) Fail("export: " + error);
    return kExitUsage;
  }
  settings.LoadUserAgents();

  // The built-in "Default" unless a profile of dlset.ini is named.
  CDatDLSetting setting;
  setting.Reset();
  if (haveProfile) {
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
  if (saveMethod) setting.saveMethod = static_cast<int>(*saveMethod);
  if (haveFolder) setting.saveFolder = folder;

  // The list as the program keeps it: every address once, in the order found. Aliases come
  // from Alias.txt of the application folder, as in the program.
  TnlAliasTable aliases;
  aliases.LoadAliases(appFolder + "/Alias.txt");  // a missing file defines none
  TnlAnalyzeOption option;
  option.autoRar = 1;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.SetAliasTable(&aliases);
  TnlStringArray list;
  ListTreatment treatment;
  treatment.unique = true;
  SinkPipelineOut out(list);
  ListPipeline pipeline(treatment, out);
  analyzer.Analyze(text, pipeline);
  pipeline.Finish();
  if (list.Empty()) return Fail("export: no address found in the input");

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

  if (haveOutput) {
    if (!adapter->WriteList(output, list)) return Fail("export: cannot write " + output);
    return 0;
  }
  const std::string bytes = adapter->FormatList(list);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    return Fail(std::string("export: cannot write standard output: ") + std::strerror(errno));
  }
  return 0;
}

}  // namespace tnl::cli
