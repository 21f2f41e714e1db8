#pragma once
#include "show/caption_painter.h"

namespace show {

// Captions written with the system's fonts (GDI), by name, in the font's style and colour.
const CaptionPainter& GdiCaptions();

}  // namespace show
