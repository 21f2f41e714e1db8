#pragma once
#include "transitions/main_thread.h"

namespace show {

// The Qt main thread as the pacing thread's way back: steps run through the application's
// event queue, the caller waiting for them.
class QtMainThread : public transitions::MainThread {
 public:
  void RunAndWait(std::function<void()> task) override;
  void Post(std::function<void()> task) override;
  void ProcessEvents() override;
};

}  // namespace show
