/*
 * Gathers rectangles while tracking their common bounds, then hands the whole list over to build
 * one region.
 */
#include "transitions/complex_region.h"

#include <algorithm>

#include "gfx/region_builders.h"

namespace transitions {

void TComplexRegion::Clear() {
  rects_ = {};
  capacity_ = 0;
  allocated_ = false;
  // Inverted extremes let the first AddRect set all four edges through min and max.
  bounds_ = {INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
}

void TComplexRegion::AddRect(int left, int top, int right, int bottom) {
  if (Count() == capacity_) {
    capacity_ += kGrowth;
    rects_.reserve(static_cast<std::size_t>(capacity_));
    allocated_ = true;
  }
  rects_.push_back({left, top, right, bottom});
  bounds_.left = std::min(bounds_.left, left);
  bounds_.top = std::min(bounds_.top, top);
  bounds_.right = std::max(bounds_.right, right);
  bounds_.bottom = std::max(bounds_.bottom, bottom);
}

std::optional<gfx::Region> TComplexRegion::CreateRegion() const {
  // Even a single empty rectangle sets allocated_, so None means nothing was added, not that
  // nothing is covered.
  if (!allocated_) return std::nullopt;
  return gfx::MakeRectsRegion(rects_);
}

}  // namespace transitions
