#include "transitions/extents.h"

#include "transitions/muldiv.h"

namespace transitions {

Extents ComputeExtents(int w, int h, int progress, int step) {
  Extents e{w, h, 0, 0, 0, progress};
  // The longer side is scaled directly and the other follows it, so both stay in proportion.
  if (h <= w) {
    e.x = muldiv(w, progress, 100);
    e.y = muldiv(e.x, h, w);
    e.snap = muldiv(w, step, 90);
  } else {
    e.y = muldiv(h, progress, 100);
    e.x = muldiv(e.y, w, h);
    e.snap = muldiv(h, step, 90);
  }
  return e;
}

}  // namespace transitions
