// Settings files that exist but do not read as settings are moved out of the way, never
// overwritten: the user may still want what they hold.
#pragma once

#include <ctime>
#include <string>

#include "platform/atomic_file.h"

namespace tnl {

// The name a broken file is set aside under: "PATH.broken-YYYYMMDD-HHMMSS" in local time.
std::string BrokenFileName(const std::string& path, std::time_t when);

// Renames path to BrokenFileName(path, now), or, when that name is taken, the first free one
// of "NAME-2", "NAME-3", ...; newPath receives the name used.
FileResult SetAsideBrokenFile(const std::string& path, std::string& newPath);

}  // namespace tnl
