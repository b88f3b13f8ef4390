// The user-agent list: built in, or read from the external file named in the options.
#pragma once

#include <string>

#include "settings/dat_list.h"
#include "settings/dat_tarnel.h"

namespace tnl {

// The five built-in user agents, in the order they are offered.
extern const char* const kBuiltInUserAgents[5];

// Fills userAgents afresh: with "UseExternUserAgentFile" on, every non-empty line of the file
// "ExternUserAgentFile" (UTF-8 or CP932, read up to a NUL byte, quotes as ordinary text);
// otherwise, or when that file cannot be read or holds no line, the built-in ones.
void LoadUserAgents(const CDatTarnel& options, CDatList<std::string>& userAgents);

}  // namespace tnl
