#include "platform/random.h"

#include <chrono>

namespace platform::random {
namespace {
std::uint32_t g_state = 0;
}

void Randomize() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  SetSeed(static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(wall).count() ^
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void SetSeed(std::uint32_t seed) { g_state = seed; }
std::uint32_t State() { return g_state; }
void Restore(std::uint32_t state) { g_state = state; }

int Random(int n) {
  // Linear congruential step; the high word scaled to n keeps every bit of the state in play.
  g_state = g_state * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(g_state) * static_cast<std::uint32_t>(n)) >> 32);
}

}  // namespace platform::random
