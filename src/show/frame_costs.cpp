/*
 * Adds up the CPU time of steps, paints and ticks and appends the totals to a file as one line at
 * the end. A Span reads the thread's clock when it is made and when it goes, so both must happen
 * on the same thread, and the FrameCosts it adds to must outlive it. A Span given null measures
 * nothing.
 */
#include "show/frame_costs.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace show {
namespace {

std::int64_t ClockNs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

std::int64_t ThreadCpuNs() { return ClockNs(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace

std::unique_ptr<FrameCosts> FrameCosts::FromEnvironment() {
  const char* file = std::getenv("ORVANE_FRAME_COSTS");
  if (!file || !*file) return nullptr;
  return std::unique_ptr<FrameCosts>(new FrameCosts(file));
}

FrameCosts::~FrameCosts() {
  // Nothing measured leaves no line in the file.
  if (steps_ == 0 && paints_ == 0 && ticks_ == 0) return;
  if (std::FILE* f = std::fopen(file_.c_str(), "a")) {
    // Paints inside steps are taken off: steps of 10 ms holding 4 ms of painting give 6 ms of
    // composing.
    std::fprintf(f, "steps %lld compose_ns %lld paints %lld paint_ns %lld ticks %lld tick_ns %lld first_tick_ns %lld "
                 "first_tick_at_ns %lld painted_pixels %lld\n",
                 static_cast<long long>(steps_), static_cast<long long>(step_ns_ - paint_in_step_ns_),
                 static_cast<long long>(paints_), static_cast<long long>(paint_ns_),
                 static_cast<long long>(ticks_), static_cast<long long>(tick_ns_),
                 static_cast<long long>(first_tick_ns_), static_cast<long long>(first_tick_at_ns_),
                 static_cast<long long>(painted_pixels_));
    std::fclose(f);
  }
}

FrameCosts::Span::Span(FrameCosts* costs, Kind kind) : costs_(costs), kind_(kind) {
  if (!costs_) return;
  if (kind_ == kStep) ++costs_->open_steps_;
  if (kind_ == kTick && costs_->ticks_ == 0) costs_->first_tick_at_ns_ = ClockNs(CLOCK_MONOTONIC);
  start_ = ThreadCpuNs();
}

FrameCosts::Span::~Span() {
  if (!costs_) return;
  const std::int64_t spent = ThreadCpuNs() - start_;
  if (kind_ == kStep) {
    --costs_->open_steps_;
    ++costs_->steps_;
    costs_->step_ns_ += spent;
  } else if (kind_ == kTick) {
    // The count goes up first, so 1 marks the first tick.
    if (++costs_->ticks_ == 1) costs_->first_tick_ns_ = spent;
    costs_->tick_ns_ += spent;
  } else {
    ++costs_->paints_;
    costs_->paint_ns_ += spent;
    // An open step means that this paint's time will be part of that step's too.
    if (costs_->open_steps_ > 0) costs_->paint_in_step_ns_ += spent;
  }
}

}  // namespace show
