// What `export` and `send` share: the options that choose the download setting and the input,
// the settings they read, and the list they analyse from the input, as the program keeps it.
#pragma once

#include <optional>
#include <string>

#include "adapters/dwn_document.h"
#include "cli/cli.h"
#include "cli/input_stream.h"
#include "document/list_pipeline.h"
#include "document/url_store.h"
#include "settings/settings.h"

namespace tnl::cli {

struct ListJob {
  // The command's name, the start of its messages.
  std::string command;
  std::optional<std::string> profile;  // --profile
  std::optional<std::string> method;   // --save-method
  std::optional<std::string> folder;   // --folder
  std::optional<std::string> input;    // -i, --input

  // Consumes --profile, --save-method, --folder or -i when one comes next.
  bool TakeOption(Args& args);
  // Checks --save-method; 0, or the exit status after a message.
  int Check();
  // Loads the settings of appFolder; 0, or the exit status after the messages.
  int LoadSettings(const std::string& appFolder, Settings& settings) const;
  // The built-in "Default" (in any case), or the named profile, with --save-method and --folder
  // applied; nullopt after a message when no profile has that name.
  std::optional<CDatDLSetting> Setting(const Settings& settings) const;
  // Opens the input (-i, or standard input); 0, or the exit status after a message.
  int OpenInput(InputStream& in) const;
  // Analyses the input with the aliases of the application folder and hands every address
  // once, in the order found, to out (de-duplicated in store, or in a store of its own); 0, or
  // the exit status after a message.
  int Analyze(InputStream& in, const std::string& appFolder, ListPipelineOut& out,
              TnlUrlStore* store = nullptr) const;
  // What the adapters read from the document, taken from the settings.
  static DwnDocumentRecord Document(const std::string& appFolder, const Settings& settings);
};

}  // namespace tnl::cli
