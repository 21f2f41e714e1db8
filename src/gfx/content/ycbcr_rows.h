#pragma once
#include <cstddef>
#include <cstdint>

namespace gfx {

// The planes of a picture as video codecs (HEVC, AV1) store it: luma and two chroma planes,
// the chroma ones possibly at half width and height, 8 to 16 bits a sample (more than 8 in
// 16-bit words, low bits first), optionally an alpha plane at full size.
struct YcbcrPlanes {
  int width = 0, height = 0;
  int depth = 8;
  const std::uint8_t* plane[3] = {};  // Y, Cb, Cr; Cb and Cr null for a gray picture
  std::ptrdiff_t stride[3] = {};      // bytes from one row to the next
  int chroma_shift_x = 0;             // 1 where chroma has half the columns (4:2:0, 4:2:2)
  int chroma_shift_y = 0;             // 1 where it has half the rows (4:2:0)
  int matrix = 6;                     // H.273 matrix coefficients: 0 (GBR), 1, 5, 6, 9, ...
  bool full_range = true;
  const std::uint8_t* alpha = nullptr;
  std::ptrdiff_t alpha_stride = 0;
  int alpha_depth = 8;
};

// Row `y` as 8-bit blue, green, red and alpha (255 without an alpha plane). Samples of more
// than 8 bits are brought to 8 with rounding, after the colours are computed at full depth.
class YcbcrRows {
 public:
  explicit YcbcrRows(const YcbcrPlanes& planes);
  void BgraRow(int y, std::uint8_t* bgra) const;

 private:
  float Sample(int channel, int x, int y) const;
  unsigned Stored(const std::uint8_t* row, int x, int depth) const;
  // A sample of `depth` bits over its whole range as 8 bits, rounded.
  static std::uint8_t Narrow(unsigned v, int depth);
  void GbrRow(int y, std::uint8_t* bgra) const;

  YcbcrPlanes planes_;
  bool plain_gbr_;  // full-range planes of the colours themselves: no arithmetic in floats
  float luma_offset_, luma_scale_, chroma_offset_, chroma_scale_;
  float cr_to_r_, cb_to_g_, cr_to_g_, cb_to_b_;
  float alpha_scale_;
};

}  // namespace gfx
