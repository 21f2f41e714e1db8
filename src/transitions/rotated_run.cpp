#include "transitions/rotated_run.h"

#include <cmath>
#include <cstring>

namespace transitions {

void CopyRotatedRun(const gfx::Bitmap& image, int cx, int cy, const RotatedRun& run, std::uint8_t* out) {
  const std::uint8_t* pixels = image.Data();
  const std::ptrdiff_t stride = image.Stride();
  for (int i = 0; i < run.count; ++i, out += 3) {
    // lrint rounds to nearest, ties to even, in one instruction.
    const long u = cx + std::lrint(run.along_u[i] - run.row_u);
    const long v = cy + std::lrint(run.along_v[i] + run.row_v);
    std::memcpy(out, pixels + v * stride + u * 3, 3);
  }
}

}  // namespace transitions
