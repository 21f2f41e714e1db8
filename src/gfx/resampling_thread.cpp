#include "gfx/resampling_thread.h"

namespace gfx {
namespace {

// Rows in the ring: enough that neither side waits for the other's every row.
constexpr std::size_t kRows = 32;

}  // namespace

ResamplingThread::ResamplingThread(int source_width, int source_height, int width, int height)
    : resampler_(source_width, source_height, width, height),
      row_bytes_(static_cast<std::size_t>(source_width > 0 ? source_width : 0) * 3),
      ring_(row_bytes_ * kRows),
      thread_(&ResamplingThread::Work, this) {}

ResamplingThread::~ResamplingThread() { Stop(); }

std::uint8_t* ResamplingThread::Next() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return handed_ - resampled_ < kRows; });
  return ring_.data() + (handed_ % kRows) * row_bytes_;
}

void ResamplingThread::Commit() {
  {
    const std::lock_guard lock(mutex_);
    ++handed_;
  }
  changed_.notify_all();
}

Bitmap ResamplingThread::Finish() {
  Stop();
  return resampler_.Finish();
}

void ResamplingThread::Stop() {
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ResamplingThread::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return resampled_ < handed_ || done_; });
    if (resampled_ == handed_) return;  // done, and every row handed over is resampled
    const std::size_t ready = handed_;
    lock.unlock();
    // The rows up to `ready` are the decoder's no longer: it writes only to free buffers.
    for (std::size_t row = resampled_; row < ready; ++row) {
      resampler_.Add(ring_.data() + (row % kRows) * row_bytes_);
    }
    lock.lock();
    resampled_ = ready;
    changed_.notify_all();
  }
}

}  // namespace gfx
