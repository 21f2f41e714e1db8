// HEIC, AVIF and JPEG XL files are known by what they hold: phones and converters name them
// loosely, and a HEIC saved as .avif (or the other way round) must still show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../../gfx/picture_test_support.h"
#include "../../support/camera_pictures.h"
#include "show/load_graphic_file.h"

namespace {

namespace fs = std::filesystem;
using test_pictures::Bytes;

// Each test gets a scratch directory that lives from SetUp to TearDown, so a path returned by
// Write is good only inside the test body.
class PicturesByContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's directory.
    dir_ = fs::temp_directory_path() / ("orvane_by_content_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    test_pictures::WriteFile(path, bytes);
    return path;
  }

  fs::path dir_;
};

TEST_F(PicturesByContent, FilesShowWhateverTheirNameSays) {
  const auto card = test_pictures::TestCard(64, 40);
  const auto picture = test_pictures::Deep(card);
  const Bytes heic = test_pictures::EncodeHeic(picture);
  const Bytes avif = test_pictures::EncodeAvif(picture);
  const Bytes jxl = test_pictures::EncodeJxl(picture);
  const struct {
    const char* name;
    // Held by reference: the ten rows share three encodings, which must outlive the table.
    const Bytes& bytes;
  } files[] = {{"phone.HEIC", heic}, {"phone.avif", heic}, {"phone.heif", heic},
               {"web.avif", avif},   {"web.heic", avif},   {"web.Avif", avif},
               {"new.jxl", jxl},     {"new.jpg", jxl},     {"new.png", jxl},
               {"no extension", heic}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const auto shown = show::LoadGraphicFile(Write(file.name, file.bytes), 0);
    // The next lines dereference the result, so a failed load has to end the test here.
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pixels.Width(), 64);
    // A mean difference below 2.5 passes instead of equality, which leaves room for what encoding
    // and decoding change in the pixels.
    EXPECT_LT(picture_test::MeanDifference(shown->pixels, picture_test::AsBitmap(card)), 2.5);
  }
}

}  // namespace
