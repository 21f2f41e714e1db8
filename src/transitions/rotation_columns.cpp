#include "transitions/rotation_columns.h"

#include <cmath>
#include <limits>

namespace transitions {
namespace {

constexpr std::uint32_t kBias = 0x80000000u;

// Whole part and fraction (units of 2^-32) of v.
void Split(double v, std::int64_t& whole, std::uint32_t& fraction) {
  double w = std::floor(v), f = v - w;
  if (f >= 1.0) {  // v just below a whole number, rounded up by the subtraction
    w += 1;
    f = 0;
  }
  whole = static_cast<std::int64_t>(w);
  fraction = static_cast<std::uint32_t>(f * 4294967296.0);
}

}  // namespace

void MakeRotationColumns(const std::vector<double>& along_u, const std::vector<double>& along_v,
                         std::ptrdiff_t stride, std::size_t size, RotationColumns& c) {
  c.usable = false;
  const std::size_t w = along_u.size();
  const auto limit = static_cast<double>(std::numeric_limits<std::int32_t>::max() / 2);
  if (static_cast<double>(size) >= limit || static_cast<double>(stride) * (static_cast<double>(w) + 2) >= limit)
    return;
  c.base.resize(w);
  c.frac_u.resize(w);
  c.frac_v.resize(w);
  for (std::size_t x = 0; x < w; ++x) {
    std::int64_t a_whole, c_whole;
    std::uint32_t a, cf;
    Split(along_u[x], a_whole, a);
    Split(along_v[x], c_whole, cf);
    c.base[x] = static_cast<std::int32_t>(3 * a_whole + stride * c_whole);
    c.frac_u[x] = static_cast<std::int32_t>(a ^ kBias);
    c.frac_v[x] = static_cast<std::int32_t>(cf ^ kBias);
  }
  c.usable = true;
}

RotationRow MakeRotationRow(double row_u, double row_v, int cx, int cy, std::ptrdiff_t stride) {
  std::int64_t b_whole, d_whole;
  std::uint32_t b, d;
  Split(row_u - 0.5, b_whole, b);
  Split(row_v + 0.5, d_whole, d);
  RotationRow row;
  row.start = static_cast<std::int32_t>(3 * (cx - b_whole) + stride * (cy + d_whole));
  row.below_u = static_cast<std::int32_t>(b ^ kBias);
  row.above_v = static_cast<std::int32_t>(~d ^ kBias);
  // A column rounds near a tie where a comes near b, a row where c + d comes near a whole
  // number, that is c near -d.
  row.tie_u = static_cast<std::int32_t>(b ^ kBias);
  row.tie_v = static_cast<std::int32_t>((0u - d) ^ kBias);
  return row;
}

}  // namespace transitions
