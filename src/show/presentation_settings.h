#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "gfx/bitmap.h"
#include "gfx/sized_picture.h"
#include "show/caption_painter.h"

namespace show {

// The caption font as the settings describe it; sizes are in points.
struct CaptionFontSpec {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  std::uint32_t Color = 0;  // 0x00BBGGRR
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  // Device pixels per pixel of an unscaled screen, so that a caption keeps its point size on a
  // screen the desktop scales.
  double PixelRatio = 1.0;
};

// The members of a surface that steer how a loaded picture is prepared.
struct PresentationSettings {
  std::uint32_t Color = 0;  // surface colour, 0x00BBGGRR
  bool PrepareOnLoad = true;
  int SizeMode = 0;         // 0 fit when larger, 1 original, 2 fit, 3 fill, 4 tile small ones
  int ZoomLevel = 0;        // steps of 25 percent
  bool PlaceRandomly = false;
  bool PadToClient = false;
  int BackImageMode = 0;    // 0 none, 1 tiled, 2 stretched
  gfx::Bitmap BackImage;
  std::string CaptionText;
  CaptionFontSpec CaptionFont;
  int CaptionPosition = 0;  // 0 none, 1 under, 2 over the picture, 3 bottom, 4 top, 5 at X, Y
  int CaptionX = 0;
  int CaptionY = 0;
  // Writes the caption; without one (a show's rules under test, no window system) a picture
  // gets no caption.
  const CaptionPainter* Captions = nullptr;
};

// What a surface holds of its pictures: the picture ready for the next transition, the
// previous picture before padding, and where the picture lies inside the prepared image. Of
// the previous picture only the size is ever needed, so only the size is kept.
struct SurfacePicture {
  gfx::Bitmap Picture;
  std::optional<gfx::PictureSize> PreparedPicture;
  gfx::Rect PictureArea;
};

}  // namespace show
