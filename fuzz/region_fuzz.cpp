// Regions from hostile shapes: polygons with crossing, repeated and far-off vertices, inverted
// rectangles and ellipses. Every region comes out in canonical form and the set operations
// agree with each other.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

#include "gfx/region.h"
#include "gfx/region_builders.h"

namespace {

// Draws two regions from the input, combines them with the four set operations and aborts when a
// result breaks the band and span layout or two operations disagree. The regions are drawn one
// after the other from the same provider, so the bytes the first one takes decide what is left for
// the second.
constexpr int kFar = 1 << 15;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckCanonical(const gfx::Region& region) {
  const auto& bands = region.Bands();
  const auto& spans = region.Spans();
  for (std::size_t b = 0; b < bands.size(); ++b) {
    const auto& band = bands[b];
    // Has to come before the inner loop, which indexes spans up to band.last.
    Check(band.top < band.bottom && band.first < band.last && band.last <= spans.size());
    for (auto s = band.first; s < band.last; ++s) {
      Check(spans[s].left < spans[s].right);
      if (s + 1 < band.last) Check(spans[s].right < spans[s + 1].left);
    }
    if (b + 1 < bands.size()) Check(band.bottom <= bands[b + 1].top);
  }
}

// The four values are drawn independently, so left can exceed right and top can exceed bottom.
gfx::Rect ConsumeRect(FuzzedDataProvider& input, int range) {
  return {input.ConsumeIntegralInRange(-range, range), input.ConsumeIntegralInRange(-range, range),
          input.ConsumeIntegralInRange(-range, range), input.ConsumeIntegralInRange(-range, range)};
}

gfx::Region ConsumeRegion(FuzzedDataProvider& input) {
  // Mostly screen-sized shapes, now and then far-off ones.
  const int range = input.ConsumeBool() ? 2000 : kFar;
  switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0: {
      std::vector<gfx::Rect> rects(input.ConsumeIntegralInRange(0, 40));
      for (auto& r : rects) r = ConsumeRect(input, range);
      return gfx::MakeRectsRegion(rects);
    }
    case 1: {
      const gfx::Rect r = ConsumeRect(input, range);
      return gfx::MakeRoundRectRegion(r, input.ConsumeIntegralInRange(-range, range),
                                      input.ConsumeIntegralInRange(-range, range));
    }
    case 2:
      return gfx::MakeEllipseRegion(ConsumeRect(input, range));
    case 3: {
      std::vector<gfx::Rect> boxes(input.ConsumeIntegralInRange(0, 20));
      for (auto& r : boxes) r = ConsumeRect(input, range);
      return gfx::MakeEllipsesUnion(boxes);
    }
    case 4: {
      // Fewer than three points, even none, are possible here.
      std::vector<gfx::Point> points(input.ConsumeIntegralInRange(0, 40));
      for (auto& p : points)
        p = {input.ConsumeIntegralInRange(-range, range), input.ConsumeIntegralInRange(-range, range)};
      return gfx::MakePolygonRegion(points);
    }
    default: {
      std::vector<std::vector<gfx::Point>> polygons(input.ConsumeIntegralInRange(0, 6));
      for (auto& polygon : polygons) {
        polygon.resize(input.ConsumeIntegralInRange(0, 12));
        for (auto& p : polygon)
          p = {input.ConsumeIntegralInRange(-range, range), input.ConsumeIntegralInRange(-range, range)};
      }
      return gfx::MakePolygonsUnion(polygons);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const gfx::Region a = ConsumeRegion(input);
  const gfx::Region b = ConsumeRegion(input);
  const gfx::Region both = Intersection(a, b);
  const gfx::Region either = Union(a, b);
  const gfx::Region onlyA = Difference(a, b);
  const gfx::Region oneOf = Xor(a, b);
  for (const auto* r : {&a, &b, &both, &either, &onlyA, &oneOf}) CheckCanonical(*r);
  // With a as 0..10 and b as 5..15 on one row, both is 5..10 and onlyA 0..5, which join to a
  // again; either is 0..15, and without both it leaves 0..5 and 10..15, the same as oneOf.
  Check(Union(onlyA, both) == a);
  Check(Difference(either, both) == oneOf);
  Check(Intersection(onlyA, b).Empty());
  // An empty region has no first band to read.
  if (!a.Empty()) {
    const gfx::Rect bounds = a.Bounds();
    const auto& band = a.Bands().front();
    Check(a.Contains(a.Spans()[band.first].left, band.top));
    // Right and bottom bounds are exclusive, so points lying on them are already outside.
    Check(!a.Contains(bounds.right, bounds.top) && !a.Contains(bounds.left, bounds.bottom));
  }
  return 0;
}
