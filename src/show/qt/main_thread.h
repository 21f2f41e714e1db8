#pragma once
#include <memory>

#include "show/frame_costs.h"
#include "transitions/main_thread.h"

namespace show {

// The Qt application's event loop as the engine's and the runner's main thread: timers are
// QTimers of the loop, posted tasks queued calls.
class QtMainThread : public transitions::MainThread {
 public:
  // costs, when given, takes the main thread's time for each handler of the timers made here
  // (the surface's frame steps).
  explicit QtMainThread(std::shared_ptr<FrameCosts> costs = nullptr) : costs_(std::move(costs)) {}
  std::unique_ptr<transitions::LoopTimer> CreateTimer(std::function<void()> handler) override;
  void Post(std::function<void()> task) override;
  void ProcessEvents() override;

 private:
  std::shared_ptr<FrameCosts> costs_;
};

}  // namespace show
