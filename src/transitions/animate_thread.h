#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "transitions/main_thread.h"

namespace transitions {

// Shared between one pacing thread and the surface that started it.
struct PacingRun {
  void Terminate();
  bool Terminated() const { return terminate.load(); }
  // Sleeps up to ms milliseconds; wakes early when asked to terminate.
  void SleepFor(int ms);

  std::atomic<bool> terminate{false};
  std::mutex mutex;
  std::condition_variable wake;
};

// What one step on the main thread tells the pacing thread.
struct PacingOutcome {
  bool carry_on = false;  // false: the run is done or the surface no longer wants pacing
  int delay_ms = 0;
};

// The pacing thread: runs step on the main thread (and waits for it), sleeps the rest of the
// frame's delay, and when it ends posts finished to the main thread. It owns nothing of the
// surface, so the surface may go away at any time; step and finished must check for that.
class TAnimateThread {
 public:
  static void Start(std::shared_ptr<PacingRun> run, std::shared_ptr<MainThread> main_thread,
                    std::function<PacingOutcome()> step, std::function<void()> finished);
};

}  // namespace transitions
