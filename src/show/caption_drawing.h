#pragma once
#include <string>

#include "gfx/bitmap.h"
#include "show/presentation_settings.h"

namespace show {

struct CaptionExtent {
  int width = 0;
  int height = 0;
};

// Width and height of one line of caption text in the caption font. Needs a QGuiApplication.
CaptionExtent MeasureCaption(const std::string& text, const CaptionFontSpec& font);

// Draws one line of caption text with its top-left corner at (x, y), on a transparent
// background. Needs a QGuiApplication.
void DrawCaption(gfx::Bitmap& target, const std::string& text, const CaptionFontSpec& font, int x,
                 int y);

}  // namespace show
