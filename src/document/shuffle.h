// The order in which a new list is stored when "ShuffleList" is on.
#pragma once

#include <cstddef>
#include <vector>

namespace tnl {

// A permutation of 0 … n−1 from the process-wide generator: starting from the identity, for
// every i the entry at i is swapped with the entry at Random() mod n (the whole range, every
// step). The k-th entry of the shuffled list is entry p[k] of the input.
std::vector<size_t> ShufflePermutation(size_t n);

}  // namespace tnl
