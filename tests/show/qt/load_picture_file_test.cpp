/*
 * Writes small picture files into a directory of the running test and checks what the show's
 * loaders make of them. LoadPictureFile decodes a file and prepares it for a surface in one call;
 * LoadGraphicFile gives the decoded picture, which a test can look at directly or hand to
 * PreparePicture for comparison. LoadScrambledPicture is held against the plain load of the same
 * picture. The corpus test reads outside files instead and is skipped where they are absent.
 */
#include "show/load_picture_file.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../support/outside_corpus.h"
#include "../../support/raster_pictures.h"
#include "../../support/test_pictures.h"
#include "../../support/tiff_pictures.h"
#include "../../support/webp_pictures.h"
#include "show/load_graphic_file.h"
#include "show/picture_preparation.h"
#include "../show_test_support.h"

namespace {

namespace fs = std::filesystem;
using show_test::Bgr;
using show_test::CorpusImage;
using show_test::Pixel;

// A 2 x 1 BMP of 32 bits a pixel with an alpha mask (version 4 header), pixels as red, green,
// blue, alpha.
test_pictures::Bytes BmpWithAlpha(std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right) {
  test_pictures::Bytes bmp;
  // Appends the low bytes of the value, least significant first, as BMP stores its numbers:
  // put(122, 4) gives 7A 00 00 00.
  auto put = [&bmp](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  // File header plus information header, which is also the offset of the pixels: 122, so the whole
  // file has 130 bytes.
  const std::uint32_t header = 14 + 108;
  bmp.push_back('B');
  bmp.push_back('M');
  put(header + 8, 4);
  put(0, 4);
  put(header, 4);
  put(108, 4);                     // version 4 information header
  put(2, 4);
  put(1, 4);
  put(1, 2);                       // planes
  put(32, 2);                      // bits a pixel
  put(3, 4);                       // bit fields
  // Size of the pixel data: two pixels of four bytes. A row of 8 bytes needs no padding, as it is
  // already a multiple of four.
  put(8, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  put(0x00FF0000, 4);              // red, green, blue and alpha masks
  put(0x0000FF00, 4);
  put(0x000000FF, 4);
  put(0xFF000000, 4);
  put(0x73524742, 4);              // sRGB
  // These 48 bytes complete the information header: 40 for the basic fields, 16 for the masks, 4
  // for the colour space and 48 here make the 108 announced above.
  for (int i = 0; i < 12; ++i) put(0, 4);  // end points and gamma
  for (const auto& p : {left, right}) {
    // The masks put blue in the lowest byte, so a pixel is stored blue, green, red, alpha: {252,
    // 0, 0, 240} becomes 0, 0, 252, 240.
    bmp.insert(bmp.end(), {p[2], p[1], p[0], p[3]});
  }
  return bmp;
}

// Gives each test an empty directory named after it, so that tests of this fixture do not meet
// each other's files.
class LoadPictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orvane_load_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was broken off never reached TearDown; its leftovers would upset the test that
    // counts the files here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = (dir_ / name).string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before a loader opens the returned path.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string WritePicture(const std::string& name, const test_pictures::Bytes& bytes) {
    return Write(name, std::vector<char>(bytes.begin(), bytes.end()));
  }
  // A file that cannot be opened reads as an empty vector, not as an error.
  static std::vector<char> Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(LoadPictureFileTest, JpegIsDecodedReducedYetPreparedToTheExactRuleSize) {
  struct Case {
    gfx::Rect surface;
    int w, h;
  };
  const std::string photo = WritePicture("photo.jpg", test_pictures::EncodeJpeg(test_pictures::TestCard(1800, 1200)));
  // The card is 3 : 2 and the fraction of the computed side is dropped, not rounded: 1000 * 1200 /
  // 1800 = 666.67 gives 666, and 299 * 1200 / 1800 = 199.33 gives 199.
  for (const Case& c : {Case{{0, 0, 450, 300}, 450, 300}, Case{{0, 0, 1000, 1000}, 1000, 666},
                        Case{{0, 0, 299, 1000}, 299, 199}}) {
    show::SurfacePicture surface;
    ASSERT_TRUE(show::LoadPictureFile(photo, show::PresentationSettings{}, c.surface, surface));
    EXPECT_EQ(surface.Picture.Width(), c.w);
    EXPECT_EQ(surface.Picture.Height(), c.h);
  }
}

// A picture shown smaller than it is comes from its decoder at the shown size. Prepared, it is
// exactly what preparing its full decode gives, as the resampler makes both; a turned picture
// is reduced before its turn, which rounds a little differently; JPEG and WebP reduce in their
// libraries' own way (a DCT scale, libwebp's scaler), within two levels on average.
TEST_F(LoadPictureFileTest, ReducedPicturesArePreparedAsFromTheirFullDecode) {
  // The test card with grain, so that every stretch has fractions to round.
  auto card = test_pictures::TestCard(600, 400);
  for (int y = 0; y < 400; ++y) {
    // Adds 0 to 28; a sum above 255 wraps in the cast, which does no harm since every file is made
    // from this same card.
    for (int x = 0; x < 600; ++x) card.At(x, y).g = static_cast<std::uint8_t>(card.At(x, y).g + (x * 37 + y * 91) % 29);
  }
  QImage image(600, 400, QImage::Format_RGB32);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 600; ++x) image.setPixel(x, y, qRgb(card.At(x, y).r, card.At(x, y).g, card.At(x, y).b));
  }
  // Qt picks the format from the extension. The check is an EXPECT because an ASSERT returns
  // without a value, which a lambda returning a string cannot do.
  auto saved = [&](const std::string& name) {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
  };
  test_pictures::TiffOptions turned;
  turned.orientation = 6;
  struct File {
    std::string path;
    int most;     // largest difference of a channel
    double mean;  // mean difference of a channel
  };
  // Limits of 0, 0 demand identical bytes. Two bytes can never differ by more than 255, so for
  // JPEG and WebP the mean alone decides.
  const File files[] = {
      {WritePicture("photo.png", test_pictures::EncodePng(card)), 0, 0},
      {WritePicture("photo.tif", test_pictures::EncodeTiff(card, {})), 0, 0},
      {WritePicture("turned.tif", test_pictures::EncodeTiff(test_pictures::StoredFor(card, 6), turned)), 1, 1.0},
      {saved("photo.bmp"), 0, 0},
      {saved("photo.ppm"), 0, 0},
      {WritePicture("photo.tga", test_pictures::EncodeTga(card)), 0, 0},
      {WritePicture("photo.jpg", test_pictures::EncodeJpeg(card)), 255, 2.0},
      {WritePicture("photo.webp", test_pictures::EncodeWebp(card)), 255, 2.0},
  };
  struct Rules {
    const char* what;
    int SizeMode;
    int ZoomLevel;
    gfx::Rect surface;
  };
  // The card is 600 x 400. The 1000 x 1000 surface has room for all of it, so there the zoom level
  // is what makes it smaller; the 200 x 200 one is smaller than the card both ways.
  const Rules rules[] = {
      {"fitted when larger", 0, 0, {0, 0, 300, 250}},
      {"fitted", 2, 0, {0, 0, 250, 250}},
      {"filling, narrower and higher", 3, 0, {0, 0, 200, 700}},
      {"zoomed out", 1, -2, {0, 0, 1000, 1000}},
      {"original, cut", 1, 0, {0, 0, 200, 200}},
  };
  for (const File& file : files) {
    for (const Rules& r : rules) {
      SCOPED_TRACE(file.path + ", " + r.what);
      show::PresentationSettings settings;
      settings.Color = 0x336699;
      settings.SizeMode = r.SizeMode;
      settings.ZoomLevel = r.ZoomLevel;
      show::SurfacePicture reduced, expected;
      ASSERT_TRUE(show::LoadPictureFile(file.path, settings, r.surface, reduced));
      // The reference is decoded without naming a surface, then prepared by the same settings.
      // PreparePicture takes it by move, so it has to be checked before that call and not used
      // after it.
      auto full = show::LoadGraphicFile(file.path, settings.Color);
      ASSERT_TRUE(full);
      ASSERT_FALSE(full->Pending());
      show::PreparePicture(std::move(*full), settings, r.surface, expected);
      EXPECT_EQ(reduced.PictureArea, expected.PictureArea);
      // Both sizes must agree before the loops below, which index the two pictures by the expected
      // one's width and height.
      ASSERT_EQ(reduced.Picture.Width(), expected.Picture.Width());
      ASSERT_EQ(reduced.Picture.Height(), expected.Picture.Height());
      double total = 0;
      int most = 0;
      for (int y = 0; y < expected.Picture.Height(); ++y) {
        // Goes through the three channels of each pixel and stops short of any padding at the end
        // of the row.
        for (int x = 0; x < 3 * expected.Picture.Width(); ++x) {
          const int d = std::abs(reduced.Picture.Row(y)[x] - expected.Picture.Row(y)[x]);
          total += d;
          most = std::max(most, d);
        }
      }
      EXPECT_LE(most, file.most);
      // Mean over all channels: a 300 x 200 result has 180000 of them, so a limit of 2.0 allows a
      // total difference of 360000.
      EXPECT_LE(total / (3.0 * expected.Picture.Width() * expected.Picture.Height()), file.mean);
    }
  }
}

