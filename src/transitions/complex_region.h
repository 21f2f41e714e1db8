#pragma once
#include <climits>
#include <optional>
#include <vector>

#include "gfx/region.h"

namespace transitions {

// Collects many rectangles and turns them into one region in a single step, which is far
// cheaper than combining them one by one. The buffer grows 500 rectangles at a time.
class TComplexRegion {
 public:
  static constexpr int kGrowth = 500;

  TComplexRegion() { Clear(); }

  void Clear();
  // Rectangles are kept as given; empty or inverted ones cover nothing.
  void AddRect(int left, int top, int right, int bottom);
  // None when no rectangle was added since the last Clear.
  std::optional<gfx::Region> CreateRegion() const;

  int Count() const { return static_cast<int>(rects_.size()); }
  int Capacity() const { return capacity_; }
  const gfx::Rect& Bounds() const { return bounds_; }

 private:
  std::vector<gfx::Rect> rects_;
  int capacity_ = 0;
  bool allocated_ = false;
  gfx::Rect bounds_;
};

}  // namespace transitions
