#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace show {

// Where a surface's frames spend the main thread's time: composing them (the pacing steps,
// less the paints that run inside them) and painting them, and how many pixels the paints
// covered; and what the runner's ticks, which load, prepare and start each picture, take
// besides. Measured only when the environment variable ORVANE_FRAME_COSTS names a file; the
// surface appends its totals there when it goes (bench/show_load.sh reads them).
class FrameCosts {
 public:
  // Null unless asked for.
  static std::unique_ptr<FrameCosts> FromEnvironment();
  ~FrameCosts();

  // Pixels a paint brought up to date (device pixels).
  void CountPainted(std::int64_t pixels) { painted_pixels_ += pixels; }

  // Measures the thread's CPU time from construction to destruction into one of the totals.
  class Span {
   public:
    enum Kind { kStep, kPaint, kTick };
    Span(FrameCosts* costs, Kind kind);
    ~Span();
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

   private:
    FrameCosts* costs_;
    Kind kind_;
    std::int64_t start_ = 0;
  };

 private:
  explicit FrameCosts(std::string file) : file_(std::move(file)) {}
  std::string file_;
  std::int64_t steps_ = 0, paints_ = 0, ticks_ = 0;
  std::int64_t step_ns_ = 0, paint_ns_ = 0, paint_in_step_ns_ = 0, tick_ns_ = 0;
  std::int64_t painted_pixels_ = 0;
  std::int64_t first_tick_ns_ = 0;  // the first one also meets everything for the first time
  std::int64_t first_tick_at_ns_ = 0;  // when the first one began, on the monotonic clock
  int open_steps_ = 0;
};

}  // namespace show
