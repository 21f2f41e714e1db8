/*
 * Builds PNG files from known samples and checks the decoder against a separate, simple
 * calculation of what each pixel should look like. PNG is lossless, so plain, interlaced and
 * reduced decodes are held to exact equality with one another, and only the comparison with the
 * calculated colours allows a rounding step. For broken input, a good file is taken apart into
 * chunks, one thing is changed and the chunks are joined again with fresh checksums, so that each
 * refusal has a single cause. A last test repeats the twin and refusal checks on corpus files,
 * where they are present.
 */
#include "gfx/png_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "gfx/resample.h"
#include "picture_test_support.h"

namespace {

using picture_test::CorpusImage;
using picture_test::ReadFile;
using test_pictures::Bytes;
using test_pictures::EncodePng;
using test_pictures::PngImage;

// Keeps only the pixels and drops the full size, which equals the bitmap's own size when no shown
// size is asked for.
std::optional<gfx::Bitmap> Decode(const Bytes& bytes, std::uint32_t background = 0) {
  auto picture = picture_test::DecodeBytes(gfx::DecodePng, bytes, background);
  if (!picture) return std::nullopt;
  return picture->pixels;
}

// `colourType` holds the number from the PNG header: 0 gray, 2 RGB, 3 palette, 4 gray with alpha,
// 6 RGBA.
struct Kind {
  const char* name;
  int colourType;
  int bitDepth;
  bool transparency = false;  // a tRNS chunk
};

// Samples that run through the whole range of the bit depth, different in each channel.
PngImage Make(const Kind& kind, int width, int height) {
  PngImage image;
  image.width = width;
  image.height = height;
  image.colourType = kind.colourType;
  image.bitDepth = kind.bitDepth;
  const unsigned top = (1u << kind.bitDepth) - 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < image.Channels(); ++c) {
        // The remainder keeps each sample within the bit depth. At 8 bits the first RGB pixel
        // becomes 0, 239, 222, so swapped channels are noticed. For a palette picture the samples
        // are indices, and the palette below has top + 1 entries, so each index is valid.
        const unsigned v = (static_cast<unsigned>(x * 37 + y * 101 + c * 53) * 2579u) % (top + 1);
        image.samples.push_back(static_cast<std::uint16_t>(v));
      }
    }
  }
  if (kind.colourType == 3) {
    // The casts wrap on purpose to spread the colours: entry 7 has red 259, stored as 3.
    for (unsigned i = 0; i <= top; ++i) {
      image.palette.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91),
                               static_cast<std::uint8_t>(255 - i * 53)});
    }
    // Shorter than the palette: the entries past it are opaque.
    if (kind.transparency) {
      // Gives alpha to just over half the entries, 9 of 16 at 4 bits and 129 of 256 at 8 bits.
      // Entry 0 is fully transparent, and later values wrap at 256.
      for (unsigned i = 0; i < (top + 1) / 2 + 1 && i <= top; ++i) {
        image.paletteAlpha.push_back(static_cast<std::uint8_t>(i * 67));
      }
    }
  } else if (kind.transparency) {
    // The colour of the first pixel (and of every pixel like it) is transparent.
    image.transparentColour = {image.samples[0], image.samples[std::min(1, image.Channels() - 1)],
                               image.samples[std::min(2, image.Channels() - 1)]};
  }
  return image;
}

// Scales a sample to 0..255, rounding to the nearest value. At 4 bits, 8 gives (8 * 255 + 7) / 15
// = 136, and the top value of any depth used here gives 255. Even 65535 * 255 fits in 32 unsigned
// bits.
int To8(unsigned v, int bitDepth) {
  const unsigned top = (1u << bitDepth) - 1;
  return static_cast<int>((v * 255 + top / 2) / top);
}

