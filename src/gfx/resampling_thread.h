#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/resample.h"

namespace gfx {

// A RowResampler on a thread of its own: the decoder hands it rows through a small ring of
// buffers and goes on decoding while they are resampled, so that a large picture's decoding
// and its reduction share the processor's cores. The thread ends with Finish, or with the
// object when the decoder gives up.
class ResamplingThread {
 public:
  ResamplingThread(int source_width, int source_height, int width, int height);
  ~ResamplingThread();
  ResamplingThread(const ResamplingThread&) = delete;
  ResamplingThread& operator=(const ResamplingThread&) = delete;

  // Where the next source row goes (waits while every buffer is still being resampled).
  std::uint8_t* Next();
  // Hands the row written at Next over.
  void Commit();
  // Every row handed over resampled: the target, rows that never came black.
  Bitmap Finish();

 private:
  void Work();
  void Stop();

  RowResampler resampler_;
  std::size_t row_bytes_;
  std::vector<std::uint8_t> ring_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t handed_ = 0;     // rows committed
  std::size_t resampled_ = 0;  // rows the thread is done with
  bool done_ = false;
  std::thread thread_;
};

}  // namespace gfx
