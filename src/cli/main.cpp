// tarnel-cli: the command-line front end.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace tnl::cli {
namespace {

struct Command {
  const char* name;
  int (*run)(Context&, Args&);
};

// Each command lives in its own file, <name>_command.cpp.
const Command kCommands[] = {
    {"convert", RunConvert},   {"expand", RunExpand}, {"export", RunExport},
    {"settings", RunSettings}, {"split", RunSplit},   {nullptr, nullptr},
};

const char kUsage[] =
    "usage: tarnel-cli COMMAND [options]\n"
    "\n"
    "Every command accepts --config-dir DIR in place of the application folder.\n"
    "\n"
    "tarnel-cli convert --to CONVERSION < TEXT\n"
    "    Converts standard input to standard output. CONVERSION: half (full width to half\n"
    "    width), lower, upper, readings (kana readings to letters and digits, from the reading\n"
    "    list of Tarnel.ini), aliases (Alias.txt of the application folder), kana (text typed\n"
    "    in kana mode), escape (range symbols to %XX), hex-encode, hex-decode. Text is UTF-8\n"
    "    (CP932 is read too); hex-encode and hex-decode take the bytes as they are.\n"
    "\n"
    "tarnel-cli expand [options] [TEXT...]\n"
    "    Analyses TEXT (arguments joined by line breaks), or standard input, and prints every\n"
    "    address produced, one per line, in order.\n"
    "  -i, --input FILE    read the text from FILE (UTF-8, or CP932 when not valid UTF-8)\n"
    "  --no-alias          do not expand aliases\n"
    "  --alias-file FILE   alias file (default: Alias.txt in the application folder, if any)\n"
    "  --no-auto-rar       no automatic .rar addition (on by default)\n"
    "  --force             forced expansion: '-' and '~' separate samples without spaces\n"
    "  --extra TEXT        extra values after each innermost bracket (';' ',' '/' or space)\n"
    "  --first-number N    first guessed number (default 1)\n"
    "  --explain           also print, on standard error, each dropped or cut address with\n"
    "                      its reason and column\n"
    "  --unique            print each address once (the first time it comes)\n"
    "  --shuffle           print the addresses in a random order (before --unique)\n"
    "  --filter EXTS       only addresses whose extension is listed (EXTS: jpg;.png;...)\n"
    "  --exclude EXTS      only addresses with an extension that is not listed\n"
    "\n"
    "tarnel-cli export --format FORMAT [options]\n"
    "    Analyses standard input (or -i FILE), keeps every address once in the order found and\n"
    "    writes them as a list file of FORMAT: list (plain, UTF-8), or the CP932 formats of\n"
    "    iria, irvine, reget, getright, flashget, sakura. Per-item attributes come from a\n"
    "    download setting of dlset.ini and the lists of Tarnel.ini.\n"
    "  --profile NAME      the download setting (default: the built-in \"Default\")\n"
    "  --save-method N     save method 0-9 in place of the setting's\n"
    "  --folder DIR        base save folder in place of the setting's\n"
    "  -o, --output FILE   write FILE (replaced whole) instead of standard output\n"
    "  -i, --input FILE    read the text from FILE (UTF-8, or CP932 when not valid UTF-8)\n"
    "\n"
    "tarnel-cli settings [--show]\n"
    "    Loads the settings (Tarnel.ini, dlset.ini) as the program does at start and saves them\n"
    "    as it does at exit, which also converts files made by older or Windows versions.\n"
    "    --show saves nothing and prints every value as Section.Key=value, dlset.ini's as\n"
    "    dlset:Profile.Key=value, in the order they would be saved.\n"
    "\n"
    "tarnel-cli split [--first-number N] TEXT\n"
    "    Prints the four split parts of the first address (common part before, first value,\n"
    "    last value, common part after), separated by tabs, then a line end.\n"
    "\n"
    "tarnel-cli --help | --version\n";

}  // namespace
}  // namespace tnl::cli

int main(int argc, char** argv) {
  using namespace tnl::cli;
  std::vector<std::string> rest;
  Context context;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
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
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  if (rest[0] == "--help" || rest[0] == "-h" || rest[0] == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (rest[0] == "--version") {
    std::printf("tarnel-cli %s\n", TARNEL_VERSION);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (c.name && rest[0] == c.name) {
      Args args(std::vector<std::string>(rest.begin() + 1, rest.end()));
      return c.run(context, args);
    }
  }
  return Fail("unknown command '" + rest[0] + "' (see tarnel-cli --help)");
}
