// tarnel-cli settings: loads the settings of the application folder as the program does at
// start and saves them as it does at exit, or with --show prints what would be saved.
#include <cstdio>

#include "cli/cli.h"
#include "settings/settings.h"

namespace tnl::cli {
namespace {

void PrintValues(const IniFile& file, const char* prefix) {
  for (const IniFile::Section& section : file.Sections()) {
    for (const IniFile::Entry& entry : section.Entries()) {
      std::printf("%s%s.%s=%s\n", prefix, section.Name().c_str(), entry.key.c_str(),
                  entry.value.c_str());
    }
  }
}

bool ReportErrors(const SettingsResult& result) {
  for (const std::string& error : result.errors)
    std::fprintf(stderr, "tarnel-cli: %s\n", error.c_str());
  return result.ok();
}

}  // namespace

int RunSettings(Context& context, Args& args) {
  bool show = false;
  while (!args.Done()) {
    if (args.Flag(nullptr, "--show")) {
      show = true;
    } else {
      return Fail("settings: unexpected argument '" + args.Peek() + "'");
    }
  }
  std::string folder = context.AppFolder();
  if (folder.empty()) return Fail("cannot create the application folder");

  Settings settings;
  // No windows are placed here, so the screen used for the off-screen flags does not matter.
  bool ok = ReportErrors(settings.LoadSettings(folder, ScreenRect{}));
  if (show) {
    CIniProfile tarnel(folder + "/" + kTarnelIniName);
    CIniProfile dlset(folder + "/" + kDlsetIniName);
    tarnel.Clear();
    dlset.Clear();
    settings.Write(tarnel, dlset);
    PrintValues(tarnel.Content(), "");
    PrintValues(dlset.Content(), "dlset:");
  } else {
    ok = ReportErrors(settings.SaveSettings(folder)) && ok;
  }
  return ok ? 0 : kExitUsage;
}

}  // namespace tnl::cli
