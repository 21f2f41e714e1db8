/*
 * Turns coordinate lists and arcs into integer polygon points and hands them to MakePolygonRegion,
 * while RotatePoints rewrites a caller's points in place.
 */
#include "transitions/shape_regions.h"

#include <cmath>

namespace transitions {
namespace {
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

gfx::Region PolygonRegion(const std::vector<int>& coords) {
  std::vector<gfx::Point> points;
  for (std::size_t i = 0; i + 1 < coords.size(); i += 2) points.push_back({coords[i], coords[i + 1]});
  return gfx::MakePolygonRegion(points);
}

gfx::Region SectorRegion(int cx, int cy, int radius, int count, double end_angle,
                         double start_angle) {
  std::vector<gfx::Point> points{{cx, cy}};
  for (int k = 0; k < count; ++k) {
    // From 0 to pi with count 4 the angles are 0, pi/4, pi/2 and 3pi/4; with count 0 only the
    // centre is left.
    const double a = start_angle + k * (end_angle - start_angle) / count;
    points.push_back({cx + RoundEven(std::cos(a) * radius), cy + RoundEven(std::sin(a) * radius)});
  }
  return gfx::MakePolygonRegion(points);
}

void RotatePoints(std::vector<gfx::Point>& points, int last_index, int cx, int cy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i <= last_index && i < static_cast<int>(points.size()); ++i) {
    // Both differences are taken before x is overwritten, since the new y also depends on the old
    // x.
    const double dx = points[i].x - cx, dy = points[i].y - cy;
    points[i].x = cx + RoundEven(c * dx - s * dy);
    points[i].y = cy + RoundEven(s * dx + c * dy);
  }
}

}  // namespace transitions
