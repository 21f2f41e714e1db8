#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace transitions {

// A rotation's source offsets in fixed point, for rows where that gives exactly the rounding of
// the whole products. With along_u = A + a and row_u - 1/2 = B + b (A, B whole, a, b in [0, 1))
// the column round(along_u - row_u) is A - B - [a < b]; with along_v = C + c and
// row_v + 1/2 = D + d the row round(along_v + row_v) is C + D + [c + d >= 1]. The fractions are
// kept in units of 2^-32: the comparisons are then exact unless a fraction lies within a few
// units of the row's threshold, which the copy checks for (and leaves to the exact path).
struct RotationColumns {
  bool usable = false;              // false when offsets could leave 32 bits
  std::vector<std::int32_t> base;   // 3 * A + stride * C per column
  std::vector<std::int32_t> frac_u;  // a, biased by 2^31 for signed comparison
  std::vector<std::int32_t> frac_v;  // c, likewise
};

// Fills columns in place, so that its tables' memory serves frame after frame.
void MakeRotationColumns(const std::vector<double>& along_u, const std::vector<double>& along_v,
                         std::ptrdiff_t stride, std::size_t size, RotationColumns& columns);

// One row's share: its start offset and both thresholds, biased like the fractions.
struct RotationRow {
  std::int32_t start;
  std::int32_t below_u;  // a lane takes one column less where b > a
  std::int32_t above_v;  // a lane takes one row more where c > 2^32 - 1 - d
  std::int32_t tie_u, tie_v;  // b and -d, where a and c would come too near a tie
};

// How near (in units of 2^-32) a fraction may come to a tie before the exact path takes over;
// the errors of the fixed point and of the products' rounding are far smaller.
constexpr std::uint32_t kTieMargin = 16;

RotationRow MakeRotationRow(double row_u, double row_v, int cx, int cy, std::ptrdiff_t stride);

// The byte offset of column x's source in the fixed-point form, one pixel at a time.
inline std::size_t SourceOffset(const RotationColumns& columns, const RotationRow& row, std::ptrdiff_t stride,
                                int x) {
  std::int64_t o = std::int64_t{columns.base[x]} + row.start;
  if (row.below_u > columns.frac_u[x]) o -= 3;
  if (columns.frac_v[x] > row.above_v) o += stride;
  return static_cast<std::size_t>(o);
}

}  // namespace transitions
