#pragma once
#include <vector>

#include "gfx/region.h"

namespace gfx {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// A pixel belongs to a curved or slanted shape when its centre (x + 0.5, y + 0.5) lies inside.

// Union of rectangles; empty or inverted rectangles add nothing.
Region MakeRectsRegion(const std::vector<Rect>& rects);

// Rectangle whose corners are cut by quarter ellipses of the given full width and height
// (clamped to the rectangle, so a corner as large as the rectangle rounds a whole side).
Region MakeRoundRectRegion(const Rect& r, int corner_width, int corner_height);

// Ellipse inscribed in the box.
Region MakeEllipseRegion(const Rect& box);

// Union of the ellipses inscribed in the boxes, built in one pass.
Region MakeEllipsesUnion(const std::vector<Rect>& boxes);

// Polygon filled by the winding rule (a pixel is inside where the winding number is non-zero).
Region MakePolygonRegion(const std::vector<Point>& vertices);

// Union of several polygons, each filled by the winding rule, rasterised in one pass.
Region MakePolygonsUnion(const std::vector<std::vector<Point>>& polygons);

}  // namespace gfx
