/*
 * Carries one picture through sizing, cutting, background, caption and padding, in that order, and
 * leaves the result in the surface. Each drawing step fills a new bitmap, which Whole wraps again
 * so that the recorded width and height agree with the pixels. Every way out of PreparePicture
 * moves the pixels it holds into the surface, so a stopped preparation still delivers a picture.
 * PreparedPicture is the one value carried from call to call: it tells the padding how large the
 * previous picture was.
 */
#include "show/picture_preparation.h"

#include <algorithm>

#include "gfx/picture_compose.h"
#include "gfx/resample.h"
#include "platform/random.h"
#include "show/caption_position.h"
#include "show/size_rules.h"

namespace show {
namespace {

gfx::SizedPicture Whole(gfx::Bitmap pixels) {
  const int w = pixels.Width();
  const int h = pixels.Height();
  return {std::move(pixels), w, h};
}

gfx::Bitmap Filled(int width, int height, std::uint32_t color) {
  gfx::Bitmap bitmap(width, height);
  if (color != 0) gfx::FillPicture(bitmap, color);  // a new bitmap is black already
  return bitmap;
}

// Mode 1 shows a picture larger than the surface cut to the surface around its centre.
gfx::Bitmap CutToSurface(const gfx::Bitmap& picture, int W, int H, std::uint32_t color) {
  gfx::Bitmap cut = Filled(W, H, color);
  const int w = picture.Width(), h = picture.Height();
  // Each axis is cut or centred on its own. A 1000x500 picture on an 800x600 surface gives sx =
  // 100, dx = 0, sy = 0 and dy = 50, so 800x500 pixels are copied and the strips above and below
  // keep the fill colour.
  const int sx = w > W ? (w - W) / 2 : 0, dx = w > W ? 0 : (W - w) / 2;
  const int sy = h > H ? (h - H) / 2 : 0, dy = h > H ? 0 : (H - h) / 2;
  gfx::DrawPicturePart(cut, dx, dy, picture, sx, sy, std::min(w, W), std::min(h, H));
  return cut;
}

gfx::Bitmap OnBackground(const gfx::Bitmap& picture, bool place,
                         const PresentationSettings& settings, int W, int H) {
  gfx::Bitmap back = Filled(W, H, settings.Color);
  if (settings.BackImageMode == 1) gfx::TilePicture(back, settings.BackImage);
  // An empty back image leaves the plain colour in place, as there is nothing to stretch.
  if (settings.BackImageMode == 2 && !settings.BackImage.Empty()) {
    back = gfx::Resample(settings.BackImage, W, H);
  }
  const int w = picture.Width(), h = picture.Height();
  int x = (W - w) / 2, y = (H - h) / 2;
  if (place) {
    x = platform::random::Random(W - w);
    y = platform::random::Random(H - h);
  }
  gfx::DrawPicture(back, picture, x, y);
  return back;
}

gfx::Bitmap WithCaption(const gfx::Bitmap& picture, const PresentationSettings& settings, int W,
                        int H, const gfx::Rect& PictureArea) {
  gfx::Bitmap captioned = Filled(W, H, settings.Color);
  gfx::DrawPicture(captioned, picture, (W - picture.Width()) / 2, (H - picture.Height()) / 2);
  // The extent must be known before the origin can be worked out. Captions is used unchecked here;
  // PreparePicture calls this only when it is set.
  const CaptionExtent text = settings.Captions->Measure(settings.CaptionText, settings.CaptionFont);
  const CaptionPoint at = CaptionOrigin(settings.CaptionPosition, settings.CaptionX,
                                        settings.CaptionY, W, H, text.width, text.height,
                                        PictureArea);
  settings.Captions->Draw(captioned, settings.CaptionText, settings.CaptionFont, at.x, at.y);
  return captioned;
}

}  // namespace

void PreparePicture(gfx::SizedPicture picture, const PresentationSettings& settings,
                    const gfx::Rect& client, SurfacePicture& surface) {
  const int W = client.Width(), H = client.Height();
  // Captures by reference, so it hands over whatever picture holds when it is called, not what it
  // held here.
  auto keep_as_far_as_it_got = [&] { surface.Picture = std::move(picture.pixels); };
  // Widened to 64 bits before multiplying, since the product of two large int sides could
  // overflow.
  if (std::int64_t{W} * H > gfx::kMaxPicturePixels) return keep_as_far_as_it_got();
  if (!settings.PrepareOnLoad) return keep_as_far_as_it_got();  // decoded at full size then

  const gfx::PictureSize decoded{picture.width, picture.height};
  if (TilesPicture(settings.SizeMode, decoded)) {
    if (!gfx::RealisePixels(picture)) return keep_as_far_as_it_got();
    gfx::Bitmap tiled(W, H);
    gfx::TilePicture(tiled, picture.pixels);
    picture = Whole(std::move(tiled));
  } else {
    // Zoom, fit and fill only set the size; the pixels follow in one smooth stretch.
    const gfx::PictureSize scaled = ScaledSize(settings, {W, H}, decoded);
    picture.width = scaled.width;
    picture.height = scaled.height;
    if (!gfx::RealisePixels(picture)) return keep_as_far_as_it_got();
    // The cut result is exactly W by H, even when the picture was larger on one axis only.
    if (settings.SizeMode == 1 && (picture.width > W || picture.height > H)) {
      picture = Whole(CutToSurface(picture.pixels, W, H, settings.Color));
    }
  }
  int w = picture.width, h = picture.height;
  surface.PictureArea = {0, 0, w, h};

  const bool place = settings.PlaceRandomly && (w < W || h < H);
  if (place || settings.BackImageMode != 0) {
    picture = Whole(OnBackground(picture.pixels, place, settings, W, H));
  }
  if (!settings.CaptionText.empty() && settings.CaptionPosition != 0 && settings.Captions) {
    picture = Whole(WithCaption(picture.pixels, settings, W, H, surface.PictureArea));
  }
  w = picture.width;
  h = picture.height;
  // The first picture has no predecessor, so its own size stands in and asks for no padding.
  if (!surface.PreparedPicture) surface.PreparedPicture = gfx::PictureSize{w, h};

  // With a back image the picture already has the surface's size, so the padding is skipped.
  if (settings.BackImageMode == 0) {
    const gfx::Rect R = settings.PadToClient
                            ? client
                            : gfx::Rect{0, 0, surface.PreparedPicture->width, surface.PreparedPicture->height};
    if (settings.PadToClient || R.Width() > w || R.Height() > h) {
      // The larger side wins on each axis, so nothing is cut off. After an 800x600 picture, a
      // 640x480 one without PadToClient gets an 803x603 bitmap with x = 163 / 2 + 1 = 82 and y =
      // 123 / 2 + 1 = 62. An axis that needs no growth still gets 2 pixels before the picture and
      // 1 after it.
      const int padded_w = std::max(w, R.Width()) + 3;
      const int padded_h = std::max(h, R.Height()) + 3;
      // Stopping here keeps the unpadded picture, and PictureArea and PreparedPicture stay as they
      // were before the padding.
      if (!gfx::PictureSizeAllowed(padded_w, padded_h)) return keep_as_far_as_it_got();
      gfx::Bitmap padded = Filled(padded_w, padded_h, settings.Color);
      const int x = (padded_w - w) / 2 + 1;
      const int y = (padded_h - h) / 2 + 1;
      gfx::DrawPicture(padded, picture.pixels, x, y);
      surface.PictureArea = {x, y, x + w, y + h};
      picture = Whole(std::move(padded));
    }
    // Remembered whether padded or not: the next picture must cover this one even when this
    // one needed no padding because it was the larger.
    surface.PreparedPicture = gfx::PictureSize{w, h};
  }
  surface.Picture = std::move(picture.pixels);
}

}  // namespace show