// The blue, green, red a viewer shows for pixel (x, y) over the background.
std::vector<int> Expected(const PngImage& image, int x, int y, std::uint32_t background) {
  const int channels = image.Channels();
  // Samples lie row by row with the channels of a pixel side by side. The index is widened before
  // multiplying.
  const std::uint16_t* s = &image.samples[(static_cast<std::size_t>(y) * image.width + x) * channels];
  int rgb[3];
  int alpha = 255;
  if (image.colourType == 3) {
    const auto& c = image.palette[s[0]];
    rgb[0] = c.r, rgb[1] = c.g, rgb[2] = c.b;
    // An index past the end of the alpha list keeps the 255 set above, which makes it opaque.
    if (s[0] < image.paletteAlpha.size()) alpha = image.paletteAlpha[s[0]];
  } else {
    const bool gray = image.colourType == 0 || image.colourType == 4;
    for (int c = 0; c < 3; ++c) rgb[c] = To8(s[gray ? 0 : c], image.bitDepth);
    // In both kinds with an alpha channel it is the last one.
    if (image.colourType == 4 || image.colourType == 6) alpha = To8(s[channels - 1], image.bitDepth);
    if (const auto& t = image.transparentColour) {
      // Compares the raw samples, not their 8-bit versions: two 16-bit colours that differ only in
      // the low byte look alike after scaling, yet only one of them is transparent. For gray the
      // first entry alone decides.
      const bool match = gray ? s[0] == (*t)[0] : s[0] == (*t)[0] && s[1] == (*t)[1] && s[2] == (*t)[2];
      if (match) alpha = 0;
    }
  }
  // The background has red in its lowest byte, so 0x4080C0 means red 192, green 128, blue 64.
  const int back[3] = {int(background & 0xFF), int((background >> 8) & 0xFF), int(background >> 16)};
  std::vector<int> bgr(3);
  // Blends with rounding and reverses the order to blue, green, red. Red 200 with alpha 67 over
  // 192 gives (13400 + 36096 + 127) / 255 = 194.
  for (int c = 0; c < 3; ++c) bgr[2 - c] = (rgb[c] * alpha + back[c] * (255 - alpha) + 127) / 255;
  return bgr;
}

// Every kind of PNG decodes to the pixels a viewer shows, its transparent parts over the
// background; each interlaced file, whatever its size (Adam7 leaves passes empty in small
// ones), gives exactly the pixels of its plain twin.
TEST(PngDecoder, EveryKindPlainAndInterlacedShowsItsPixels) {
  const Kind kinds[] = {
      {"gray 1", 0, 1},       {"gray 2", 0, 2},         {"gray 4", 0, 4},
      {"gray 8", 0, 8},       {"gray 16", 0, 16},       {"gray 8 tRNS", 0, 8, true},
      {"RGB 8", 2, 8},        {"RGB 16", 2, 16},        {"RGB 16 tRNS", 2, 16, true},
      {"palette 1", 3, 1},    {"palette 2", 3, 2},      {"palette 4", 3, 4},
      {"palette 8", 3, 8},    {"palette 4 tRNS", 3, 4, true}, {"palette 8 tRNS", 3, 8, true},
      {"gray+alpha 8", 4, 8}, {"gray+alpha 16", 4, 16}, {"RGBA 8", 6, 8},
      {"RGBA 16", 6, 16},
  };
  // 1 x 1 leaves all Adam7 passes but the first empty. The odd widths make rows end inside a byte
  // at low bit depths: 33 pixels of 1 bit take five bytes, with only one bit of the last in use.
  const int sizes[][2] = {{1, 1}, {7, 5}, {33, 17}};
  for (const Kind& kind : kinds) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size[0]) + "x" + std::to_string(size[1]));
      const PngImage image = Make(kind, size[0], size[1]);
      // The first background has three different bytes, so a mixed-up channel order shows in the
      // transparent parts.
      for (std::uint32_t background : {0x4080C0u, 0x000000u}) {
        const auto plain = Decode(EncodePng(image, false), background);
        const auto interlaced = Decode(EncodePng(image, true), background);
        ASSERT_TRUE(plain && interlaced);
        ASSERT_EQ(plain->Width(), size[0]);
        ASSERT_EQ(plain->Height(), size[1]);
        // The sizes must agree before memcmp may read both buffers. As the twins are then compared
        // byte for byte, only the plain one is checked against the calculated pixels below.
        ASSERT_EQ(interlaced->SizeInBytes(), plain->SizeInBytes());
        EXPECT_EQ(std::memcmp(interlaced->Data(), plain->Data(), plain->SizeInBytes()), 0);
        for (int y = 0; y < size[1]; ++y) {
          for (int x = 0; x < size[0]; ++x) {
            const std::vector<int> want = Expected(image, x, y, background);
            const std::vector<int> got = picture_test::Pixel(*plain, x, y);
            for (int c = 0; c < 3; ++c) {
              // Scaling to 8 bits and blending can each be rounded in more than one reasonable
              // way, so a difference of one is accepted.
              ASSERT_NEAR(got[c], want[c], 1) << "at " << x << "," << y << " channel " << c;
            }
          }
        }
      }
    }
  }
}

