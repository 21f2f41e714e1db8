/*
 * Each effect works out its rectangles from the progress alone, collects them in one region and
 * reveals the new picture through it. Rectangles widen with progress until, at 100, neighbours
 * touch and the whole picture is covered.
 */
#include <algorithm>

#include "transitions/catalog_effects.h"
#include "transitions/complex_region.h"
#include "transitions/muldiv.h"
#include "transitions/reveal_through.h"

// Blinds and slats: many rectangles collected and revealed through in one step.
namespace transitions {

// Bars grow both ways from centres 2n apart. For w = 760, n is 20; at progress 50, a is 10 and the
// bars are 10..30, 50..70 and so on. The + 1 keeps n, and so the loop step, above zero.
ORVANE_REVEAL_EFFECT(BlindVertically) {
  const int n = w / 40 + 1, a = muldiv(n, progress, 100);
  TComplexRegion b;
  for (int x0 = 0; x0 < w; x0 += 2 * n) b.AddRect(x0 + n - a, 0, x0 + n + a, h);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)x, (void)y;
}

ORVANE_REVEAL_EFFECT(BlindHorizontally) {
  const int n = h / 40 + 1, a = muldiv(n, progress, 100);
  TComplexRegion b;
  for (int y0 = 0; y0 < h; y0 += 2 * n) b.AddRect(0, y0 + n - a, w, y0 + n + a);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)x, (void)y;
}

// The slat period is the extent itself, so early frames have many narrow slats.
ORVANE_REVEAL_EFFECT(UnevenBlindLeft) {
  // x is the loop step, so zero would never end the loop.
  if (x <= 0) return;
  const int a = muldiv(x, progress, 100);
  TComplexRegion b;
  for (int x0 = 0; x0 < w; x0 += x) b.AddRect(x0, 0, x0 + a, h);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)y;
}

// Slats are counted from the right edge: w = 100, x = 40 and progress 50 give 80..100, 40..60 and
// 0..20.
ORVANE_REVEAL_EFFECT(UnevenBlindRight) {
  if (x <= 0) return;
  const int a = muldiv(x, progress, 100);
  TComplexRegion b;
  for (int e = w; e > 0; e -= x) b.AddRect(e - a, 0, e, h);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)y;
}

ORVANE_REVEAL_EFFECT(UnevenBlindTop) {
  if (y <= 0) return;
  const int a = muldiv(y, progress, 100);
  TComplexRegion b;
  for (int y0 = 0; y0 < h; y0 += y) b.AddRect(0, y0, w, y0 + a);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)x;
}

ORVANE_REVEAL_EFFECT(UnevenBlindBottom) {
  if (y <= 0) return;
  const int a = muldiv(y, progress, 100);
  TComplexRegion b;
  for (int e = h; e > 0; e -= y) b.AddRect(0, e - a, w, e);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)x;
}

// The smaller side sets n for both directions, so the pieces stay square.
ORVANE_REVEAL_EFFECT(RectangularShred) {
  const int n = std::min(w, h) / 10 + 1, a = muldiv(n, progress, 100);
  TComplexRegion b;
  for (int x0 = 0; x0 < w; x0 += 2 * n)
    for (int y0 = 0; y0 < h; y0 += 2 * n) b.AddRect(x0 + n - a, y0 + n - a, x0 + n + a, y0 + n + a);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)x, (void)y;
}

}  // namespace transitions
