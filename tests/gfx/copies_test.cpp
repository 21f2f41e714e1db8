#include "gfx/copies.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/region_builders.h"

namespace gfx {
namespace {

// Every pixel gets a value that names its source bitmap and position.
Bitmap Pattern(int w, int h, std::uint8_t tag) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = b.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = tag;
    }
  // Padding bytes get a sentinel so that a stray write shows.
  for (int y = 0; y < h; ++y)
    for (int i = w * 3; i < b.Stride(); ++i) b.Row(y)[i] = 0xEE;
  return b;
}

bool SamePixel(const Bitmap& a, int ax, int ay, const Bitmap& b, int bx, int by) {
  return std::memcmp(a.Row(ay) + ax * 3, b.Row(by) + bx * 3, 3) == 0;
}

void ExpectPaddingIntact(const Bitmap& b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int i = b.Width() * 3; i < b.Stride(); ++i) ASSERT_EQ(b.Row(y)[i], 0xEE);
}

TEST(Copies, StretchMatchesNearestPixelReference) {
  struct Case {
    Rect d, s;
    Mirror m;
  };
  auto check = [](const Bitmap& src, int dst_w, int dst_h, const Case& c) {
    Bitmap dst = Pattern(dst_w, dst_h, 2);
    const Bitmap before = dst;
    StretchCopy(dst, c.d, src, c.s, c.m);
    for (int y = 0; y < dst.Height(); ++y)
      for (int x = 0; x < dst.Width(); ++x) {
        const bool in_d = x >= c.d.left && x < c.d.right && y >= c.d.top && y < c.d.bottom;
        int u = -1, v = -1;
        if (in_d) {
          // The source pixel under the destination pixel's centre, in exact fractions.
          const int i = c.m.horizontal ? c.d.right - 1 - x : x - c.d.left;
          const int j = c.m.vertical ? c.d.bottom - 1 - y : y - c.d.top;
          u = c.s.left + (2 * i + 1) * c.s.Width() / (2 * c.d.Width());
          v = c.s.top + (2 * j + 1) * c.s.Height() / (2 * c.d.Height());
        }
        if (u >= 0 && u < src.Width() && v >= 0 && v < src.Height())
          ASSERT_TRUE(SamePixel(dst, x, y, src, u, v)) << x << "," << y;
        else
          ASSERT_TRUE(SamePixel(dst, x, y, before, x, y)) << x << "," << y;
      }
    ExpectPaddingIntact(dst);
  };
  const Case cases[] = {
      {{0, 0, 7, 5}, {0, 0, 7, 5}, {}},           // plain
      {{-3, -2, 5, 4}, {1, 1, 9, 7}, {}},         // clipped at the top left
      {{2, 1, 30, 17}, {0, 0, 7, 5}, {}},         // enlarged, clipped right and bottom
      {{1, 1, 4, 3}, {0, 0, 9, 7}, {}},           // reduced
      {{0, 0, 7, 5}, {0, 0, 7, 5}, {true, false}},
      {{-1, 0, 5, 5}, {2, 0, 5, 5}, {true, true}},
      {{0, 0, 6, 4}, {-2, -1, 4, 3}, {}},         // source partly outside: those pixels stay
  };
  const Bitmap src = Pattern(9, 7, 1);
  for (const Case& c : cases) check(src, 11, 6, c);
  // Long rows, where pixels are gathered several at a time from short stretches of the source
  // row, as many as fit: squeezes by less than two, two, three and beyond, enlargements,
  // mirrored ones, and sources that end at the row's last pixel.
  const Case wide_cases[] = {
      {{0, 0, 61, 3}, {0, 0, 70, 3}, {}},
      {{3, 0, 38, 3}, {0, 0, 70, 3}, {}},
      {{0, 0, 23, 3}, {1, 0, 70, 3}, {}},
      {{0, 0, 13, 3}, {0, 0, 70, 3}, {}},
      {{0, 0, 90, 3}, {31, 0, 70, 3}, {}},
      {{2, 0, 41, 3}, {5, 0, 70, 3}, {true, false}},
      {{0, 0, 90, 3}, {50, 0, 70, 3}, {true, false}},
  };
  const Bitmap long_rows = Pattern(70, 3, 1);
  for (const Case& c : wide_cases) check(long_rows, 90, 3, c);
}

TEST(Copies, SelfCopiesReadBeforeWriting) {
  for (int shift : {-3, 2}) {
    Bitmap b = Pattern(10, 8, 0);
    const Bitmap before = b;
    CopyRect(b, shift, shift, b, b.Bounds());
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const int u = x - shift, v = y - shift;
        const bool moved = u >= 0 && u < 10 && v >= 0 && v < 8;
        ASSERT_TRUE(SamePixel(b, x, y, before, moved ? u : x, moved ? v : y)) << x << "," << y;
      }
    // A squeeze of the whole image into its own right part.
    Bitmap s = before;
    StretchCopy(s, {4, 0, 10, 8}, s, s.Bounds());
    Bitmap expect = before;
    StretchCopy(expect, {4, 0, 10, 8}, before, before.Bounds());
    EXPECT_EQ(std::memcmp(s.Data(), expect.Data(), s.SizeInBytes()), 0);
  }
}

TEST(Copies, CopyThroughRegionTouchesOnlyItsPixelsInsideTheImage) {
  const Bitmap src = Pattern(13, 9, 1);
  Bitmap dst = Pattern(13, 9, 2);
  const Bitmap before = dst;
  const Region clip =
      Union(MakeEllipseRegion({-4, -3, 9, 8}), MakePolygonRegion({{6, 2}, {30, 4}, {8, 40}}));
  CopyThrough(dst, src, clip);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x)
      ASSERT_TRUE(SamePixel(dst, x, y, clip.Contains(x, y) ? src : before, x, y)) << x << "," << y;
  ExpectPaddingIntact(dst);
}

TEST(Copies, FillAndDrawClipToTheBitmap) {
  Bitmap b = Pattern(5, 3, 0);
  FillRect(b, {-2, 1, 3, 10}, 0x112233);
  EXPECT_EQ(b.Row(2)[0], 0x11);  // 0x00BBGGRR: blue first in memory
  EXPECT_EQ(b.Row(2)[2], 0x33);
  EXPECT_EQ(b.Row(0)[1], 0);  // row 0 untouched: green holds y
  const Bitmap small = Pattern(2, 2, 9);
  Draw(b, 4, 2, small);
  EXPECT_TRUE(SamePixel(b, 4, 2, small, 0, 0));
  ExpectPaddingIntact(b);
}

}  // namespace
}  // namespace gfx
