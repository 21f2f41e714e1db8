#pragma once
#include <QImage>

#include "show/native_frame.h"

namespace show::native_frame {

// The pixels of an image whose pixel (0, 0) shows control pixel (left, top), limited to the
// control pixels in `within`; empty unless the image keeps its pixels as 0xAARRGGBB words.
Frame FrameOf(QImage& image, int left, int top, const gfx::Rect& within);

}  // namespace show::native_frame
