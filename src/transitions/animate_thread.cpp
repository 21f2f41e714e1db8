#include "transitions/animate_thread.h"

#include <chrono>
#include <thread>

namespace transitions {

void PacingRun::Terminate() {
  {
    std::lock_guard lock(mutex);
    terminate = true;
  }
  wake.notify_all();
}

void PacingRun::SleepFor(int ms) {
  std::unique_lock lock(mutex);
  wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return terminate.load(); });
}

void TAnimateThread::Start(std::shared_ptr<PacingRun> run, std::shared_ptr<MainThread> main_thread,
                           std::function<PacingOutcome()> step, std::function<void()> finished) {
  std::thread([run, main_thread, step = std::move(step), finished = std::move(finished)] {
    using Clock = std::chrono::steady_clock;
    while (!run->Terminated()) {
      const auto start = Clock::now();
      // Stays "stop" when the main thread could not run the step (it is shutting down).
      PacingOutcome outcome;
      main_thread->RunAndWait([&] {
        // A failing frame is skipped; the run goes on with the next one.
        try {
          outcome = step();
        } catch (...) {
          outcome = {true, 0};
        }
      });
      if (!outcome.carry_on) break;
      const auto elapsed =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      if (elapsed < outcome.delay_ms) run->SleepFor(static_cast<int>(outcome.delay_ms - elapsed));
    }
    main_thread->Post(finished);
  }).detach();
}

}  // namespace transitions