// Brought to the shown size row by row (an interlaced one after its last pass): exactly the
// full picture resampled, transparent parts and all.
TEST(PngDecoder, ReducedDecodeIsTheFullPictureResampled) {
  // Covers an opaque kind, one with an alpha channel and one with palette transparency. Only the
  // width shrinks, from 45 to 20, while the 31 rows stay, so the two directions are not reduced
  // alike.
  for (const Kind& kind : {Kind{"RGB 8", 2, 8}, Kind{"RGBA 16", 6, 16}, Kind{"palette 4 tRNS", 3, 4, true}}) {
    for (bool interlaced : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (interlaced ? " interlaced" : ""));
      const Bytes png = EncodePng(Make(kind, 45, 31), interlaced);
      const auto full = Decode(png, 0x4080C0);
      const auto reduced =
          picture_test::DecodeBytes(gfx::DecodePng, png, 0x4080C0, picture_test::ShownAt(20, 31));
      ASSERT_TRUE(full && reduced);
      EXPECT_EQ(reduced->width, 45);
      EXPECT_EQ(reduced->height, 31);
      EXPECT_TRUE(picture_test::SamePixels(reduced->pixels, gfx::Resample(*full, 20, 31)));
    }
  }
}

// A PNG cut into its chunks, to damage one part of it at a time.
struct Chunk {
  std::string type;
  Bytes data;
};

// Starts after the 8 signature bytes. A chunk is a four-byte length with the high byte first, a
// four-byte type, the data and a four-byte checksum, hence length + 12: the 13-byte header chunk
// at 8 is followed by the next one at 33. The checksum is dropped, since Join works it out anew.
// The input must be a whole PNG, because the length is used as it stands.
std::vector<Chunk> Chunks(const Bytes& png) {
  std::vector<Chunk> chunks;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                                std::size_t{png[at + 2]} << 8 | png[at + 3];
    chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                      Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)});
    at += length + 12;
  }
  return chunks;
}

// The chunks written back with correct checksums, except that `badCrc` gets a wrong one.
Bytes Join(const std::vector<Chunk>& chunks, const std::string& badCrc = "") {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (const Chunk& chunk : chunks) {
    const auto length = static_cast<std::uint32_t>(chunk.data.size());
    Bytes body(chunk.type.begin(), chunk.type.end());
    body.insert(body.end(), chunk.data.begin(), chunk.data.end());
    // The checksum covers the type and the data but not the length, so the length is written
    // separately below.
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    // Flipping one bit is enough to make the checksum wrong while the data stays intact.
    if (chunk.type == badCrc) crc ^= 1;
    for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<std::uint8_t>(length >> shift));
    png.insert(png.end(), body.begin(), body.end());
    for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<std::uint8_t>(crc >> shift));
  }
  return png;
}

