// tarnel-cli convert: one of the text box's conversions, from standard input to standard output.
#include <string>

#include "cli/cli.h"
#include "cli/input_stream.h"
#include "engine/alias_table.h"
#include "engine/text_codec.h"
#include "settings/settings.h"
#include "texttools/conversions.h"

namespace tnl::cli {
namespace {

const char kConversions[] =
    "half, lower, upper, readings, aliases, kana, escape, hex-encode, hex-decode";

const char kUsage[] =
    "tarnel-cli convert --to CONVERSION < TEXT\n"
    "    Converts standard input to standard output. CONVERSION: half (full width to half\n"
    "    width), lower, upper, readings (kana readings to letters and digits, from the reading\n"
    "    list of Tarnel.ini), aliases (Alias.txt of the application folder), kana (text typed\n"
    "    in kana mode), escape (every symbol of the range notation to %XX), hex-encode,\n"
    "    hex-decode. Text is UTF-8 (CP932 and UTF-16 with a byte-order mark are read too);\n"
    "    hex-encode and hex-decode take the bytes as they are.\n";

int RunConvert(Context& context, Args& args) {
  std::string to, error;
  bool haveTo = false;
  while (!args.Done()) {
    if (args.Option(nullptr, "--to", to)) {
      haveTo = true;
    } else if (!args.Error().empty()) {
      return Fail("convert: " + args.Error());
    } else {
      return Fail("convert: unexpected argument '" + args.Peek() +
                  "' (see tarnel-cli convert --help)");
    }
  }
  if (!haveTo) return Fail(std::string("convert: --to is required (") + kConversions + ")");
  const std::optional<Conversion> conversion = ConversionFromName(to);
  if (!conversion) {
    return Fail("convert: unknown conversion '" + to + "' (" + kConversions + ")");
  }

  ConversionTables tables;
  TnlAliasTable aliases, readings;
  if (*conversion == Conversion::kAliases || *conversion == Conversion::kReadings) {
    // Only read: a missing folder is not created.
    const std::string folder = context.AppFolderToRead();
    if (*conversion == Conversion::kAliases) {
      // This conversion is all about the alias file: without one it is an error.
      const std::string path = folder + "/Alias.txt";
      if (!aliases.LoadAliases(path, &error)) {
        return Fail("convert: cannot read alias file " + path + ": " +
                    (error.empty() ? "it defines no alias" : error));
      }
      tables.aliases = &aliases;
    } else {
      // The reading lines of Tarnel.ini, or the built-in ones where it has none.
      Settings settings;
      const SettingsResult loaded = settings.LoadSettings(folder, ScreenRect{});
      for (const std::string& notice : loaded.notices) Fail("convert: " + notice);
      if (!loaded) return Fail("convert: " + loaded.errors.front());
      readings.BuildFromLines(settings.readingList);
      tables.readings = &readings;
    }
  }

  InputStream in;
  std::string input;
  if (!in.Open(std::nullopt, error) || !in.ReadAll(input, error)) return Fail("convert: " + error);
  // The hex conversions work on the bytes as they are; the others read text as the text box
  // would hold it.
  const bool bytes = *conversion == Conversion::kHexEncode || *conversion == Conversion::kHexDecode;
  if (!bytes) input = DecodeFileText(input);
  return WriteStandardOutput(Convert(*conversion, input, tables));
}

}  // namespace

extern const Command kConvertCommand = {"convert", kUsage, RunConvert};

}  // namespace tnl::cli
