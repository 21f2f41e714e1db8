#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace transitions {

// How the pacing thread reaches the main thread, and how a pacing loop on the main thread
// keeps the application alive.
class MainThread {
 public:
  virtual ~MainThread() = default;
  // Called from another thread: runs task on the main thread and returns when it has run.
  virtual void RunAndWait(std::function<void()> task) = 0;
  // Called from another thread: runs task on the main thread later.
  virtual void Post(std::function<void()> task) = 0;
  // Called on the main thread: handles what is pending (may wait briefly for work).
  virtual void ProcessEvents() = 0;
};

// A main thread without a window system: tasks queue up until the main thread calls
// ProcessEvents.
class QueueMainThread : public MainThread {
 public:
  void RunAndWait(std::function<void()> task) override;
  void Post(std::function<void()> task) override;
  void ProcessEvents() override;

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace transitions
