// tarnel-cli send: analyses text and hands the addresses found to a download manager, as the
// desktop program's "register all" does, with the attributes of a download setting.
#include <memory>
#include <string>

#include "adapters/adapter_registry.h"
#include "adapters/dwn_aria2.h"
#include "adapters/dwn_base.h"
#include "cli/cli.h"
#include "cli/list_job.h"
#include "platform/system_services.h"
#include "settings/settings.h"

namespace tnl::cli {
namespace {

const char kUsage[] =
    "tarnel-cli send --manager NAME [options]\n"
    "    Analyses standard input (or -i FILE), keeps every address once in the order found and\n"
    "    hands the list to the download manager NAME as the desktop program's \"register all\"\n"
    "    does: list (the list program of Tarnel.ini), aria2 (the server at RpcUrl of section\n"
    "    Aria2, by default http://127.0.0.1:6800/jsonrpc; one on this machine is started when\n"
    "    it does not answer), or another manager found here. Exit status 0 only when the\n"
    "    manager took the list, 1 when it did not.\n"
    "  --profile NAME      the download setting (default: the built-in \"Default\", in any case)\n"
    "  --save-method N     save method 0-9 in place of the setting's\n"
    "  --folder DIR        base save folder in place of the setting's (with a setting whose\n"
    "                      method is 0, also the method 1, the folder as given)\n"
    "  -i, --input FILE    read the text from FILE ('-': standard input)\n";

// The manager did not take the list.
constexpr int kExitNotHandedOver = 1;

int RunSend(Context& context, Args& args) {
  ListJob job{"send"};
  std::string managerName;
  while (!args.Done()) {
    if (args.Option(nullptr, "--manager", managerName) || job.TakeOption(args)) {
    } else if (!args.Error().empty()) {
      return Fail("send: " + args.Error());
    } else {
      return Fail("send: unexpected argument '" + args.Peek() + "' (see tarnel-cli send --help)");
    }
  }
  if (managerName.empty()) {
    return Fail("send: --manager is required (" + AdapterFormatNames() + ")");
  }
  const AdapterInfo* manager = FindAdapterFormat(managerName);
  if (!manager) {
    return Fail("send: unknown manager '" + managerName + "' (" + AdapterFormatNames() + ")");
  }
  if (int status = job.Check()) return status;

  InputStream in;
  if (int status = job.OpenInput(in)) return status;

  // The hand-over writes its temporary list file into the application folder.
  const std::string appFolder = context.AppFolder();
  if (appFolder.empty()) return Fail("send: cannot create the application folder");
  Settings settings;
  if (int status = job.LoadSettings(appFolder, settings)) return status;
  const std::optional<CDatDLSetting> setting = job.Setting(settings);
  if (!setting) return kExitUsage;
  // The list as the program keeps it: every address once, in the order found.
  TnlStringArray list;
  SinkPipelineOut collect(list);
  if (int status = job.Analyze(in, appFolder, collect)) return status;
  if (list.Empty()) return Fail("send: no address found in the input");

  // A server Tarnel starts gets the secret of Tarnel.ini, so a new one is kept there first.
  if (manager->id == kDwnAria2 && settings.aria2.EnsureSecret()) {
    if (const SettingsResult saved = settings.SaveSettings(appFolder); !saved) {
      for (const std::string& e : saved.errors) Fail("send: " + e);
      return kExitOutput;
    }
  }

  DwnDocumentRecord document = ListJob::Document(appFolder, settings);
  std::unique_ptr<CDwnBase> adapter = MakeAdapter(manager->id, LinuxSystemServices());
  adapter->SetDocument(&document);
  adapter->setting = *setting;
  if (!adapter->Detect()) {
    return Fail("send: " + managerName + " is not installed here", kExitNotHandedOver);
  }
  if (manager->id == kDwnList && adapter->exePath.empty()) {
    return Fail("send: no list program is configured (ListAppPath in Tarnel.ini)",
                kExitNotHandedOver);
  }
  if (!adapter->RegisterList(list)) {
    std::string reason;
    if (const auto* aria2 = dynamic_cast<const CDwnAria2*>(adapter.get())) {
      reason = ": " + aria2->LastError();
    }
    return Fail("send: the list was not handed to " + managerName + reason, kExitNotHandedOver);
  }
  return 0;
}

}  // namespace

extern const Command kSendCommand = {"send", kUsage, RunSend};

}  // namespace tnl::cli
