#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace transitions {

// A timer of the main thread's event loop. Its handler runs on the main thread, never after the
// timer is gone.
class LoopTimer {
 public:
  virtual ~LoopTimer() = default;
  // Runs the handler once, ms milliseconds from now (at the loop's next turn for 0); starting a
  // started timer moves its time.
  virtual void StartOnce(int ms) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
};

// The main thread's event loop as the engine and the show use it: everything of ours runs on
// the main thread, driven by the loop's timers, so no thread of ours runs beside the windows.
class MainThread {
 public:
  virtual ~MainThread() = default;
  virtual std::unique_ptr<LoopTimer> CreateTimer(std::function<void()> handler) = 0;
  // Runs task on the main thread at the loop's next turn.
  virtual void Post(std::function<void()> task) = 0;
  // Handles what is pending (may wait briefly for work): the pump of a loop that waits on the
  // main thread.
  virtual void ProcessEvents() = 0;
};

// An event loop without a window system, for tools and tests: posted tasks and due timers run
// when the main thread calls ProcessEvents.
class QueueMainThread : public MainThread {
 public:
  std::unique_ptr<LoopTimer> CreateTimer(std::function<void()> handler) override;
  void Post(std::function<void()> task) override;
  void ProcessEvents() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct TimerState {
    std::function<void()> handler;
    bool active = false;
    Clock::time_point due;
  };
  class Timer;

  std::deque<std::function<void()>> tasks_;
  std::vector<std::weak_ptr<TimerState>> timers_;
};

}  // namespace transitions
