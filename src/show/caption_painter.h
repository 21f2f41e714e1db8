#pragma once
#include <string>

#include "gfx/bitmap.h"

namespace show {

struct CaptionFontSpec;

struct CaptionExtent {
  int width = 0;
  int height = 0;
};

// How captions are written: with the fonts of the window system that shows the pictures.
class CaptionPainter {
 public:
  virtual ~CaptionPainter() = default;
  // Width and height of one line of caption text in the caption font.
  virtual CaptionExtent Measure(const std::string& text, const CaptionFontSpec& font) const = 0;
  // Draws one line of caption text with its top-left corner at (x, y), on a transparent
  // background.
  virtual void Draw(gfx::Bitmap& target, const std::string& text, const CaptionFontSpec& font, int x,
                    int y) const = 0;
};

}  // namespace show
