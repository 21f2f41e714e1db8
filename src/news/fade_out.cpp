#include "news/fade_out.h"

#include "news/window_alpha.h"

namespace news {

FadeOut::FadeOut(QWidget& window, int stepMs) : window_(window) {
  timer_.setInterval(stepMs);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Step(); });
}

void FadeOut::Start(std::function<void()> then) {
  if (then) waiting_.push_back(std::move(then));
  if (Running()) return;
  if (AlphaOf(window_) <= 2) {
    Finish();
    return;
  }
  timer_.start();
}

void FadeOut::Cancel() {
  timer_.stop();
  waiting_.clear();
}

void FadeOut::Step() {
  if (AlphaOf(window_) > 2) SetAlpha(window_, AlphaOf(window_) - 3);
  if (AlphaOf(window_) <= 2) Finish();
}

void FadeOut::Finish() {
  timer_.stop();
  // A waiting step may start another fade (or run an event loop that does): it finds this one
  // over and an empty queue.
  std::vector<std::function<void()>> waiting;
  waiting.swap(waiting_);
  for (auto& then : waiting) then();
}

}  // namespace news
