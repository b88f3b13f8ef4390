// The application folder: where the settings files, the alias file and temporary list files live.
#pragma once

#include <optional>
#include <string>

namespace tnl {

// The folder of the running executable, without a trailing '/'.
std::string ExecutableFolder();

// The application folder, without a trailing '/': `override` when given; else the executable's
// folder when it holds a Tarnel.ini (a portable copy); else $XDG_CONFIG_HOME/tarnel (by default
// ~/.config/tarnel). The folder is created when missing. Empty when it cannot be created.
std::string ApplicationFolder(const std::optional<std::string>& override = std::nullopt);

}  // namespace tnl
