#pragma once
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

struct TEffect {
  const char* Name;
  EffectProc Proc;  // none for the numbers the surface composes itself
  WholeFrameProc WholeFrame = nullptr;  // for the effects that write every pixel
};

constexpr int kEffectCount = 172;

// Entry of effect number n (1..172); none for any other number (0 is the instant change).
const TEffect* LookupEffect(int n);

}  // namespace transitions
