#pragma once
#include <optional>
#include <span>

#include "gfx/bitmap.h"
#include "transitions/reveal_history.h"

namespace transitions {

// Draws one frame of a catalogue effect into screen (which holds the old image) for
// 0 < progress < 100; image is the incoming picture, both w x h.
using EffectProc = void (*)(gfx::Bitmap& screen, const gfx::Bitmap& image, int w, int h, int x,
                            int y, int progress);

// The same frame for an effect that writes every pixel from the old picture and the new one:
// old holds the old picture (it may be screen itself), so the old picture need not be laid
// down on the screen first. An effect that reveals the new picture through one region reads
// and writes the history, if there is one (old apart from the screen only); the others leave
// it alone.
using WholeFrameProc = void (*)(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                                int w, int h, int x, int y, int progress, RevealHistory* history);

// What kind of drawing an effect is. The surface's own frame composer draws the families of the
// first group by number; each family of the second has its procedures in a file of its own.
enum class EffectFamily {
  // Drawn by the surface's own composer.
  kRectangle,        // copies of rectangles of the new picture, moved or scaled
  kCurvedReveal,     // rounded rectangles and ellipses
  kBars,             // bars along rows, columns or both
  kShreds,           // uneven shreds along rows, columns or both
  kDiagonalReveal,   // triangles and wedges
  kFade,             // a cross-fade
  kPivot,            // the new picture swung in about a corner
  kSpeckle,          // an edge with speckles before it
  kScatteredSquares, // squares at random, anew every frame
  // Drawn by catalogue procedures.
  kRandomSquares,
  kPush,
  kBlind,
  kSweep,
  kSlats,
  kRotatingShape,
  kShapeReveal,
  kPixelate,
  kRandomPixels,
  kChannelMix,
};

constexpr bool ComposedBySurface(EffectFamily family) {
  switch (family) {
    case EffectFamily::kRectangle:
    case EffectFamily::kCurvedReveal:
    case EffectFamily::kBars:
    case EffectFamily::kShreds:
    case EffectFamily::kDiagonalReveal:
    case EffectFamily::kFade:
    case EffectFamily::kPivot:
    case EffectFamily::kSpeckle:
    case EffectFamily::kScatteredSquares:
      return true;
    default:
      return false;
  }
}

// One effect of the catalogue. An effect the surface composes itself has no procedure: the
// composer draws it both over the old picture and, where it can, from the old picture.
struct TEffect {
  int Number;
  const char* Name;
  EffectFamily Family;
  EffectProc Proc = nullptr;
  WholeFrameProc WholeFrame = nullptr;  // for the catalogue effects that write every pixel
};

// Every effect, in number order from 1; the number of the last is the count.
std::span<const TEffect> EffectTable();
int EffectCount();

// Entry of effect number n; none for any number outside the table (0 is the instant change).
const TEffect* LookupEffect(int n);
std::optional<EffectFamily> FamilyOf(int n);

// Whether effect n is drawn by a catalogue procedure rather than the surface's own composer.
bool IsCatalogueEffect(int n);

// Whether effect n can be drawn from the old picture without laying it down first: a catalogue
// effect with a whole-frame form, or any effect the surface composes itself.
bool DrawsWholeFrame(int n);

}  // namespace transitions
