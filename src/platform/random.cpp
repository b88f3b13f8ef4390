#include "platform/random.h"

#include <atomic>
#include <cstdint>
#include <ctime>

namespace tnl {
namespace {

// The linear congruential step of the Windows C runtime's rand, so a seed draws the same
// sequence there and here.
constexpr std::uint32_t Step(std::uint32_t state) { return state * 214013u + 2531011u; }

std::uint32_t TimeSeed() { return static_cast<std::uint32_t>(std::time(nullptr)); }

std::atomic<std::uint32_t>& State() {
  static std::atomic<std::uint32_t> state{TimeSeed()};
  return state;
}

}  // namespace

void SeedRandom(unsigned seed) { State().store(seed, std::memory_order_relaxed); }

void SeedRandomFromTime() { SeedRandom(TimeSeed()); }

int Random() {
  auto& state = State();
  std::uint32_t old = state.load(std::memory_order_relaxed);
  std::uint32_t next = Step(old);
  while (!state.compare_exchange_weak(old, next, std::memory_order_relaxed)) next = Step(old);
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace tnl
