/*
 * Keeps one seed per transition and lets a scoped object load it into the process-wide generator,
 * so each such scope replays the same random sequence from its start.
 */
#include "transitions/transition_seed.h"

#include "platform/random.h"

namespace transitions {
namespace {
std::uint32_t g_seed = 0;  // main thread only, like the generator itself
}

void BeginTransitionSeed(std::uint32_t seed) { g_seed = seed; }
std::uint32_t CurrentTransitionSeed() { return g_seed; }
int TurnSign() { return (g_seed & 1u) ? -1 : 1; }

TransitionSeed::TransitionSeed() : saved_(platform::random::State()) {
  platform::random::SetSeed(g_seed);
}

TransitionSeed::~TransitionSeed() { platform::random::Restore(saved_); }

}  // namespace transitions
