/*
 * Runs the timer on a QTimer held in Loop: start() hands it the stored interval, and each timeout
 * calls the callback given at construction, from the thread's Qt event loop.
 */
#include "music/music_timer.h"

#include <QTimer>

namespace music {

struct MusicTimer::Loop {
  QTimer timer;
};

MusicTimer::MusicTimer(std::function<void()> onTimeout)
    : onTimeout_(std::move(onTimeout)), loop_(std::make_unique<Loop>()) {
  QObject::connect(&loop_->timer, &QTimer::timeout, [this] { onTimeout_(); });
}

MusicTimer::~MusicTimer() = default;

void MusicTimer::setInterval(int milliseconds) { interval_ = milliseconds; }

void MusicTimer::start() {
  active_ = true;
  loop_->timer.start(interval_);
}

void MusicTimer::stop() {
  active_ = false;
  loop_->timer.stop();
}

}  // namespace music