TEST(PngDecoder, BrokenFilesAreRefused) {
  const Bytes good = EncodePng(Make({"palette 8", 3, 8}, 16, 16), false);
  const std::vector<Chunk> chunks = Chunks(good);
  // Shows that a later refusal comes from the damage and not from the taking apart and joining.
  ASSERT_TRUE(Decode(Join(chunks)));  // taking apart and joining keeps it whole

  // Edits the data of each chunk of one type. Join then gives it a correct checksum, so the
  // decoder has to object to the value itself.
  auto changed = [&](const std::string& type, auto change) {
    std::vector<Chunk> copy = chunks;
    for (Chunk& chunk : copy) {
      if (chunk.type == type) change(chunk.data);
    }
    return Join(copy);
  };
  auto without = [&](const std::string& type) {
    std::vector<Chunk> copy;
    for (const Chunk& chunk : chunks) {
      if (chunk.type != type) copy.push_back(chunk);
    }
    return Join(copy);
  };
  // The signature belongs to no chunk and has no checksum, so it is changed directly in the good
  // file.
  auto signature = [&](std::size_t at, std::uint8_t value) {
    Bytes copy = good;
    copy[at] = value;
    return copy;
  };
  // IHDR holds width, height, bit depth (byte 8), colour type (9), then three methods.
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"first signature byte", signature(0, 0x88)},
      {"signature with CR LF made LF LF", signature(4, 0x0A)},
      {"signature with the end byte lost", signature(7, 0x00)},
      {"header checksum", Join(chunks, "IHDR")},
      {"colour type 1", changed("IHDR", [](Bytes& d) { d[9] = 1; })},
      {"colour type 9", changed("IHDR", [](Bytes& d) { d[9] = 9; })},
      {"bit depth 0", changed("IHDR", [](Bytes& d) { d[8] = 0; })},
      {"bit depth 3", changed("IHDR", [](Bytes& d) { d[8] = 3; })},
      {"bit depth 99", changed("IHDR", [](Bytes& d) { d[8] = 99; })},
      {"width 0", changed("IHDR", [](Bytes& d) { d[0] = d[1] = d[2] = d[3] = 0; })},
      {"interlace method 2", changed("IHDR", [](Bytes& d) { d[12] = 2; })},
      {"palette picture without palette", without("PLTE")},
      {"no image data", without("IDAT")},
      {"image data checksum", Join(chunks, "IDAT")},
      {"image data not deflated", changed("IDAT", [](Bytes& d) { d[0] = d[1] = 0; })},
      {"cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
  };
  // EXPECT rather than ASSERT, so one accepted file does not hide the result of the cases after
  // it.
  for (const Case& c : cases) EXPECT_FALSE(Decode(c.bytes)) << c.what;
}

// The PNG suite of the outside corpus: interlaced files against their plain twins, and its
// damaged x* files (bad signature, CRC, IHDR, missing IDAT...) refused.
TEST(PngDecoder, CorpusSuiteTwinsMatchAndDamagedFilesAreRefused) {
  const std::string suite = CorpusImage("pngsuite");
  if (!testing_support::CorpusPresent(suite)) GTEST_SKIP() << testing_support::NoCorpus(suite);
  int pairs = 0, refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(suite)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    // Twins differ only in the fourth letter of their names: basi0g01.png is compared with
    // basn0g01.png, which substr(4) builds from the common rest.
    if (name.rfind("basi", 0) == 0) {
      const auto interlaced = Decode(ReadFile(entry.path().string()), 0x808080);
      const auto plain = Decode(ReadFile(CorpusImage("pngsuite/basn" + name.substr(4))), 0x808080);
      ASSERT_TRUE(interlaced && plain);
      ASSERT_EQ(interlaced->SizeInBytes(), plain->SizeInBytes());
      EXPECT_EQ(std::memcmp(interlaced->Data(), plain->Data(), plain->SizeInBytes()), 0);
      ++pairs;
    } else if (name.rfind("x", 0) == 0) {
      EXPECT_FALSE(Decode(ReadFile(entry.path().string())));
      ++refused;
    }
  }
  // The loop would pass without comparing anything if the folder held no matching files, so a
  // minimum of each sort is required.
  EXPECT_GE(pairs, 15);
  EXPECT_GE(refused, 10);
}

}  // namespace
