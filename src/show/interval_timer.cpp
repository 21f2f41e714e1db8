/*
 * Builds a repeating timer from one-shot loop timers: each firing arms the next period before it
 * calls the handler, so a Stop or SetInterval made inside the handler has the last word.
 */
#include "show/interval_timer.h"

namespace show {

IntervalTimer::IntervalTimer(transitions::MainThread& loop, std::function<void()> on_timer)
    : on_timer_(std::move(on_timer)), timer_(loop.CreateTimer([this] { Fire(); })) {}

void IntervalTimer::Start() {
  enabled_ = true;
  if (interval_ > 0) {
    timer_->StartOnce(interval_);
  } else {
    timer_->Stop();
  }
}

void IntervalTimer::Stop() {
  enabled_ = false;
  timer_->Stop();
}

void IntervalTimer::SetInterval(int ms) {
  // A negative interval counts as 0, which keeps the timer enabled but silent.
  interval_ = ms < 0 ? 0 : ms;
  if (enabled_) Start();
}

void IntervalTimer::Fire() {
  timer_->StartOnce(interval_);  // the next period; the handler may stop it
  on_timer_();
}

}  // namespace show
