#pragma once
#include "gfx/bitmap.h"
#include "transitions/extents.h"
#include "transitions/reveal_history.h"

namespace transitions {

// The surface's own pixel effects. Each writes the whole frame into screen from the old
// picture and the new one (image); old may be screen itself, holding the old picture. The
// pivots read and write the history, if there is one (old apart from the screen only).
bool IsPixelEffect(int style);  // the fade and the pivots
void DrawPixelEffect(int style, gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                     const Extents& e, RevealHistory* history = nullptr);

void Fade(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image, int progress);
// Swings the new picture in about a corner just outside the picture: 119 top left,
// 120 bottom left, 121 top right, 122 bottom right. With spans of the frame before in the
// history, the old picture is copied only where that frame did not leave it, and the history
// says which rectangles hold what changed.
void Pivot(int style, gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image, int progress,
           RevealHistory* history = nullptr);

}  // namespace transitions
