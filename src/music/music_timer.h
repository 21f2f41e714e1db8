#pragma once
#include <functional>
#include <memory>

namespace music {

// A repeating timer of the main thread's event loop: the MPEG player's position and end
// watches, the front end's poll and its posted steps. The loop of each system drives it.
class MusicTimer {
 public:
  explicit MusicTimer(std::function<void()> onTimeout);
  ~MusicTimer();
  MusicTimer(const MusicTimer&) = delete;
  MusicTimer& operator=(const MusicTimer&) = delete;

  void setInterval(int milliseconds);  // takes effect at the next start
  int interval() const { return interval_; }
  void start();  // (re)starts counting the interval from now
  void stop();
  bool isActive() const { return active_; }

 private:
  struct Loop;  // the system's timer
  std::function<void()> onTimeout_;
  int interval_ = 0;
  bool active_ = false;
  std::unique_ptr<Loop> loop_;
};

}  // namespace music
