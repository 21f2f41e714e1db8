#pragma once
#include <functional>
#include <optional>

#include "gfx/bitmap.h"
#include "transitions/extents.h"
#include "transitions/reveal_history.h"

namespace transitions {

// Draws one frame of an effect the surface composes itself, number style, over the old image in
// screen. invalidate is told of every earlier piece as soon as it is drawn; the result is the
// area the frame changed last (the final destination of a rectangle effect, else the picture).
gfx::Rect DrawBuiltinEffect(int style, gfx::Bitmap& screen, const gfx::Bitmap& image,
                            const Extents& e, const std::function<void(const gfx::Rect&)>& invalidate);

// Whether the last frame of effect style (progress 100) is the new picture alone, whatever the
// screen held before it.
bool EndsOnNewPicture(int style);

// The same frame drawn from the old picture in old rather than over it, for 0 < progress < 100,
// where the effect writes every pixel itself (pixel and region effects) or its pieces cover
// what they change (rectangle effects): only the rest is taken from old. Invalidates and
// returns as DrawBuiltinEffect; none, drawing nothing, where that does not hold. The effects
// read and write the history, if there is one (old apart from the screen only), to write only
// what differs from the frame before; where a frame changed only the difference, invalidate is
// told of that alone, and the result is empty. The pivots read and write its spans.
std::optional<gfx::Rect> DrawWholeBuiltinFrame(int style, gfx::Bitmap& screen, const gfx::Bitmap& old,
                                               const gfx::Bitmap& image, const Extents& e,
                                               const std::function<void(const gfx::Rect&)>& invalidate,
                                               RevealHistory* history);

}  // namespace transitions
