#include "transitions/region_effects.h"

#include <vector>

#include "gfx/region_builders.h"
#include "transitions/bar_bands.h"
#include "transitions/builtin_regions.h"
#include "transitions/catalog.h"
#include "transitions/shred_bands.h"

namespace transitions {
namespace {

// Bars: kind along rows and columns, whether the extent runs twice (two phases), and whether
// the snap margin applies.
struct BarPlan {
  int style, rows, columns;
  bool two_phase, snap;
};
constexpr BarPlan kBars[] = {
    {60, 1, 0, true, true},  {61, 2, 0, true, true},  {62, 4, 0, true, true},
    {63, 5, 0, true, true},  {64, 3, 0, false, false}, {71, 0, 1, true, true},
    {72, 0, 2, true, true},  {73, 0, 4, true, true},  {74, 0, 5, true, true},
    {75, 0, 3, false, false}, {86, 1, 1, true, true},  {87, 1, 2, true, true},
    {88, 2, 1, true, true},  {89, 2, 2, true, true},  {90, 4, 4, true, true},
    {91, 4, 5, true, true},  {92, 5, 4, true, true},  {93, 5, 5, true, true},
    {94, 1, 3, false, true}, {95, 2, 3, false, true}, {96, 3, 1, false, true},
    {97, 3, 2, false, true}, {98, 3, 3, false, false},
};

struct ShredPlan {
  int style, horizontal, vertical;
};
constexpr ShredPlan kShreds[] = {
    {65, 1, 0},  {66, 2, 0},  {67, 3, 0},  {68, 4, 0},  {76, 0, 1},  {77, 0, 2},
    {78, 0, 3},  {79, 0, 4},  {100, 1, 1}, {101, 1, 2}, {102, 2, 1}, {103, 2, 2},
    {104, 1, 3}, {105, 2, 3}, {106, 3, 1}, {107, 3, 2}, {108, 3, 3}, {109, 4, 4},
};

// Rows and columns are joined each on their own, then together: bars or shreds of one kind
// lie side by side, which joins in one sweep, while the two kinds mixed would make every band
// visit every column.
gfx::Region Join(const std::vector<gfx::Rect>& across, const std::vector<gfx::Rect>& down) {
  if (across.empty()) return gfx::MakeRectsRegion(down);
  if (down.empty()) return gfx::MakeRectsRegion(across);
  return gfx::Union(gfx::MakeRectsRegion(across), gfx::MakeRectsRegion(down));
}

gfx::Region Bars(const Extents& e, int rows, int columns, bool two_phase, bool snap) {
  std::vector<gfx::Rect> across, down;
  const int m = snap ? e.snap : 0;
  BarRows(across, two_phase ? 2 * e.x : e.x, rows, m, e.w, e.h);
  BarColumns(down, two_phase ? 2 * e.y : e.y, columns, m, e.w, e.h);
  return Join(across, down);
}

gfx::Region Shreds(const Extents& e, int horizontal, int vertical) {
  std::vector<gfx::Rect> across, down;
  ShredBands(across, e.x, e.y, e.w, e.h, horizontal, 0);  // the horizontal ones draw first
  ShredBands(down, e.x, e.y, e.w, e.h, 0, vertical);
  return Join(across, down);
}

}  // namespace

bool IsRegionEffect(int style) {
  const auto family = FamilyOf(style);
  if (!family) return false;
  switch (*family) {
    case EffectFamily::kCurvedReveal:
    case EffectFamily::kBars:
    case EffectFamily::kShreds:
    case EffectFamily::kDiagonalReveal:
    case EffectFamily::kSpeckle:
    case EffectFamily::kScatteredSquares:
      return true;
    default:
      return false;
  }
}

std::optional<gfx::Region> BuildRegionEffect(int style, const Extents& e) {
  const auto family = FamilyOf(style);
  if (!family) return std::nullopt;
  switch (*family) {
    case EffectFamily::kBars:
      if (style == 99) {
        // Only where the bars from bottom right and those from top left overlap.
        return gfx::Intersection(Bars(e, 1, 1, true, true), Bars(e, 2, 2, true, true));
      }
      for (const BarPlan& b : kBars)
        if (b.style == style) return Bars(e, b.rows, b.columns, b.two_phase, b.snap);
      return std::nullopt;
    case EffectFamily::kShreds:
      for (const ShredPlan& s : kShreds)
        if (s.style == style) return Shreds(e, s.horizontal, s.vertical);
      return std::nullopt;
    case EffectFamily::kCurvedReveal: return CurvedReveal(style, e);
    case EffectFamily::kDiagonalReveal: return DiagonalReveal(style, e);
    case EffectFamily::kSpeckle: return SpeckleBands(style, e);
    case EffectFamily::kScatteredSquares: return BuiltinRandomSquares(e);
    default: return std::nullopt;
  }
}

}  // namespace transitions
