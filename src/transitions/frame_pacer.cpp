#include "transitions/frame_pacer.h"

#include <chrono>

namespace transitions {

FramePacer::FramePacer(MainThread& loop, std::function<PacingOutcome()> step,
                       std::function<void()> finished)
    : loop_(loop),
      step_(std::move(step)),
      finished_(std::move(finished)),
      frame_timer_(loop.CreateTimer([this] { Step(); })) {}

void FramePacer::Start() {
  run_ = std::make_shared<const int>(0);
  terminated_ = false;
  frame_timer_->StartOnce(0);
}

void FramePacer::Terminate() {
  // Asked from inside a step, the run ends once the step is over.
  terminated_ = true;
  if (frame_timer_->Active()) EndRun();
}

void FramePacer::EndRun() {
  frame_timer_->Stop();
  loop_.Post([this, run = std::weak_ptr<const int>(run_)] {
    // Alive only while the pacer is and the run is still the one that ended.
    if (run.expired()) return;
    run_.reset();
    finished_();
  });
}

void FramePacer::Step() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  PacingOutcome outcome;
  // A failing frame is skipped; the run goes on with the next one.
  try {
    outcome = step_();
  } catch (...) {
    outcome = {true, 0};
  }
  if (!outcome.carry_on || terminated_) return EndRun();
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  frame_timer_->StartOnce(elapsed < outcome.delay_ms ? static_cast<int>(outcome.delay_ms - elapsed) : 0);
}

}  // namespace transitions
