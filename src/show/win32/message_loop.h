#pragma once
#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "show/frame_costs.h"
#include "transitions/main_thread.h"

namespace show {

// The thread's message loop as the engine's and the runner's main thread. Timers are kept here
// with millisecond due times rather than as the system's window timers, whose ten-millisecond
// floor would stretch the frames of a fast transition; the loop sleeps in
// MsgWaitForMultipleObjectsEx until the next one is due or a message arrives.
// Every message the loop takes passes MessageFilter first, before it is dispatched: the
// application-wide message hook of the show.
class Win32MessageLoop : public transitions::MainThread {
 public:
  // costs, when given, takes the main thread's time for each timer handler (the frame steps).
  explicit Win32MessageLoop(std::shared_ptr<FrameCosts> costs = nullptr);
  ~Win32MessageLoop() override;

  std::unique_ptr<transitions::LoopTimer> CreateTimer(std::function<void()> handler) override;
  // May be called from any thread.
  void Post(std::function<void()> task) override;
  void ProcessEvents() override;

  // Runs until WM_QUIT; returns its exit code.
  int Run();

  // True: the message is handled and goes no further.
  std::function<bool(const MSG&)> MessageFilter;

 private:
  using Clock = std::chrono::steady_clock;
  struct TimerState {
    std::function<void()> handler;
    bool active = false;
    Clock::time_point due;
  };
  class Timer;

  // Waits at most `longest` for a message, a posted task or a due timer.
  void Wait(DWORD longest);
  // Dispatches what is queued; false once WM_QUIT was taken.
  bool PumpMessages();
  void RunTasks();
  void RunDueTimers();

  std::shared_ptr<FrameCosts> costs_;
  DWORD thread_;
  std::mutex tasks_lock_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::weak_ptr<TimerState>> timers_;
  bool quit_ = false;
  int exit_code_ = 0;
};

}  // namespace show
