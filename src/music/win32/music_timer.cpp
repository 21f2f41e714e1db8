#include "music/music_timer.h"

#include "music/win32/message_window.h"

namespace music {

// SetTimer on a message-only window of its own: the timer's ticks come through the thread's
// message loop like every other event of the show, never on a thread of their own.
struct MusicTimer::Loop {
  explicit Loop(std::function<void()> tick)
      : window([tick = std::move(tick)](UINT message, WPARAM, LPARAM) {
          if (message == WM_TIMER) tick();
        }) {}
  MessageWindow window;
};

MusicTimer::MusicTimer(std::function<void()> onTimeout)
    : onTimeout_(std::move(onTimeout)), loop_(std::make_unique<Loop>([this] { onTimeout_(); })) {}

MusicTimer::~MusicTimer() { stop(); }

void MusicTimer::setInterval(int milliseconds) { interval_ = milliseconds; }

void MusicTimer::start() {
  active_ = true;
  // Setting a running timer again restarts its interval.
  SetTimer(loop_->window.Handle(), 1, static_cast<UINT>(interval_ > 0 ? interval_ : USER_TIMER_MINIMUM), nullptr);
}

void MusicTimer::stop() {
  if (!active_) return;
  active_ = false;
  KillTimer(loop_->window.Handle(), 1);
}

}  // namespace music
