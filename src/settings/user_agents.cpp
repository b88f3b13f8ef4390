/*
 * Fills the user-agent list that the options ask for. When the external file is switched on and
 * can be read, each line it splits into becomes an entry. When the file is off, unreadable or
 * yields no entry, the five built-in agents are added instead. The list is always cleared first.
 */
#include "settings/user_agents.h"

#include "engine/text_codec.h"
#include "engine/tokenizer.h"

namespace tnl {

const char* const kBuiltInUserAgents[5] = {
    "Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)",
    "Mozilla/4.0 (compatible; MSIE 4.01; Windows 95)",
    "Mozilla/2.0 (compatible; MSIE 3.02; Windows 95)",
    "Mozilla/4.73 [ja] (Win98; I)",
    "Mozilla/4.05 [ja] (Win95; I)",
};

void LoadUserAgents(const CDatTarnel& options, CDatList<std::string>& userAgents) {
  userAgents.RemoveAll();
  std::string text;
  if (options.useExternUserAgentFile && ReadTextFile(options.externUserAgentFile, text)) {
    // Cuts the text at its first NUL byte; find gives npos when there is none, so min keeps the
    // whole text.
    text.resize(std::min(text.size(), text.find('\0')));
    // Splits on CR and LF, with quote characters kept as ordinary text.
    TnlTokenizer lines("\r\n", /*noQuotes=*/true);
    lines.Split(text);
    for (size_t i = 0; i < lines.Count(); ++i) userAgents.Add(std::string(lines.At(i)));
  }
  // A file without a single line would leave nothing to choose from.
  if (userAgents.Empty()) {
    for (const char* agent : kBuiltInUserAgents) userAgents.Add(agent);
  }
}

}  // namespace tnl
