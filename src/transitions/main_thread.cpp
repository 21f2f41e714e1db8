#include "transitions/main_thread.h"

#include <algorithm>
#include <thread>

namespace transitions {

class QueueMainThread::Timer : public LoopTimer {
 public:
  explicit Timer(std::shared_ptr<TimerState> state) : state_(std::move(state)) {}
  void StartOnce(int ms) override {
    state_->active = true;
    state_->due = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  }
  void Stop() override { state_->active = false; }
  bool Active() const override { return state_->active; }

 private:
  std::shared_ptr<TimerState> state_;
};

std::unique_ptr<LoopTimer> QueueMainThread::CreateTimer(std::function<void()> handler) {
  auto state = std::make_shared<TimerState>();
  state->handler = std::move(handler);
  std::erase_if(timers_, [](const auto& t) { return t.expired(); });
  timers_.push_back(state);
  return std::make_unique<Timer>(std::move(state));
}

void QueueMainThread::Post(std::function<void()> task) { tasks_.push_back(std::move(task)); }

void QueueMainThread::ProcessEvents() {
  // With nothing posted, wait for the next timer, but no longer than a millisecond.
  if (tasks_.empty()) {
    auto wake = Clock::now() + std::chrono::milliseconds(1);
    for (const auto& t : timers_)
      if (const auto state = t.lock(); state && state->active) wake = std::min(wake, state->due);
    std::this_thread::sleep_until(wake);
  }
  std::deque<std::function<void()>> batch;
  batch.swap(tasks_);
  for (auto& task : batch) task();
  // Handlers may start, stop, make or drop timers: each due one is taken from a copy, alive.
  const auto now = Clock::now();
  const auto timers = timers_;
  for (const auto& t : timers) {
    const auto state = t.lock();
    if (!state || !state->active || state->due > now) continue;
    state->active = false;
    state->handler();  // held here, so the handler may drop its own timer

  }
}

}  // namespace transitions
