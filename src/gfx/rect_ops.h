/*
 * Rectangle arithmetic on edges: overlap, common bounds and shifting, each returning a new
 * rectangle.
 */
#pragma once
#include <algorithm>

#include "gfx/bitmap.h"

namespace gfx {

inline Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that lie apart give crossed edges, such as left 10 and right 5; these become the
  // default rectangle instead.
  if (r.Empty()) return {};
  return r;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect Bound(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

inline Rect Offset(const Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace gfx
