#pragma once
#include "show/caption_painter.h"

namespace show {

// Captions written with Qt's fonts. Needs a QGuiApplication.
const CaptionPainter& QtCaptions();

}  // namespace show
