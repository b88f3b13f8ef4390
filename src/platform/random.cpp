#include "platform/random.h"

#include <atomic>
#include <cstdint>
#include <ctime>

namespace tnl {
namespace {

// The linear congruential step of the Windows C runtime's rand, so a seed draws the same
// sequence there and here.
constexpr std::uint32_t Step(std::uint32_t state) { return state * 214013u + 2531011u; }

// Nanoseconds, not whole seconds: two runs started in the same second must not draw the same.
std::uint32_t TimeSeed() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::uint64_t ns = static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
                           static_cast<std::uint64_t>(now.tv_nsec);
  return static_cast<std::uint32_t>(ns ^ (ns >> 32));
}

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
