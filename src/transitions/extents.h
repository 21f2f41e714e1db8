#pragma once

namespace transitions {

// The sizes one frame is drawn from: picture size, the horizontal and vertical extents of the
// transition (0 at progress 0, the full size at 100, in proportion to each other) and the snap
// margin that closes bands one step early.
struct Extents {
  int w = 0, h = 0;
  int x = 0, y = 0;
  int snap = 0;
  int progress = 0;
};

Extents ComputeExtents(int w, int h, int progress, int step);

}  // namespace transitions
