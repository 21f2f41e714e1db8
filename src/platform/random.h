#pragma once
#include <cstdint>

namespace platform {

// The one process-wide pseudo-random generator (main thread only). Its state is a single
// 32-bit word so that callers can save it, reseed for a fixed pattern and restore it.
namespace random {

void Randomize();                      // seed from the clock
void SetSeed(std::uint32_t seed);
std::uint32_t State();
void Restore(std::uint32_t state);
int Random(int n);                     // uniform in 0..n-1; 0 when n <= 0

}  // namespace random
}  // namespace platform