TEST_F(LoadPictureFileTest, ScrambledPictureShowsTheSameAsThePlainOne) {
  const std::string plain =
      WritePicture("plain.jpg", test_pictures::EncodeJpeg(test_pictures::TestCard(128, 128)));
  std::vector<char> bytes = Read(plain);
  // Scrambling is the complement of every byte, and doing it twice restores the file.
  for (char& b : bytes) b = static_cast<char>(~b);
  const std::string scrambled = Write("hopper.jpg", bytes);

  show::PresentationSettings settings;
  show::SurfacePicture expected, actual;
  ASSERT_TRUE(show::LoadPictureFile(plain, settings, {0, 0, 64, 64}, expected));
  ASSERT_TRUE(show::LoadScrambledPicture(scrambled, settings, {0, 0, 64, 64}, actual));
  ASSERT_EQ(actual.Picture.SizeInBytes(), expected.Picture.SizeInBytes());
  EXPECT_EQ(std::memcmp(actual.Picture.Data(), expected.Picture.Data(),
                        expected.Picture.SizeInBytes()), 0);
  // A plain file is refused by the scrambled loader, although its extension and content are those
  // of a good JPEG.
  EXPECT_FALSE(show::LoadScrambledPicture(plain, settings, {0, 0, 64, 64}, actual));
  // Just the two files written above may be there: loading must not leave an unscrambled copy
  // beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(LoadPictureFileTest, UndecodableFileLeavesThePreviousPicture) {
  show::PresentationSettings settings;
  show::SurfacePicture surface;
  const auto card = test_pictures::TestCard(32, 32);
  const std::string good = WritePicture("good.png", test_pictures::EncodePng(card));
  ASSERT_TRUE(show::LoadPictureFile(good, settings, {0, 0, 100, 100}, surface));
  const gfx::Bitmap before = surface.Picture;
  const std::vector<char> png = Read(good);
  const std::vector<char> jpeg = Read(WritePicture("good.jpg", test_pictures::EncodeJpeg(card)));
  // Content that does not match its extension is refused, even if another decoder could read it.
  // The first 60 bytes of a PNG still hold its signature and its 33 bytes of signature and header
  // together, so that cut falls in what follows them. The last two paths are a file that does not
  // exist and a directory.
  for (const std::string& path : {
           Write("empty.jpg", {}),
           Write("png-inside.jpg", png),      // the extension lies
           Write("jpeg-inside.png", jpeg),
           Write("jpeg-inside.gif", jpeg),
           Write("cut.png", std::vector<char>(png.begin(), png.begin() + 60)),
           Write("noise.tif", std::vector<char>(5000, 'x')),
           (dir_ / "missing.jpg").string(),
           dir_.string(),
       }) {
    // The surface differs from the 100 x 100 of the good load, yet neither the pixels nor the
    // picture area may change when loading fails.
    EXPECT_FALSE(show::LoadPictureFile(path, settings, {0, 0, 300, 300}, surface)) << path;
    ASSERT_EQ(surface.Picture.Width(), before.Width());
    EXPECT_EQ(std::memcmp(surface.Picture.Data(), before.Data(), before.SizeInBytes()), 0);
    EXPECT_EQ(surface.PictureArea, (gfx::Rect{0, 0, 32, 32}));
  }
}

