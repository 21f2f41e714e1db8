#pragma once
#include <functional>
#include <memory>

#include "transitions/main_thread.h"

namespace transitions {

// What one frame step tells the pacer.
struct PacingOutcome {
  bool carry_on = false;  // false: the run is done or the surface no longer wants pacing
  int delay_ms = 0;
};

// Paces a threaded surface's frames from the main thread's event loop: a timer runs each step
// and is set again for what is left of the step's delay, so frames come Delay milliseconds
// apart, or as fast as they can be composed. When a run ends (done, or ended by Terminate),
// its end notice follows at the loop's next turn, as a worker thread's notice would.
class FramePacer {
 public:
  FramePacer(MainThread& loop, std::function<PacingOutcome()> step, std::function<void()> finished);

  // Starts a run; a run still going (or its end notice still due) is dropped without a notice.
  void Start();
  // Ends the run: no further step; the end notice follows.
  void Terminate();
  // A run is going or its end notice is still due.
  bool Alive() const { return run_ != nullptr; }

 private:
  void Step();
  void EndRun();

  MainThread& loop_;
  std::function<PacingOutcome()> step_;
  std::function<void()> finished_;
  std::unique_ptr<LoopTimer> frame_timer_;
  // The run going; a notice posted for a run that is no longer this one is dropped.
  std::shared_ptr<const int> run_;
  bool terminated_ = false;
};

}  // namespace transitions
