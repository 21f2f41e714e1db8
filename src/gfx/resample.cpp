/*
 * Stretches rows of 3-byte pixels in two passes: across as each source row arrives, then down once
 * the last row that a target row needs is in. AxisTaps works out, for each axis, which source
 * positions feed a target position and with what weight. Add keeps the stretched rows in a ring
 * and MakeTargetRow sums them into the target. Rows must come in order from the top, and Finish
 * comes last because it moves the target out.
 */
#include "gfx/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gfx {
namespace {

// Weights are fixed point, with 16384 for 1. The vertical sum peaks near 255 * 256 * 16384 =
// 1,069,547,520, which still fits a signed 32-bit integer; two more bits here would overflow it.
constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

using Taps = RowResampler::Taps;

std::vector<Taps> AxisTaps(int source, int target) {
  std::vector<Taps> taps(static_cast<std::size_t>(std::max(target, 0)));
  std::vector<double> raw;
  for (int i = 0; i < target; ++i) {
    raw.clear();
    int first = 0;
    if (target == source) {
      first = i;
      raw.push_back(1.0);
    } else if (target < source) {
      // Shrinking 5 pixels to 2 gives a scale of 2.5: target 0 spans 0 to 2.5, so pixels 0, 1 and
      // 2 weigh 1, 1 and 0.5. Scaled, these round to 6554, 6554 and 3277, one too many, and the
      // first becomes 6553.
      const double scale = static_cast<double>(source) / target;
      const double begin = i * scale;
      const double end = (i + 1) * scale;
      first = static_cast<int>(begin);
      // A span ending exactly on a pixel boundary leaves out the pixel that starts there, and the
      // minimum keeps a rounded-up end inside the source.
      const int last = std::min(source - 1, static_cast<int>(std::ceil(end)) - 1);
      for (int j = first; j <= last; ++j) {
        raw.push_back(std::min<double>(end, j + 1) - std::max<double>(begin, j));
      }
    } else {
      // Pixel centres are matched, and the clamp repeats the edge pixels. From 2 to 4 pixels the
      // centres are 0, 0.25, 0.75 and 1; the last keeps first at 0 with a fraction of 1, so the
      // second tap stays in range.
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
    // Dropping 6 of the 14 weight bits leaves the sample times 256: at most 65280, which fits 16
    // bits.
    constexpr int kShift = kWeightBits - 8;
    out[0] = static_cast<std::uint16_t>((b + (1 << (kShift - 1))) >> kShift);
    out[1] = static_cast<std::uint16_t>((g + (1 << (kShift - 1))) >> kShift);
    out[2] = static_cast<std::uint16_t>((r + (1 << (kShift - 1))) >> kShift);
    out += 3;
  }
}

int LastTap(const Taps& t) { return t.first + static_cast<int>(t.weights.size()) - 1; }

}  // namespace

RowResampler::RowResampler(int source_width, int source_height, int width, int height)
    : columns_(AxisTaps(source_width, width)),
      rows_(AxisTaps(source_height, height)),
      samples_(static_cast<std::size_t>(std::max(width, 0)) * 3),
      source_height_(source_height),
      target_(width, height) {
  if (target_.Empty() || source_width <= 0 || source_height <= 0) {
    rows_.clear();  // nothing to make: every row is ignored
    return;
  }
  // The source rows a target row needs only ever move down, so a ring as deep as the widest
  // tap holds them, each stretched horizontally once.
  for (const Taps& t : rows_) ring_size_ = std::max(ring_size_, t.weights.size());
  ring_.resize(ring_size_ * samples_);
  sum_.resize(samples_);
}

// The row is stretched into the ring before this returns, so the caller may reuse its buffer. One
// source row can complete several target rows when enlarging, or none when shrinking.
void RowResampler::Add(const std::uint8_t* row) {
  if (added_ >= source_height_ || rows_.empty()) return;
  const int source_row = added_++;
  // The slot overwritten held the row ring_size_ earlier. Every target row that needed it ended
  // before this row, so it has been made already.
  HorizontalPass(row, ring_.data() + (source_row % ring_size_) * samples_, columns_);
  while (made_ < static_cast<int>(rows_.size()) && LastTap(rows_[made_]) <= source_row) {
    MakeTargetRow(made_++);
  }
}

void RowResampler::MakeTargetRow(int y) {
  const Taps& t = rows_[y];
  std::fill(sum_.begin(), sum_.end(), 0);
  for (std::size_t k = 0; k < t.weights.size(); ++k) {
    const std::size_t slot = (static_cast<std::size_t>(t.first) + k) % ring_size_;
    const std::uint16_t* stretched = ring_.data() + slot * samples_;
    const std::int32_t w = t.weights[k];
    for (std::size_t i = 0; i < samples_; ++i) sum_[i] += w * stretched[i];
  }
  std::uint8_t* out = target_.Row(y);
  // Removes the 14 weight bits and the 8 extra bits of the horizontal pass together.
  constexpr int kShift = kWeightBits + 8;
  for (std::size_t i = 0; i < samples_; ++i) {
    out[i] = static_cast<std::uint8_t>(
        std::clamp((sum_[i] + (1 << (kShift - 1))) >> kShift, 0, 255));
  }
}

Bitmap RowResampler::Finish() { return std::move(target_); }

Bitmap Resample(const Bitmap& source, int width, int height) {
  RowResampler resampler(source.Width(), source.Height(), width, height);
  for (int y = 0; y < source.Height(); ++y) resampler.Add(source.Row(y));
  return resampler.Finish();
}

bool RealisePixels(SizedPicture& picture) {
  if (!picture.Pending()) return true;
  // A zero size skips the check, which would refuse it, and goes on to give an empty bitmap.
  if (picture.width > 0 && picture.height > 0 &&
      !PictureSizeAllowed(picture.width, picture.height)) {
    return false;
  }
  picture.pixels = Resample(picture.pixels, picture.width, picture.height);
  return true;
}

}  // namespace gfx
