/*
 * Turns rows of planar samples, 8 to 16 bits deep, into 8-bit BGRA. The constructor works out
 * offsets, scales and matrix factors once, and BgraRow applies them to each pixel in floating
 * point. Full-range GBR without subsampling needs no matrix and takes the integer path through
 * GbrRow instead. Strides count bytes, whatever the sample depth.
 */
#include "gfx/content/ycbcr_rows.h"

#include <algorithm>

namespace gfx {
namespace {

// Clamping comes before the cast, since converting a float outside the byte's range is undefined;
// adding 0.5 rounds to nearest, so 0.5 gives 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The luma weights of red and blue for each matrix (H.273); the unspecified and the rarer ones
// as BT.601, which is what the HEIF and AVIF readers take them for.
void LumaWeights(int matrix, float& kr, float& kb) {
  switch (matrix) {
    case 1: kr = 0.2126f, kb = 0.0722f; return;   // BT.709
    case 4: kr = 0.30f, kb = 0.11f; return;       // FCC
    case 7: kr = 0.212f, kb = 0.087f; return;     // SMPTE 240M
    case 9: case 10: kr = 0.2627f, kb = 0.0593f; return;  // BT.2020
    default: kr = 0.299f, kb = 0.114f; return;    // BT.601 (5, 6) and the rest
  }
}

}  // namespace

YcbcrRows::YcbcrRows(const YcbcrPlanes& planes)
    : planes_(planes),
      plain_gbr_(planes.matrix == 0 && planes.full_range && planes.plane[1] && planes.plane[2] &&
                 planes.chroma_shift_x == 0 && planes.chroma_shift_y == 0) {
  const float max = static_cast<float>((1 << planes.depth) - 1);
  const float unit = static_cast<float>(1 << (planes.depth - 8));
  if (planes.full_range) {
    luma_offset_ = 0, luma_scale_ = 1 / max;
    chroma_offset_ = static_cast<float>(1 << (planes.depth - 1)), chroma_scale_ = 1 / max;
  } else {
    // Limited range is defined for 8 bits and scaled up by `unit`. At 10 bits unit is 4, so luma
    // runs from 64 over 876 steps, and 940 becomes 1.
    luma_offset_ = 16 * unit, luma_scale_ = 1 / (219 * unit);
    chroma_offset_ = 128 * unit, chroma_scale_ = 1 / (224 * unit);
  }
  float kr, kb;
  LumaWeights(planes.matrix, kr, kb);
  const float kg = 1 - kr - kb;
  // The factors follow from the luma weights alone. For BT.601 they are 1.402 for Cr to red, 1.772
  // for Cb to blue, and about -0.344 and -0.714 for green.
  cr_to_r_ = 2 * (1 - kr);
  cb_to_b_ = 2 * (1 - kb);
  cb_to_g_ = -cb_to_b_ * kb / kg;
  cr_to_g_ = -cr_to_r_ * kr / kg;
  // Alpha uses its full range even where the colours are in limited range.
  alpha_scale_ = 1 / static_cast<float>((1 << planes.alpha_depth) - 1);
}

float YcbcrRows::Sample(int channel, int x, int y) const {
  // The stride is applied to the byte pointer before the cast to 16-bit samples; the other way
  // round it would skip twice as far.
  const std::uint8_t* row = planes_.plane[channel] + planes_.stride[channel] * y;
  return planes_.depth > 8 ? static_cast<float>(reinterpret_cast<const std::uint16_t*>(row)[x])
                           : static_cast<float>(row[x]);
}

unsigned YcbcrRows::Stored(const std::uint8_t* row, int x, int depth) const {
  return depth > 8 ? reinterpret_cast<const std::uint16_t*>(row)[x] : row[x];
}

std::uint8_t YcbcrRows::Narrow(unsigned v, int depth) {
  if (depth == 8) return static_cast<std::uint8_t>(v);
  const unsigned max = (1u << depth) - 1;
  // Half of max is added to round to nearest: 512 at 10 bits gives (130560 + 511) / 1023 = 128.
  // The min keeps a word with bits above its depth from wrapping round in the byte.
  return static_cast<std::uint8_t>((std::min(v, max) * 255 + max / 2) / max);
}

// What HEIF readers hand over most: red, green and blue in planes of their own.
void YcbcrRows::GbrRow(int y, std::uint8_t* bgra) const {
  const int depth = planes_.depth;
  const std::uint8_t* g = planes_.plane[0] + planes_.stride[0] * y;
  const std::uint8_t* b = planes_.plane[1] + planes_.stride[1] * y;
  const std::uint8_t* r = planes_.plane[2] + planes_.stride[2] * y;
  // Alpha is narrowed by its own depth, which may differ from the colours'.
  const std::uint8_t* a = planes_.alpha ? planes_.alpha + planes_.alpha_stride * y : nullptr;
  for (int x = 0; x < planes_.width; ++x, bgra += 4) {
    bgra[0] = Narrow(Stored(b, x, depth), depth);
    bgra[1] = Narrow(Stored(g, x, depth), depth);
    bgra[2] = Narrow(Stored(r, x, depth), depth);
    bgra[3] = a ? Narrow(Stored(a, x, planes_.alpha_depth), planes_.alpha_depth) : 255;
  }
}

void YcbcrRows::BgraRow(int y, std::uint8_t* bgra) const {
  if (plain_gbr_) {
    GbrRow(y, bgra);
    return;
  }
  // A picture lacking either chroma plane is shown as gray from its luma alone.
  const bool gray = !planes_.plane[1] || !planes_.plane[2];
  const int cy = y >> planes_.chroma_shift_y;
  for (int x = 0; x < planes_.width; ++x, bgra += 4) {
    const float luma = (Sample(0, x, y) - luma_offset_) * luma_scale_;
    if (gray) {
      bgra[0] = bgra[1] = bgra[2] = ToByte(luma);
    } else {
      // Chroma is repeated, not interpolated: with a shift of 1, columns 4 and 5 both read sample
      // 2.
      const int cx = x >> planes_.chroma_shift_x;
      const float cb = Sample(1, cx, cy), cr = Sample(2, cx, cy);
      if (planes_.matrix == 0) {
        // GBR stored as it is: Y holds green, Cb blue, Cr red, all with luma's range.
        bgra[0] = ToByte((cb - luma_offset_) * luma_scale_);
        bgra[1] = ToByte(luma);
        bgra[2] = ToByte((cr - luma_offset_) * luma_scale_);
      } else {
        // Centred chroma gives u = v = 0, so all three colours equal the luma. Sums outside 0..1
        // are clamped by ToByte.
        const float u = (cb - chroma_offset_) * chroma_scale_;
        const float v = (cr - chroma_offset_) * chroma_scale_;
        bgra[0] = ToByte(luma + cb_to_b_ * u);
        bgra[1] = ToByte(luma + cb_to_g_ * u + cr_to_g_ * v);
        bgra[2] = ToByte(luma + cr_to_r_ * v);
      }
    }
    if (!planes_.alpha) {
      bgra[3] = 255;
    } else {
      const std::uint8_t* row = planes_.alpha + planes_.alpha_stride * y;
      const float a = planes_.alpha_depth > 8
                          ? static_cast<float>(reinterpret_cast<const std::uint16_t*>(row)[x])
                          : static_cast<float>(row[x]);
      bgra[3] = ToByte(a * alpha_scale_);
    }
  }
}

}  // namespace gfx
