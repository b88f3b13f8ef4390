// Makes the adapter of an identifier (DwnId), for callers that choose a manager at run time.
#pragma once

#include <memory>

#include "adapters/dwn_base.h"

namespace tnl {

// Null for an identifier outside 0–7.
std::unique_ptr<CDwnBase> MakeAdapter(int id, const SystemServices& services);

}  // namespace tnl
