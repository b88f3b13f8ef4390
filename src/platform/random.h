// The process-wide pseudo-random generator (the C runtime's rand and srand): values 0 to 32767,
// the same sequence for the same seed. Seeded from the time at start; tests seed it.
#pragma once

namespace tnl {

inline constexpr int kRandomMax = 32767;

void SeedRandom(unsigned seed);
// Seeds from the current time, to the nanosecond.
void SeedRandomFromTime();
// The next value, 0 to kRandomMax. Safe to call from any thread.
int Random();

}  // namespace tnl
