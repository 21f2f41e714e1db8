#pragma once
#include <memory>

#include "show/frame_costs.h"
#include "transitions/main_thread.h"

namespace show {

// The Qt main thread as the pacing thread's way back: steps run through the application's
// event queue, the caller waiting for them.
class QtMainThread : public transitions::MainThread {
 public:
  // costs, when given, takes the main thread's time for each step.
  explicit QtMainThread(std::shared_ptr<FrameCosts> costs = nullptr) : costs_(std::move(costs)) {}
  void RunAndWait(std::function<void()> task) override;
  void Post(std::function<void()> task) override;
  void ProcessEvents() override;

 private:
  std::shared_ptr<FrameCosts> costs_;
};

}  // namespace show
