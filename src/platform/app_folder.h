// The application folder: where the settings files, the alias file and temporary list files live.
#pragma once

#include <optional>
#include <string>

namespace tnl {

// The folder of the running executable, without a trailing '/'.
std::string ExecutableFolder();

// The application folder, without a trailing '/': `override` when given; else the executable's
// folder when it holds a Tarnel.ini (a portable copy); else $XDG_CONFIG_HOME/tarnel (by default
// ~/.config/tarnel). With create, the folder is created when missing, and the answer is empty
// when it cannot be; without (for those that only read it), a missing folder is answered as it
// would be, and reads as one without files.
std::string ApplicationFolder(const std::optional<std::string>& override = std::nullopt,
                              bool create = true);

}  // namespace tnl
