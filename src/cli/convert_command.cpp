// tarnel-cli convert: one of the text box's conversions, from standard input to standard output.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/cli.h"
#include "engine/alias_table.h"
#include "engine/text_codec.h"
#include "settings/settings.h"
#include "texttools/conversions.h"

namespace tnl::cli {
namespace {

bool ReadAll(std::FILE* in, std::string& out) {
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) out.append(buffer, n);
  return !std::ferror(in);
}

bool WriteAll(std::FILE* out, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

}  // namespace

int RunConvert(Context& context, Args& args) {
  std::string to;
  bool haveTo = false;
  while (!args.Done()) {
    if (args.Option(nullptr, "--to", to)) {
      haveTo = true;
    } else if (!args.Error().empty()) {
      return Fail(args.Error());
    } else {
      return Fail("convert: unexpected argument '" + args.Peek() + "'");
    }
  }
  if (!haveTo) return Fail("convert: --to is required (see tarnel-cli --help)");
  const std::optional<Conversion> conversion = ConversionFromName(to);
  if (!conversion) return Fail("convert: unknown conversion '" + to + "'");

  ConversionTables tables;
  TnlAliasTable aliases, readings;
  if (*conversion == Conversion::kAliases || *conversion == Conversion::kReadings) {
    const std::string folder = context.AppFolder();
    if (folder.empty()) return Fail("convert: no application folder");
    if (*conversion == Conversion::kAliases) {
      const std::string path = folder + "/Alias.txt";
      if (!aliases.LoadAliases(path)) return Fail("convert: cannot read alias file " + path);
      tables.aliases = &aliases;
    } else {
      // The reading lines of Tarnel.ini, or the built-in ones where it has none.
      Settings settings;
      const SettingsResult loaded = settings.LoadSettings(folder, ScreenRect{});
      if (!loaded) return Fail("convert: " + loaded.errors.front());
      readings.BuildFromLines(settings.readingList);
      tables.readings = &readings;
    }
  }

  std::string input;
  if (!ReadAll(stdin, input)) {
    return Fail(std::string("convert: cannot read standard input: ") + std::strerror(errno));
  }
  // The hex conversions work on the bytes as they are; the others read text as the text box
  // would hold it (UTF-8, or CP932 from older files).
  const bool bytes = *conversion == Conversion::kHexEncode || *conversion == Conversion::kHexDecode;
  if (!bytes) input = DecodeFileText(input);
  if (!WriteAll(stdout, Convert(*conversion, input, tables))) {
    return Fail(std::string("convert: cannot write standard output: ") + std::strerror(errno));
  }
  return 0;
}

}  // namespace tnl::cli
