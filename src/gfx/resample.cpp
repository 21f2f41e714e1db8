#include "gfx/resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace gfx {
namespace {

constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

// For one target pixel: the first source pixel that contributes and the weight of each.
struct Taps {
  int first = 0;
  std::vector<std::int32_t> weights;
};

std::vector<Taps> AxisTaps(int source, int target) {
  std::vector<Taps> taps(target);
  std::vector<double> raw;
  for (int i = 0; i < target; ++i) {
    raw.clear();
    int first = 0;
    if (target == source) {
      first = i;
      raw.push_back(1.0);
    } else if (target < source) {
      const double scale = static_cast<double>(source) / target;
      const double begin = i * scale;
      const double end = (i + 1) * scale;
      first = static_cast<int>(begin);
      const int last = std::min(source - 1, static_cast<int>(std::ceil(end)) - 1);
      for (int j = first; j <= last; ++j) {
        raw.push_back(std::min<double>(end, j + 1) - std::max<double>(begin, j));
      }
    } else {
      const double centre = std::clamp((i + 0.5) * source / target - 0.5, 0.0, source - 1.0);
      first = std::min(static_cast<int>(centre), std::max(source - 2, 0));
      const double frac = centre - first;
      raw.push_back(1.0 - frac);
      if (source > 1) raw.push_back(frac);
    }
    double sum = 0;
    for (double w : raw) sum += w;
    Taps& t = taps[i];
    t.first = first;
    std::int32_t total = 0;
    for (double w : raw) {
      t.weights.push_back(static_cast<std::int32_t>(std::lround(w / sum * kWeightOne)));
      total += t.weights.back();
    }
    // Rounding must not brighten or darken: the largest weight takes up the difference.
    *std::max_element(t.weights.begin(), t.weights.end()) += kWeightOne - total;
  }
  return taps;
}

// One source row stretched horizontally, kept with 8 extra bits of precision.
void HorizontalPass(const std::uint8_t* in, std::uint16_t* out, const std::vector<Taps>& taps) {
  for (const Taps& t : taps) {
    const std::uint8_t* p = in + 3 * t.first;
    std::int32_t b = 0, g = 0, r = 0;
    for (std::int32_t w : t.weights) {
      b += w * p[0];
      g += w * p[1];
      r += w * p[2];
      p += 3;
    }
    constexpr int kShift = kWeightBits - 8;
    out[0] = static_cast<std::uint16_t>((b + (1 << (kShift - 1))) >> kShift);
    out[1] = static_cast<std::uint16_t>((g + (1 << (kShift - 1))) >> kShift);
    out[2] = static_cast<std::uint16_t>((r + (1 << (kShift - 1))) >> kShift);
    out += 3;
  }
}

}  // namespace

Bitmap Resample(const Bitmap& source, int width, int height) {
  Bitmap target(width, height);
  if (target.Empty() || source.Empty()) return target;
  const std::vector<Taps> columns = AxisTaps(source.Width(), width);
  const std::vector<Taps> rows = AxisTaps(source.Height(), height);
  const std::size_t samples = static_cast<std::size_t>(width) * 3;

  // Horizontally stretched source rows are made on demand and kept in a small ring: the rows
  // a target row needs only ever move down, so each source row is stretched once.
  std::size_t ring_size = 0;
  for (const Taps& t : rows) ring_size = std::max(ring_size, t.weights.size());
  std::vector<std::uint16_t> ring(ring_size * samples);
  std::vector<int> ring_row(ring_size, -1);
  std::vector<std::int32_t> sum(samples);

  for (int y = 0; y < height; ++y) {
    const Taps& t = rows[y];
    std::fill(sum.begin(), sum.end(), 0);
    for (std::size_t k = 0; k < t.weights.size(); ++k) {
      const int src_row = t.first + static_cast<int>(k);
      const std::size_t slot = static_cast<std::size_t>(src_row) % ring_size;
      std::uint16_t* stretched = ring.data() + slot * samples;
      if (ring_row[slot] != src_row) {
        HorizontalPass(source.Row(src_row), stretched, columns);
        ring_row[slot] = src_row;
      }
      const std::int32_t w = t.weights[k];
      for (std::size_t i = 0; i < samples; ++i) sum[i] += w * stretched[i];
    }
    std::uint8_t* out = target.Row(y);
    constexpr int kShift = kWeightBits + 8;
    for (std::size_t i = 0; i < samples; ++i) {
      out[i] = static_cast<std::uint8_t>(
          std::clamp((sum[i] + (1 << (kShift - 1))) >> kShift, 0, 255));
    }
  }
  return target;
}

bool RealisePixels(SizedPicture& picture) {
  if (!picture.Pending()) return true;
  if (picture.width > 0 && picture.height > 0 &&
      !PictureSizeAllowed(picture.width, picture.height)) {
    return false;
  }
  picture.pixels = Resample(picture.pixels, picture.width, picture.height);
  return true;
}

}  // namespace gfx
