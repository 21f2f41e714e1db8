#pragma once
#include <functional>
#include <memory>

#include "transitions/main_thread.h"

namespace show {

// An interval timer of the event loop, as the show's timers behave: while it is enabled it
// fires every Interval milliseconds; with an interval of 0 it never fires.
class IntervalTimer {
 public:
  IntervalTimer(transitions::MainThread& loop, std::function<void()> on_timer);

  // Enables the timer; its interval starts anew.
  void Start();
  void Stop();
  // A running timer starts its new interval anew.
  void SetInterval(int ms);
  int Interval() const { return interval_; }
  // Enabled with a period: it will fire.
  bool IsActive() const { return enabled_ && interval_ > 0; }

 private:
  void Fire();

  std::function<void()> on_timer_;
  std::unique_ptr<transitions::LoopTimer> timer_;
  int interval_ = 0;
  bool enabled_ = false;
};

}  // namespace show