TEST_F(LoadPictureFileTest, AlphaIsFlattenedOntoTheColourExceptInBmpFiles) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(200, 100, 50, 0));  // fully transparent
  image.setPixel(1, 0, qRgba(10, 20, 30, 255));
  const std::string tif = (dir_ / "alpha.tif").string();
  ASSERT_TRUE(image.save(QString::fromStdString(tif), "TIFF"));
  const auto flattened = show::LoadGraphicFile(tif, 0x00FF00);
  ASSERT_TRUE(flattened);
  // At alpha 0 nothing of the stored 200, 100, 50 remains and the colour shows in full; the opaque
  // pixel beside it keeps its values, listed blue first.
  EXPECT_EQ(Pixel(flattened->pixels, 0, 0), Bgr(0x00FF00));
  EXPECT_EQ(Pixel(flattened->pixels, 1, 0), (std::vector<int>{30, 20, 10}));

  // The first pixel of this BMP is red 252 at alpha 240: kept as it is, not blended.
  const auto bmp = show::LoadGraphicFile(WritePicture("alpha.bmp", BmpWithAlpha({252, 0, 0, 240}, {0, 0, 0, 0})),
                                         0x00FF00);
  ASSERT_TRUE(bmp);
  EXPECT_EQ(Pixel(bmp->pixels, 0, 0), (std::vector<int>{0, 0, 252}));
  // Alpha 0 has no effect here either: the pixel stays black, where blending would have made it
  // green.
  EXPECT_EQ(Pixel(bmp->pixels, 1, 0), (std::vector<int>{0, 0, 0}));
}

