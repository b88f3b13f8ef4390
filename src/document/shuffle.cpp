/*
 * Swaps each index with one drawn over the whole range. An n of 0 gives an empty vector and draws
 * nothing.
 */
#include "document/shuffle.h"

#include <numeric>
#include <utility>

#include "platform/random.h"

namespace tnl {

std::vector<size_t> ShufflePermutation(size_t n) {
  std::vector<size_t> p(n);
  std::iota(p.begin(), p.end(), size_t{0});
  for (size_t i = 0; i < n; ++i) std::swap(p[static_cast<size_t>(Random()) % n], p[i]);
  return p;
}

}  // namespace tnl
