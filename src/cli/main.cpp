// tarnel-cli: the command-line front end.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace tnl::cli {
namespace {

// Every command, in the order --help lists them. A new command is one more file and one more
// line here.
const Command* const kCommands[] = {
    &kConvertCommand,  &kExpandCommand, &kExportCommand,
    &kSendCommand,     &kSettingsCommand, &kSplitCommand,
};

const char kHeader[] =
    "usage: tarnel-cli COMMAND [options]\n"
    "\n"
    "Every command accepts --config-dir DIR in place of the application folder, and --help\n"
    "for its own usage. Exit status: 0 done, 1 output could not be written, 2 bad usage or\n"
    "unreadable input.\n";

const char kFooter[] = "tarnel-cli --help | --version\n";

std::string Usage() {
  std::string out = kHeader;
  for (const Command* command : kCommands) out += std::string("\n") + command->usage;
  return out + "\n" + kFooter;
}

}  // namespace
}  // namespace tnl::cli

int main(int argc, char** argv) {
  using namespace tnl::cli;
  std::vector<std::string> rest;
  Context context;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") {  // the rest belongs to the command
      rest.insert(rest.end(), argv + i, argv + argc);
      break;
    }
    if (a == "--config-dir" || a.rfind("--config-dir=", 0) == 0) {
      if (a == "--config-dir") {
        if (i + 1 >= argc) return Fail("--config-dir needs a value");
        context.configDir = argv[++i];
      } else {
        context.configDir = a.substr(std::strlen("--config-dir="));
      }
      continue;
    }
    rest.push_back(std::move(a));
  }
  if (rest.empty()) {
    Fail("no command given");
    std::fputs(Usage().c_str(), stderr);
    return kExitUsage;
  }
  if (rest[0] == "--help" || rest[0] == "-h" || rest[0] == "help") return WriteStandardOutput(Usage());
  if (rest[0] == "--version") return WriteStandardOutput("tarnel-cli " TARNEL_VERSION "\n");
  for (const Command* command : kCommands) {
    if (rest[0] != command->name) continue;
    Args args(std::vector<std::string>(rest.begin() + 1, rest.end()));
    if (args.AsksForHelp()) return WriteStandardOutput(command->usage);
    try {
      return command->run(context, args);
    } catch (const std::bad_alloc&) {
      // The limits should come first; should memory still run out, say so rather than abort.
      return Fail(std::string(command->name) + ": out of memory");
    }
  }
  return Fail("unknown command '" + rest[0] + "' (see tarnel-cli --help)");
}
