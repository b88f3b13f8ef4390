// How much memory this process can still take: the limit that a request checks before it expands
// a template into millions of addresses.
#pragma once

#include <cstdint>

namespace tnl {

// The bytes the machine can still give (available memory and free swap), and no more than the
// address-space limit of the process leaves (`ulimit -v`); UINT64_MAX when nothing can be read.
uint64_t AvailableMemory();

}  // namespace tnl
