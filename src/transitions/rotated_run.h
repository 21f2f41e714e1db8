#pragma once
#include <cstdint>

#include "gfx/bitmap.h"
#include "transitions/rotation_columns.h"

namespace transitions {

// A run of destination pixels whose sources all lie inside the picture. Pixel i takes source
// column cx + round(along_u[i] - row_u) and row cy + round(along_v[i] + row_v), rounding to
// nearest with ties to even: the terms are the products of the rotation, kept apart so that the
// sums are rounded exactly as when computed whole for every pixel.
struct RotatedRun {
  const double* along_u;
  const double* along_v;
  double row_u, row_v;
  int count;
};

// Copies the run's source pixels to out (three bytes each), rounding every pixel's sums: the
// portable code, and the one for the rare pixels the fixed-point form leaves.
void CopyRotatedRun(const gfx::Bitmap& image, int cx, int cy, const RotatedRun& run, std::uint8_t* out);

// The fixed-point form, on AVX2, for the columns x0 .. x0 + count - 1 of a row. Copies the
// run's first pixels, up to the first eight with one near a tie (or all but the picture's last
// pixel), and returns how many.
int CopyRotatedRunFixedAvx2(const gfx::Bitmap& image, const RotationColumns& columns, const RotationRow& row,
                            int x0, int count, std::uint8_t* out);
// The same on AVX-512, sixteen pixels at a time.
int CopyRotatedRunFixedAvx512(const gfx::Bitmap& image, const RotationColumns& columns, const RotationRow& row,
                              int x0, int count, std::uint8_t* out);

// How far before a pixel's source the fixed-point forms prefetch, in the same source row: the
// destination rows below read each source row further left (by 1 / sin of the angle pixels a
// row), and the line before is the one they will want first. At the middle angles a row reads
// a pixel or two from each of hundreds of source rows, and only this finds their lines ahead.
constexpr int kPrefetchBack = 64;

}  // namespace transitions