// Every picture of the corpus goes through the decoder its extension selects without a
// crash; the suites' good files all decode.
TEST_F(LoadPictureFileTest, CorpusDecodesWithoutCrashing) {
  const std::string corpus = CorpusImage("");
  // The corpus is optional, so its absence skips the test instead of failing it.
  if (!testing_support::CorpusPresent(corpus)) GTEST_SKIP() << testing_support::NoCorpus(corpus);
  int tried = 0;
  std::vector<std::string> good_failed;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    const std::string extension = show::UpperExtension(path);
    if (extension != ".BMP" && extension != ".GIF" && extension != ".JPG" && extension != ".PNG") {
      continue;  // licences and read-me files
    }
    ++tried;
    // An empty result is accepted at this point, as the corpus may hold files that do not decode;
    // the folders and names below mark those that must.
    const auto picture = show::LoadGraphicFile(path, 0x123456);
    if (picture) {
      EXPECT_EQ(picture->pixels.Width(), picture->width) << path;
    }
    const bool good = path.find("bmpsuite/g/") != std::string::npos ||
                      path.find("pngsuite/basn") != std::string::npos ||
                      path.find("exif-orientation/") != std::string::npos;
    if (good && !picture) good_failed.push_back(path);
  }
  // Guards against a corpus that is present but incomplete, with which the test would pass having
  // tried next to nothing.
  EXPECT_GT(tried, 400);
  // Reported after the walk, one failure for each file, so that a single run lists them all.
  for (const std::string& path : good_failed) ADD_FAILURE() << "good file not decoded: " << path;
}

}  // namespace
