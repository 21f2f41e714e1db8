#include "gfx/gif_decoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gfx/resample.h"
#include "picture_test_support.h"

namespace {

using picture_test::Pixel;

std::optional<gfx::Bitmap> Decode(const std::uint8_t* data, std::size_t size, std::uint32_t background) {
  auto picture = picture_test::DecodeBytes(gfx::DecodeGif, data, size, background);
  if (!picture) return std::nullopt;
  return picture->pixels;
}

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
    const auto picture = Decode(bytes.data(), bytes.size(), 0x332211);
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

// Brought to the shown size row by row, frame, screen and all: exactly the full picture
// resampled, plain or interlaced.
TEST(GifDecoder, ReducedDecodeIsTheFullPictureResampled) {
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    const auto bytes = MakeGif(interlaced);
    const auto full = Decode(bytes.data(), bytes.size(), 0x332211);
    const auto reduced = picture_test::DecodeBytes(gfx::DecodeGif, bytes, 0x332211,
                                                   picture_test::ShownAt(4, 9));
    ASSERT_TRUE(full && reduced);
    EXPECT_EQ(reduced->width, 7);
    EXPECT_EQ(reduced->height, 12);
    EXPECT_TRUE(picture_test::SamePixels(reduced->pixels, gfx::Resample(*full, 4, 9)));
  }
}

// An animation of full-screen frames, each of one palette colour, each left in place for the
// next (disposal "do not dispose").
std::vector<std::uint8_t> MakeAnimation(int width, int height, const std::vector<int>& frameColours) {
  std::vector<std::uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteToVector, &error);
  const GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  ColorMapObject* map = GifMakeMapObject(4, colors);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, width, height, 2, 0, map);
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int colour : frameColours) {
    const GifByteType control[4] = {0x04, 10, 0, 0};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::fill(line.begin(), line.end(), static_cast<GifPixelType>(colour));
    for (int y = 0; y < height; ++y) EGifPutLine(gif, line.data(), width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

// A frame descriptor (left, top, width, height) with a token of image data.
std::vector<std::uint8_t> FrameRecord(int left, int top, int width, int height) {
  std::vector<std::uint8_t> record = {0x2C};
  for (int v : {left, top, width, height}) {
    record.push_back(static_cast<std::uint8_t>(v & 0xFF));
    record.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  record.insert(record.end(), {0x00, 0x02, 0x02, 0x4C, 0x01, 0x00});
  return record;
}

// A one-frame animation whose frame descriptor is made to claim another place and size, as a
// hostile file does; its image data stays whole.
std::vector<std::uint8_t> FrameClaiming(int left, int top, int width, int height) {
  auto bytes = MakeAnimation(4, 4, {1});
  // Header, screen, four colours, graphic control block: the descriptor follows at 33.
  constexpr std::size_t kDescriptor = 6 + 7 + 12 + 8;
  EXPECT_EQ(bytes[kDescriptor], 0x2C);
  std::size_t at = kDescriptor + 1;
  for (int v : {left, top, width, height}) {
    bytes[at++] = static_cast<std::uint8_t>(v & 0xFF);
    bytes[at++] = static_cast<std::uint8_t>(v >> 8);
  }
  return bytes;
}

TEST(GifDecoder, CutShortOrHostileFilesAreRefused) {
  const auto whole = MakeGif(false);
  for (std::size_t size : {std::size_t{0}, std::size_t{6}, std::size_t{13}, whole.size() / 2}) {
    EXPECT_FALSE(Decode(whole.data(), size, 0)) << size;
  }
  // The first frame claims 65535 x 1321 at y 65280: past the memory bound, so no allocation.
  const auto bomb = FrameClaiming(0, 65280, 65535, 1321);
  EXPECT_FALSE(Decode(bomb.data(), bomb.size(), 0));
  const auto honest = FrameClaiming(0, 0, 4, 4);
  EXPECT_TRUE(Decode(honest.data(), honest.size(), 0));
  // Here only a later frame is enormous; the first frame is all a show needs.
  auto later = MakeAnimation(100, 100, {1});
  ASSERT_EQ(later.back(), 0x3B);
  later.pop_back();
  const auto enormous = FrameRecord(0, 0, 65535, 65535);
  later.insert(later.end(), enormous.begin(), enormous.end());
  later.push_back(0x3B);
  const auto first = Decode(later.data(), later.size(), 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 100);
  EXPECT_EQ(first->Height(), 100);
  EXPECT_EQ(Pixel(*first, 99, 99), (std::vector<int>{0, 255, 0}));
}

TEST(GifDecoder, AnimatedGifYieldsItsFirstFrame) {
  const auto bytes = MakeAnimation(6, 4, {0, 1, 2});
  const auto picture = Decode(bytes.data(), bytes.size(), 0);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->Width(), 6);
  ASSERT_EQ(picture->Height(), 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Pixel(*picture, x, y), (std::vector<int>{0, 0, 255}));
  }
}

}  // namespace
