/*
 * Declares each catalogue procedure in two forms: a plain one that draws over a screen already
 * holding the old picture, and a From one that is handed the old picture separately. The
 * signatures live in macros, so declarations and definitions are written from the same text. The
 * last macro turns one body into both forms: the body becomes a Reveal function drawing into a
 * RevealTarget, the plain form wraps the screen alone, and the From form also passes old and
 * history and calls Finish once the body returns.
 */
#pragma once
#include "gfx/bitmap.h"
#include "transitions/reveal_through.h"

// The catalogue's effect procedures, one family per file, in the order of their numbers in the
// effect table. Each has the signature of EffectProc.
namespace transitions {

// The macro stops before any semicolon or brace, so it declares a procedure when a semicolon
// follows and opens its definition when a body follows. The parameter names come with it, so a
// body uses screen, image, w, h, x, y and progress directly. The types must match EffectProc
// exactly, or the procedure table does not compile.
#define ORVANE_EFFECT(name) \
  void name(gfx::Bitmap& screen, const gfx::Bitmap& image, int w, int h, int x, int y, int progress)

ORVANE_EFFECT(RandomSquaresAppear);
ORVANE_EFFECT(PushRight);
ORVANE_EFFECT(PushLeft);
ORVANE_EFFECT(PushSqueezeRight);
ORVANE_EFFECT(PushSqueezeLeft);
ORVANE_EFFECT(PushDown);
ORVANE_EFFECT(PushUp);
ORVANE_EFFECT(PushSqueezeDown);
ORVANE_EFFECT(PushSqueezeUp);
ORVANE_EFFECT(BlindVertically);
ORVANE_EFFECT(BlindHorizontally);
ORVANE_EFFECT(UnevenBlindLeft);
ORVANE_EFFECT(UnevenBlindRight);
ORVANE_EFFECT(UnevenBlindTop);
ORVANE_EFFECT(UnevenBlindBottom);
ORVANE_EFFECT(RectangularShred);
ORVANE_EFFECT(SweepClockwise);
ORVANE_EFFECT(SweepAnticlockwise);
ORVANE_EFFECT(SlatsLeftToRight);
ORVANE_EFFECT(SlatsRightToLeft);
ORVANE_EFFECT(SlatsTopToBottom);
ORVANE_EFFECT(SlatsBottomToTop);
ORVANE_EFFECT(RotationalRectangle);
ORVANE_EFFECT(RotationalStar);
ORVANE_EFFECT(SpiralRectangle);
ORVANE_EFFECT(CircularShred);
ORVANE_EFFECT(RevealVLeft);
ORVANE_EFFECT(RevealVRight);
ORVANE_EFFECT(RevealVTop);
ORVANE_EFFECT(RevealVBottom);
ORVANE_EFFECT(BowTieHorizontal);
ORVANE_EFFECT(BowTieVertical);
ORVANE_EFFECT(DiagonalCrossIn);
ORVANE_EFFECT(DiagonalCrossOut);
ORVANE_EFFECT(ZigzagHorizontal);
ORVANE_EFFECT(ZigzagVertical);
ORVANE_EFFECT(DiamondShred);
ORVANE_EFFECT(RevealDiamondOut);
ORVANE_EFFECT(RevealDiamondIn);
ORVANE_EFFECT(DiagonalBoxOut);
ORVANE_EFFECT(Pixelate);
ORVANE_EFFECT(Dissolve);
ORVANE_EFFECT(RandomBarsHorizontal);
ORVANE_EFFECT(RandomBarsVertical);
// Calls ChannelMixFrom with the screen as both screen and old and with a null history, so both
// forms share one mixing loop.
ORVANE_EFFECT(ChannelMix);

// The effects above that write every pixel, reading the old picture from old.
#define ORVANE_WHOLE_FRAME_EFFECT(name)                                                             \
  void name(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image, int w, int h, int x, \
            int y, int progress, [[maybe_unused]] RevealHistory* history)

// The From suffix matters: ORVANE_REVEAL_EFFECT pastes it onto the name it is given, so a
// declaration spelled otherwise would not match the function it generates.
ORVANE_WHOLE_FRAME_EFFECT(RandomSquaresAppearFrom);
ORVANE_WHOLE_FRAME_EFFECT(PushRightFrom);
ORVANE_WHOLE_FRAME_EFFECT(PushLeftFrom);
ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeRightFrom);
ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeLeftFrom);
ORVANE_WHOLE_FRAME_EFFECT(PushDownFrom);
ORVANE_WHOLE_FRAME_EFFECT(PushUpFrom);
ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeDownFrom);
ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeUpFrom);
ORVANE_WHOLE_FRAME_EFFECT(BlindVerticallyFrom);
ORVANE_WHOLE_FRAME_EFFECT(BlindHorizontallyFrom);
ORVANE_WHOLE_FRAME_EFFECT(UnevenBlindLeftFrom);
ORVANE_WHOLE_FRAME_EFFECT(UnevenBlindRightFrom);
ORVANE_WHOLE_FRAME_EFFECT(UnevenBlindTopFrom);
ORVANE_WHOLE_FRAME_EFFECT(UnevenBlindBottomFrom);
ORVANE_WHOLE_FRAME_EFFECT(RectangularShredFrom);
ORVANE_WHOLE_FRAME_EFFECT(SweepClockwiseFrom);
ORVANE_WHOLE_FRAME_EFFECT(SweepAnticlockwiseFrom);
ORVANE_WHOLE_FRAME_EFFECT(SlatsLeftToRightFrom);
ORVANE_WHOLE_FRAME_EFFECT(SlatsRightToLeftFrom);
ORVANE_WHOLE_FRAME_EFFECT(SlatsTopToBottomFrom);
ORVANE_WHOLE_FRAME_EFFECT(SlatsBottomToTopFrom);
ORVANE_WHOLE_FRAME_EFFECT(RotationalRectangleFrom);
ORVANE_WHOLE_FRAME_EFFECT(RotationalStarFrom);
ORVANE_WHOLE_FRAME_EFFECT(SpiralRectangleFrom);
ORVANE_WHOLE_FRAME_EFFECT(CircularShredFrom);
ORVANE_WHOLE_FRAME_EFFECT(RevealVLeftFrom);
ORVANE_WHOLE_FRAME_EFFECT(RevealVRightFrom);
ORVANE_WHOLE_FRAME_EFFECT(RevealVTopFrom);
ORVANE_WHOLE_FRAME_EFFECT(RevealVBottomFrom);
ORVANE_WHOLE_FRAME_EFFECT(BowTieHorizontalFrom);
ORVANE_WHOLE_FRAME_EFFECT(BowTieVerticalFrom);
ORVANE_WHOLE_FRAME_EFFECT(DiagonalCrossInFrom);
ORVANE_WHOLE_FRAME_EFFECT(DiagonalCrossOutFrom);
ORVANE_WHOLE_FRAME_EFFECT(ZigzagHorizontalFrom);
ORVANE_WHOLE_FRAME_EFFECT(ZigzagVerticalFrom);
ORVANE_WHOLE_FRAME_EFFECT(DiamondShredFrom);
ORVANE_WHOLE_FRAME_EFFECT(RevealDiamondOutFrom);
ORVANE_WHOLE_FRAME_EFFECT(RevealDiamondInFrom);
ORVANE_WHOLE_FRAME_EFFECT(DiagonalBoxOutFrom);
ORVANE_WHOLE_FRAME_EFFECT(PixelateFrom);
ORVANE_WHOLE_FRAME_EFFECT(DissolveFrom);
ORVANE_WHOLE_FRAME_EFFECT(RandomBarsHorizontalFrom);
ORVANE_WHOLE_FRAME_EFFECT(RandomBarsVerticalFrom);
// old may be the screen itself, since every byte is read before its place is written. Two
// different channels are drawn under a TransitionSeed and the third is what remains of 3: with 2
// and 0 drawn, it is 3 - 2 - 0 = 1. One channel moves at a time: the first reaches the full weight
// of 256 at progress 33, the second at 66 and the third at 99.
ORVANE_WHOLE_FRAME_EFFECT(ChannelMixFrom);

// A catalogue effect that draws by revealing the new picture through regions: the body, written
// against a RevealTarget named screen, makes both the procedure and its whole-frame form.
#define ORVANE_REVEAL_EFFECT(name)                                                                   \
  void name##Reveal(RevealTarget& screen, const gfx::Bitmap& image, int w, int h, int x, int y,        \
                    int progress);                                                                     \
  ORVANE_EFFECT(name) {                                                                              \
    RevealTarget target(screen);                                                                     \
    name##Reveal(target, image, w, h, x, y, progress);                                               \
  }                                                                                                  \
  ORVANE_WHOLE_FRAME_EFFECT(name##From) {                                                            \
    RevealTarget target(screen, &old, history);                                                      \
    name##Reveal(target, image, w, h, x, y, progress);                                               \
    target.Finish();                                                                                 \
  }                                                                                                  \
  void name##Reveal(RevealTarget& screen, const gfx::Bitmap& image, int w, int h, int x, int y, int progress)

}  // namespace transitions
