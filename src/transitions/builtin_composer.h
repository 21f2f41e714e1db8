#pragma once
#include <functional>

#include "gfx/bitmap.h"
#include "transitions/extents.h"

namespace transitions {

// Draws one frame of the surface's own effect number style (1..127) over the old image in
// screen. invalidate is told of every earlier piece as soon as it is drawn; the result is the
// area the frame changed last (the final destination of a rectangle effect, else the picture).
gfx::Rect DrawBuiltinEffect(int style, gfx::Bitmap& screen, const gfx::Bitmap& image,
                            const Extents& e, const std::function<void(const gfx::Rect&)>& invalidate);

// The same frame for the effects that write every pixel (the pixel and region effects) from the
// old picture in old rather than over it, for 0 < progress < 100: false, drawing nothing, for
// the other effects.
bool DrawWholeBuiltinFrame(int style, gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                           const Extents& e);

}  // namespace transitions
