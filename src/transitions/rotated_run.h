#pragma once
#include <cstdint>

#include "gfx/bitmap.h"

namespace transitions {

// A run of destination pixels whose sources all lie inside the picture. Pixel i takes source
// column cx + round(along_u[i] - row_u) and row cy + round(along_v[i] + row_v), rounding to
// nearest with ties to even: the terms are the products of the rotation, kept apart so that the
// sums are rounded exactly as when computed whole for every pixel.
struct RotatedRun {
  const double* along_u;
  const double* along_v;
  double row_u, row_v;
  double next_u, next_v;  // how far the source moves from one destination row to the next
  int count;
};

// Copies the run's source pixels to out (three bytes each), with the fastest code the
// processor runs.
void CopyRotatedRun(const gfx::Bitmap& image, int cx, int cy, const RotatedRun& run, std::uint8_t* out);

// The portable version, the same pixels without vector instructions.
void CopyRotatedRunPlain(const gfx::Bitmap& image, int cx, int cy, const RotatedRun& run,
                         std::uint8_t* out);

// The AVX2 version for the first pixels of the run; returns how many it copied.
int CopyRotatedRunAvx2(const gfx::Bitmap& image, int cx, int cy, const RotatedRun& run, std::uint8_t* out);

}  // namespace transitions
