#include "gfx/gif_decoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "picture_test_support.h"

namespace {

using picture_test::CorpusImage;
using picture_test::Pixel;
using picture_test::ReadFile;

constexpr int kWidth = 5, kHeight = 11;

// Index of the fixture's pixel (x, y): a pattern in which every row differs.
int IndexAt(int x, int y) { return (x + y) % 4; }

int WriteToVector(GifFileType* gif, const GifByteType* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + size);
  return size;
}

// A 5 x 11 GIF on a 7 x 12 screen, frame at (1, 1), four colours, index 3 transparent.
std::vector<std::uint8_t> MakeGif(bool interlaced) {
  std::vector<std::uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteToVector, &error);
  const GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  ColorMapObject* map = GifMakeMapObject(4, colors);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, 7, 12, 2, 0, map);
  const GifByteType control[4] = {0x01, 0, 0, 3};
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  EGifPutImageDesc(gif, 1, 1, kWidth, kHeight, interlaced, nullptr);
  std::vector<int> order;
  if (interlaced) {
    for (int pass = 0; pass < 4; ++pass) {
      const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int y = start[pass]; y < kHeight; y += step[pass]) order.push_back(y);
    }
  } else {
    for (int y = 0; y < kHeight; ++y) order.push_back(y);
  }
  for (int y : order) {
    GifPixelType line[kWidth];
    for (int x = 0; x < kWidth; ++x) line[x] = static_cast<GifPixelType>(IndexAt(x, y));
    EGifPutLine(gif, line, kWidth);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

TEST(GifDecoder, FirstFrameLandsOnTheScreenWithTransparencyShowingTheBackground) {
  const std::vector<int> kExpected[4] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0x33, 0x22, 0x11}};
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    const auto bytes = MakeGif(interlaced);
    const auto picture = gfx::DecodeGif(bytes.data(), bytes.size(), 0x332211);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Width(), 7);
    ASSERT_EQ(picture->Height(), 12);
    EXPECT_EQ(Pixel(*picture, 0, 0), kExpected[3]);  // outside the frame
    EXPECT_EQ(Pixel(*picture, 6, 11), kExpected[3]);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(Pixel(*picture, x + 1, y + 1), kExpected[IndexAt(x, y)]) << x << "," << y;
      }
    }
  }
}

TEST(GifDecoder, CutShortOrHostileFilesAreRefused) {
  const auto whole = MakeGif(false);
  for (std::size_t size : {std::size_t{0}, std::size_t{6}, std::size_t{13}, whole.size() / 2}) {
    EXPECT_FALSE(gfx::DecodeGif(whole.data(), size, 0)) << size;
  }
  // The first frame claims 65535 x 1321 at y 65280: past the memory bound, so no allocation.
  const auto bomb = ReadFile(CorpusImage("gif/pillow/decompression_bomb.gif"));
  EXPECT_FALSE(gfx::DecodeGif(bomb.data(), bomb.size(), 0));
  // Here only later frames are enormous; the first frame is all a show needs.
  const auto later = ReadFile(CorpusImage("gif/pillow/decompression_bomb_extents.gif"));
  const auto first = gfx::DecodeGif(later.data(), later.size(), 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 100);
  EXPECT_EQ(first->Height(), 100);
}

TEST(GifDecoder, AnimatedGifYieldsItsFirstFrame) {
  const auto bytes = ReadFile(CorpusImage("gif/pillow/dispose_none.gif"));
  const auto picture = gfx::DecodeGif(bytes.data(), bytes.size(), 0);
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Width(), 0);
}

}  // namespace
