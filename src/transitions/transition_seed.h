#pragma once
#include <cstdint>

namespace transitions {

// Each transition draws one seed when it starts; effects whose random pattern must stay the
// same across the frames of a transition reseed the process-wide generator with it.
void BeginTransitionSeed(std::uint32_t seed);
std::uint32_t CurrentTransitionSeed();

// +1 or -1, fixed for one transition: the sense in which the rotating shapes turn.
int TurnSign();

// While alive, the process-wide generator runs from the transition's seed; the state it had
// before is restored on leaving, so other users of the generator see no difference.
class TransitionSeed {
 public:
  TransitionSeed();
  ~TransitionSeed();
  TransitionSeed(const TransitionSeed&) = delete;
  TransitionSeed& operator=(const TransitionSeed&) = delete;

 private:
  std::uint32_t saved_;
};

}  // namespace transitions
