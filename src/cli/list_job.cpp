/*
 * Holds the steps export and send share, in the order send uses them: TakeOption while parsing,
 * then Check, OpenInput, LoadSettings, Setting, Analyze, and Document for the adapter. Each step
 * that returns an int gives 0, or an exit status after its message has gone out through Fail.
 */
#include "cli/list_job.h"

#include <strings.h>

#include "cli/stream_analysis.h"
#include "engine/alias_table.h"
#include "engine/analyzer.h"

namespace tnl::cli {

// A repeated option replaces the value given earlier; false lets the caller try its own options.
bool ListJob::TakeOption(Args& args) {
  std::string value;
  if (args.Option(nullptr, "--profile", value)) {
    profile = value;
  } else if (args.Option(nullptr, "--save-method", value)) {
    method = value;
  } else if (args.Option(nullptr, "--folder", value)) {
    folder = value;
  } else if (args.Option("-i", "--input", value)) {
    input = value;
  } else {
    return false;
  }
  return true;
}

int ListJob::Check() {
  if (method) {
    const std::optional<unsigned> value = ParseUnsigned(*method);
    if (!value || *value > 9) {
      return Fail(command + ": --save-method takes a number from 0 to 9, not '" + *method + "'");
    }
  }
  return 0;
}

int ListJob::LoadSettings(const std::string& appFolder, Settings& settings) const {
  const SettingsResult loaded = settings.LoadSettings(appFolder, ScreenRect{});
  // Notices are printed even when loading succeeds; errors only when it fails.
  for (const std::string& notice : loaded.notices) Fail(command + ": " + notice);
  if (!loaded) {
    for (const std::string& e : loaded.errors) Fail(command + ": " + e);
    return kExitUsage;
  }
  settings.LoadUserAgents();
  return 0;
}

std::optional<CDatDLSetting> ListJob::Setting(const Settings& settings) const {
  CDatDLSetting setting;
  setting.Reset();
  // "Default" in any letter case selects the reset setting; any other name must match a profile
  // exactly, and the first match wins.
  if (profile && strcasecmp(profile->c_str(), "Default") != 0) {
    bool found = false;
    for (const CDatDLSetting& p : settings.profiles) {
      if (p.name == *profile) {
        setting = p;
        found = true;
        break;
      }
    }
    if (!found) {
      Fail(command + ": dlset.ini has no download setting '" + *profile + "'");
      return std::nullopt;
    }
  }
  if (method) {
    // Relies on Check having accepted method, so the parse is not tested again here.
    setting.saveMethod = static_cast<int>(*ParseUnsigned(*method));
  } else if (folder && setting.saveMethod == 0) {
    setting.saveMethod = 1;  // "指定フォルダ": a folder given is a folder to use
  }
  if (folder) setting.saveFolder = *folder;
  return setting;
}

int ListJob::OpenInput(InputStream& in) const {
  std::string error;
  // An input that is empty or "-" reads standard input.
  if (!in.Open(input, error)) return Fail(command + ": " + error);
  return 0;
}

int ListJob::Analyze(InputStream& in, const std::string& appFolder, ListPipelineOut& out,
                     TnlUrlStore* store) const {
  TnlAliasTable aliases;
  LoadDefaultAliases(appFolder, aliases);
  TnlAnalyzeOption option;
  option.autoRar = 1;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.SetAliasTable(&aliases);
  ListTreatment treatment;
  treatment.unique = true;
  // The pipeline drops every address it has already passed on, so out sees each one once, in the
  // order found.
  ListPipeline unique(treatment, out, store);
  StreamAnalysis analysis(analyzer, unique, /*explain=*/false);
  std::string error;
  if (!analysis.Run(in, nullptr, error)) return Fail(command + ": " + error);
  // Finish runs only after a successful Run; when the analysis fails, out may already hold part of
  // the list.
  unique.Finish();
  return 0;
}

DwnDocumentRecord ListJob::Document(const std::string& appFolder, const Settings& settings) {
  DwnDocumentRecord document;
  document.appFolder = appFolder;
  document.listAppPath = settings.options.listAppPath;
  document.listAppOption = settings.options.listAppOption;
  document.userAgents = settings.userAgents;
  document.httpProxies = settings.httpProxies;
  document.ftpProxies = settings.ftpProxies;
  document.extensionFolders = settings.extensionFolders;
  document.aria2 = settings.aria2;
  return document;
}

}  // namespace tnl::cli
