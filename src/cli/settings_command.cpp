// tarnel-cli settings: loads the settings of the application folder as the program does at
// start and saves them as it does at exit, or with --show prints what would be saved.
#include <cstdio>

#include "cli/cli.h"
#include "settings/settings.h"

namespace tnl::cli {
namespace {

const char kUsage[] =
    "tarnel-cli settings [--show]\n"
    "    Loads the settings (Tarnel.ini, dlset.ini) as the program does at start and saves them\n"
    "    as it does at exit, which also converts files made by older or Windows versions\n"
    "    (UTF-8, CP932, UTF-16 with a byte-order mark). A file that is no settings file is set\n"
    "    aside as NAME.broken-YYYYMMDD-HHMMSS before the new one is written.\n"
    "    --show saves nothing and prints every value as Section.Key=value, dlset.ini's as\n"
    "    dlset:Profile.Key=value, in the order they would be saved.\n";

void AppendValues(const IniFile& file, const char* prefix, std::string& out) {
  for (const IniFile::Section& section : file.Sections()) {
    for (const IniFile::Entry& entry : section.Entries()) {
      out += prefix + section.Name() + "." + entry.key + "=" + entry.value + "\n";
    }
  }
}

bool Report(const SettingsResult& result) {
  for (const std::string& notice : result.notices) Fail("settings: " + notice);
  for (const std::string& error : result.errors) Fail("settings: " + error);
  return result.ok();
}

int RunSettings(Context& context, Args& args) {
  bool show = false;
  while (!args.Done()) {
    if (args.Flag(nullptr, "--show")) {
      show = true;
    } else {
      return Fail("settings: unexpected argument '" + args.Peek() +
                  "' (see tarnel-cli settings --help)");
    }
  }
  // --show only reads: a missing folder is not created.
  const std::string folder = show ? context.AppFolderToRead() : context.AppFolder();
  if (folder.empty()) return Fail("settings: cannot create the application folder");

  Settings settings;
  // No windows are placed here, so the screen used for the off-screen flags does not matter.
  bool ok = Report(settings.LoadSettings(folder, ScreenRect{}));
  if (show) {
    CIniProfile tarnel(folder + "/" + kTarnelIniName);
    CIniProfile dlset(folder + "/" + kDlsetIniName);
    tarnel.Clear();
    dlset.Clear();
    settings.Write(tarnel, dlset);
    std::string out;
    AppendValues(tarnel.Content(), "", out);
    AppendValues(dlset.Content(), "dlset:", out);
    if (const int status = WriteStandardOutput(out); status != 0) return status;
  } else {
    ok = Report(settings.SaveSettings(folder)) && ok;
  }
  return ok ? 0 : kExitUsage;
}

}  // namespace

extern const Command kSettingsCommand = {"settings", kUsage, RunSettings};

}  // namespace tnl::cli
