#include "gfx/png_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "picture_test_support.h"

namespace {

using picture_test::CorpusImage;
using picture_test::Pixel;
using picture_test::ReadFile;

std::optional<gfx::Bitmap> DecodeFile(const std::string& path, std::uint32_t background = 0) {
  const auto bytes = ReadFile(path);
  return gfx::DecodePng(bytes.data(), bytes.size(), background);
}

// Every kind of PNG (bit depths 1 to 16, gray, palette, alpha) decodes, and each interlaced
// file of the suite gives exactly the pixels of its plain twin.
TEST(PngDecoder, InterlacedFilesMatchTheirPlainTwinsAcrossAllKinds) {
  int pairs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CorpusImage("pngsuite"))) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("basi", 0) != 0) continue;
    SCOPED_TRACE(name);
    const auto interlaced = DecodeFile(entry.path().string(), 0x808080);
    const auto plain = DecodeFile(CorpusImage("pngsuite/basn" + name.substr(4)), 0x808080);
    ASSERT_TRUE(interlaced && plain);
    ASSERT_EQ(interlaced->Width(), 32);
    ASSERT_EQ(plain->Height(), 32);
    EXPECT_EQ(std::memcmp(interlaced->Data(), plain->Data(), plain->SizeInBytes()), 0);
    ++pairs;
  }
  EXPECT_GE(pairs, 15);
}

TEST(PngDecoder, TransparentPartsTakeTheBackground) {
  for (std::uint32_t back : {0x000000u, 0xFF8040u}) {
    const auto alpha = DecodeFile(CorpusImage("pngsuite/basn6a08.png"), back);
    ASSERT_TRUE(alpha);
    const std::vector<int> bgr = {int(back >> 16), int((back >> 8) & 0xFF), int(back & 0xFF)};
    EXPECT_EQ(Pixel(*alpha, 0, 0), bgr);  // this corner is fully transparent
  }
  const auto opaque = DecodeFile(CorpusImage("pngsuite/basn2c08.png"), 0xFF8040);
  const auto same = DecodeFile(CorpusImage("pngsuite/basn2c08.png"), 0);
  ASSERT_TRUE(opaque && same);
  EXPECT_EQ(std::memcmp(opaque->Data(), same->Data(), same->SizeInBytes()), 0);
}

TEST(PngDecoder, BrokenFilesAreRefused) {
  // The suite's x* files are damaged on purpose (bad signature, CRC, IHDR, missing IDAT...).
  int refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CorpusImage("pngsuite"))) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("x", 0) != 0) continue;
    EXPECT_FALSE(DecodeFile(entry.path().string())) << name;
    ++refused;
  }
  EXPECT_GE(refused, 10);
  const std::vector<std::uint8_t> empty;
  EXPECT_FALSE(gfx::DecodePng(empty.data(), 0, 0));
  const auto cut = picture_test::ReadFile(CorpusImage("pngsuite/basn2c08.png"));
  EXPECT_FALSE(gfx::DecodePng(cut.data(), cut.size() / 2, 0));
}

}  // namespace
