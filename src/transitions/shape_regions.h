#pragma once
#include <vector>

#include "gfx/region.h"
#include "gfx/region_builders.h"

namespace transitions {

// Coords holds x1, y1, ..., xk, yk; the polygon is filled by the winding rule.
gfx::Region PolygonRegion(const std::vector<int>& coords);

// A pie slice as a polygon: the centre, then count points on the arc from start_angle towards
// end_angle, the last one a step short of end_angle.
gfx::Region SectorRegion(int cx, int cy, int radius, int count, double end_angle,
                         double start_angle);

// Turns points[0..last_index] about (cx, cy); with y downwards a positive angle is clockwise.
void RotatePoints(std::vector<gfx::Point>& points, int last_index, int cx, int cy, double angle);

}  // namespace transitions
