#include <gtest/gtest.h>

#include <cstring>

#include "show/qt/caption_drawing.h"
#include "show/caption_position.h"
#include "show/picture_preparation.h"
#include "../show_test_support.h"

namespace {

using show_test::Bgr;
using show_test::Flat;
using show_test::Pixel;
using show_test::Whole;

TEST(CaptionPosition, EachPositionFollowsItsRule) {
  struct Case {
    int position, x, y, W, H, tw, th, picture_height;
    show::CaptionPoint expected;
  };
  const Case cases[] = {
      {3, 0, 0, 1024, 768, 100, 20, 300, {462, 738}},     // bottom: H - (th + 10)
      {4, 0, 0, 1024, 768, 100, 20, 300, {462, 10}},      // top
      {1, 0, 0, 1024, 768, 100, 20, 300, {462, 544}},     // under: 234 + 300 + 10
      {2, 0, 0, 1024, 768, 100, 20, 300, {462, 204}},     // over: 234 - 30
      {1, 0, 0, 1024, 768, 100, 20, 760, {462, 738}},     // no room under: lowered to H - 30
      {2, 0, 0, 1024, 768, 100, 20, 760, {462, 10}},      // no room over: raised to 10
      {3, 0, 0, 1024, 768, 1500, 20, 300, {0, 738}},      // wider than the surface: x 0
      {5, 5000, 40, 1024, 768, 100, 20, 300, {924, 40}},  // past the right edge: W - tw
      {5, 30, 900, 1024, 768, 100, 20, 300, {30, 748}},   // past the bottom: H - th
      {5, -7, -9, 1024, 768, 100, 20, 300, {0, 0}},
      {5, 1024, 768, 1024, 768, 100, 20, 300, {1024, 768}},  // on the edge is not past it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show::CaptionOrigin(c.position, c.x, c.y, c.W, c.H, c.tw, c.th,
                                  {0, 0, 10, c.picture_height}),
              c.expected)
        << "position " << c.position << " x " << c.x << " d " << c.picture_height;
  }
}

TEST(CaptionDrawing, CaptionLandsUnderThePictureInTheFontColour) {
  show::PresentationSettings settings;
  settings.Color = 0x000000;
  settings.CaptionText = "Harbour at dawn";
  settings.CaptionPosition = 1;
  settings.CaptionFont.Name = "DejaVu Sans";
  settings.CaptionFont.Size = 14;
  settings.CaptionFont.Color = 0x00FFFF;  // yellow
  settings.CaptionFont.Bold = true;
  settings.Captions = &show::QtCaptions();
  show::SurfacePicture surface;
  show::PreparePicture(Whole(Flat(200, 100, 0x808080)), settings, {0, 0, 400, 300}, surface);
  ASSERT_EQ(surface.Picture.Width(), 400);
  ASSERT_EQ(surface.Picture.Height(), 300);
  EXPECT_EQ(surface.PictureArea, (gfx::Rect{0, 0, 200, 100}));
  EXPECT_EQ(Pixel(surface.Picture, 100, 100), Bgr(0x808080));  // picture centred at (100, 100)

  const auto text = show::QtCaptions().Measure(settings.CaptionText, settings.CaptionFont);
  EXPECT_GT(text.width, 60);
  EXPECT_GE(text.height, 19);  // 14 pt is 19 pixels at 96 per inch
  const show::CaptionPoint at{(400 - text.width) / 2, (300 - 100) / 2 + 100 + 10};
  int inside = 0, outside = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (Pixel(surface.Picture, x, y) != Bgr(0x00FFFF)) continue;
      const bool in_box = x >= at.x && x < at.x + text.width && y >= at.y && y < at.y + text.height;
      ++(in_box ? inside : outside);
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

// A caption written on Windows (Windows-1252) shows its accented letters: it draws exactly as
// the same words in UTF-8 do, and not as the replacement marks of its bytes read as UTF-8.
TEST(CaptionDrawing, Windows1252CaptionShowsItsAccentedLetters) {
  show::CaptionFontSpec font;
  font.Name = "DejaVu Sans";
  font.Size = 20;
  font.Color = 0xFFFFFF;
  auto draw = [&font](const std::string& text) {
    gfx::Bitmap bitmap = Flat(320, 40, 0x000000);
    show::QtCaptions().Draw(bitmap, text, font, 2, 2);
    return bitmap;
  };
  const std::string windows = "Cr\xE8me br\xFBl\xE9" "e \x80 5";
  const std::string utf8 = "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC 5";
  const std::string marks = "Cr\xEF\xBF\xBDme br\xEF\xBF\xBDl\xEF\xBF\xBD" "e \xEF\xBF\xBD 5";
  const gfx::Bitmap shown = draw(windows), expected = draw(utf8), wrong = draw(marks);
  EXPECT_EQ(std::memcmp(shown.Data(), expected.Data(), expected.SizeInBytes()), 0);
  EXPECT_NE(std::memcmp(expected.Data(), wrong.Data(), wrong.SizeInBytes()), 0);
  EXPECT_EQ(show::QtCaptions().Measure(windows, font).width, show::QtCaptions().Measure(utf8, font).width);
}

}  // namespace
