/*
 * Builds each region from two sets of rectangles, bands of fixed spacing that thicken about their
 * centre lines and slats that widen from one side of each period, and reveals the image through
 * both together. The slats close every gap at progress 100; the bands alone would not.
 */
#include "transitions/catalog_effects.h"
#include "transitions/complex_region.h"
#include "transitions/muldiv.h"
#include "transitions/reveal_through.h"

namespace transitions {

// Bands that open across the picture while slats of period X (or Y) sweep along it.
namespace {
void AddAcrossBands(TComplexRegion& b, int k, int progress, int limit, bool rows, int w, int h) {
  const int a = muldiv(k, progress, 100);
  // With k = 20 the centres are -20, 40, 100 and so on; at progress 100 the bands cover 20 to 60
  // and 80 to 120, leaving gaps of k.
  for (int c = -k; c < limit; c += 3 * k) {
    if (rows) b.AddRect(0, c - a, w, c + a);
    else b.AddRect(c - a, 0, c + a, h);
  }
}
}  // namespace

ORVANE_REVEAL_EFFECT(SlatsLeftToRight) {
  const int k = h / 20;
  // Either value is a loop step, so zero would never end; a picture under 20 rows is therefore
  // left untouched.
  if (x == 0 || k == 0) return;
  TComplexRegion b;
  AddAcrossBands(b, k, progress, h, true, w, h);
  const int c = muldiv(x, progress, 100);
  for (int x0 = 0; x0 < w; x0 += x) b.AddRect(x0, 0, x0 + c, h);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)y;
}

ORVANE_REVEAL_EFFECT(SlatsRightToLeft) {
  const int k = h / 20;
  if (x == 0 || k == 0) return;
  TComplexRegion b;
  AddAcrossBands(b, k, progress, h, true, w, h);
  const int c = muldiv(x, progress, 100);
  // Counted back from the right edge, so each slat grows leftwards and any cut-off period falls at
  // the left.
  for (int e = w; e > 0; e -= x) b.AddRect(e - c, 0, e, h);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)y;
}

ORVANE_REVEAL_EFFECT(SlatsTopToBottom) {
  const int k = w / 20;
  if (y == 0 || k == 0) return;
  TComplexRegion b;
  AddAcrossBands(b, k, progress, w, false, w, h);
  const int c = muldiv(y, progress, 100);
  for (int y0 = 0; y0 < h; y0 += y) b.AddRect(0, y0, w, y0 + c);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)x;
}

ORVANE_REVEAL_EFFECT(SlatsBottomToTop) {
  const int k = w / 20;
  if (y == 0 || k == 0) return;
  TComplexRegion b;
  AddAcrossBands(b, k, progress, w, false, w, h);
  const int c = muldiv(y, progress, 100);
  for (int e = h; e > 0; e -= y) b.AddRect(0, e - c, w, e);
  RevealThrough(screen, image, b.CreateRegion(), w, h);
  (void)x;
}

}  // namespace transitions
