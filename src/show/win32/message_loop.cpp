/*
 * Drives the main thread in turns: sleep until there is work, pump window messages, run posted
 * tasks, fire due timers. A Timer owns its TimerState and the loop keeps a weak reference, so
 * dropping the Timer retires the entry. The task queue is locked because Post may come from other
 * threads; the timer list is not, so timers belong on the loop's own thread. ProcessEvents makes
 * one such turn from inside a handler.
 */
#include "show/win32/message_loop.h"

#include <mmsystem.h>

#include <algorithm>

namespace show {

class Win32MessageLoop::Timer : public transitions::LoopTimer {
 public:
  explicit Timer(std::shared_ptr<TimerState> state) : state_(std::move(state)) {}
  ~Timer() override { state_->active = false; }
  void StartOnce(int ms) override {
    // Starting an active timer again replaces its due time; a negative delay counts as 0.
    state_->active = true;
    state_->due = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  }
  void Stop() override { state_->active = false; }
  bool Active() const override { return state_->active; }

 private:
  std::shared_ptr<TimerState> state_;
};

Win32MessageLoop::Win32MessageLoop(std::shared_ptr<FrameCosts> costs)
    : costs_(std::move(costs)), thread_(GetCurrentThreadId()) {
  // The system's sleeps otherwise end on its 15.6 ms tick: frames would come late.
  timeBeginPeriod(1);
}

Win32MessageLoop::~Win32MessageLoop() { timeEndPeriod(1); }

std::unique_ptr<transitions::LoopTimer> Win32MessageLoop::CreateTimer(std::function<void()> handler) {
  if (costs_) {
    handler = [handler = std::move(handler), costs = costs_] {
      FrameCosts::Span span(costs.get(), FrameCosts::Span::kStep);
      handler();
    };
  }
  auto state = std::make_shared<TimerState>();
  state->handler = std::move(handler);
  // Entries of dropped timers are cleared out here, which keeps the list from growing with each
  // timer made.
  std::erase_if(timers_, [](const auto& t) { return t.expired(); });
  timers_.push_back(state);
  return std::make_unique<Timer>(std::move(state));
}

void Win32MessageLoop::Post(std::function<void()> task) {
  {
    std::lock_guard lock(tasks_lock_);
    tasks_.push_back(std::move(task));
  }
  // Wakes the loop if it sleeps; the message itself carries nothing.
  PostThreadMessageW(thread_, WM_NULL, 0, 0);
}

void Win32MessageLoop::Wait(DWORD longest) {
  {
    std::lock_guard lock(tasks_lock_);
    if (!tasks_.empty()) return;
  }
  const auto now = Clock::now();
  DWORD timeout = longest;
  for (const auto& t : timers_) {
    const auto state = t.lock();
    if (!state || !state->active) continue;
    // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin without
    // sleeping until the timer is due.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(state->due - now).count();
    timeout = std::min<DWORD>(timeout, left <= 0 ? 0 : static_cast<DWORD>(left));
  }
  if (timeout == 0) return;
  // MWMO_INPUTAVAILABLE ends the wait for messages already queued, so a Post that slips in after
  // the check of tasks_ is not slept through.
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool Win32MessageLoop::PumpMessages() {
  MSG message;
  while (!quit_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit_ = true;
      exit_code_ = static_cast<int>(message.wParam);
      return false;
    }
    if (MessageFilter && MessageFilter(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return !quit_;
}

void Win32MessageLoop::RunTasks() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(tasks_lock_);
    // Taken out under the lock but run without it, so a task may call Post. What it posts waits
    // for the next turn, where Wait returns at once.
    batch.swap(tasks_);
  }
  for (auto& task : batch) task();
}

void Win32MessageLoop::RunDueTimers() {
  const auto now = Clock::now();
  // Handlers may start, stop, make or drop timers: each due one is taken from a copy, alive.
  const auto timers = timers_;
  for (const auto& t : timers) {
    const auto state = t.lock();
    // Checked per timer, as an earlier handler in this pass may have stopped, dropped or restarted
    // it.
    if (!state || !state->active || state->due > now) continue;
    // Cleared before the call, so that a handler can start its own timer again.
    state->active = false;
    state->handler();
  }
}

void Win32MessageLoop::ProcessEvents() {
  Wait(1);
  if (!PumpMessages()) {
    // A quit taken by a nested turn is for the outer loop.
    PostQuitMessage(exit_code_);
    quit_ = false;
    return;
  }
  RunTasks();
  RunDueTimers();
}

int Win32MessageLoop::Run() {
  quit_ = false;
  while (true) {
    Wait(INFINITE);
    // On a quit, tasks and timers still pending are not run.
    if (!PumpMessages()) return exit_code_;
    RunTasks();
    RunDueTimers();
  }
}

}  // namespace show
