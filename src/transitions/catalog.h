#pragma once
#include "gfx/bitmap.h"

namespace transitions {

// Draws one frame of a catalogue effect into screen (which holds the old image) for
// 0 < progress < 100; image is the incoming picture, both w x h.
using EffectProc = void (*)(gfx::Bitmap& screen, const gfx::Bitmap& image, int w, int h, int x,
                            int y, int progress);

struct TEffect {
  const char* Name;
  EffectProc Proc;  // none for the numbers the surface composes itself
};

constexpr int kEffectCount = 172;

// Entry of effect number n (1..172); none for any other number (0 is the instant change).
const TEffect* LookupEffect(int n);

}  // namespace transitions
