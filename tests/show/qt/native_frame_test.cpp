#include "show/qt/image_frame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace show::native_frame {
namespace {

// Widening into the window's format and narrowing back, for runs of every length the vector
// forms split differently (whole steps of sixteen, a tail, nothing but a tail).
TEST(NativeFrame, RunsOfAnyLengthWidenAndNarrowExactly) {
  for (int n : {1, 3, 15, 16, 17, 31, 32, 33, 47, 48, 49, 70}) {
    gfx::Bitmap picture(n, 2);
    for (int y = 0; y < 2; ++y)
      for (int i = 0; i < n * 3; ++i) picture.Row(y)[i] = static_cast<std::uint8_t>(i * 37 + y * 101 + n);
    QImage window(n + 2, 2, QImage::Format_RGB32);
    window.fill(0xFF345678u);
    const Frame frame = FrameOf(window, 0, 0, {0, 0, n + 2, 2});
    Draw(frame, frame.area, 1, 0, picture);
    for (int y = 0; y < 2; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(window.constScanLine(y));
      EXPECT_EQ(row[0], 0xFF345678u) << n;
      EXPECT_EQ(row[n + 1], 0xFF345678u) << n;
      for (int x = 0; x < n; ++x) {
        const std::uint8_t* p = picture.Row(y) + x * 3;
        const std::uint32_t native = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
        ASSERT_EQ(row[x + 1], native) << n << " at " << x << ", " << y;
      }
    }
    gfx::Bitmap back(n, 2);
    StretchOut(back, frame, {1, 0, n + 1, 2}, frame.area);
    for (int y = 0; y < 2; ++y)
      EXPECT_EQ(std::memcmp(back.Row(y), picture.Row(y), static_cast<std::size_t>(n) * 3), 0) << n;
    // Rows are padded to four bytes; the narrowing must not write into the padding.
    for (int y = 0; y < 2; ++y)
      for (int i = n * 3; i < back.Stride(); ++i) EXPECT_EQ(back.Row(y)[i], 0) << n;
  }
}

}  // namespace
}  // namespace show::native_frame
