#pragma once
#include "gfx/bitmap.h"
#include "transitions/reveal_through.h"

// The catalogue's effect procedures, one family per file. Each has the signature of EffectProc.
namespace transitions {

#define ORVANE_EFFECT(name) \
  void name(gfx::Bitmap& screen, const gfx::Bitmap& image, int w, int h, int x, int y, int progress)

ORVANE_EFFECT(RandomSquaresAppear);  // 128
ORVANE_EFFECT(PushRight);            // 129
ORVANE_EFFECT(PushLeft);             // 130
ORVANE_EFFECT(PushSqueezeRight);     // 131
ORVANE_EFFECT(PushSqueezeLeft);      // 132
ORVANE_EFFECT(PushDown);             // 133
ORVANE_EFFECT(PushUp);               // 134
ORVANE_EFFECT(PushSqueezeDown);      // 135
ORVANE_EFFECT(PushSqueezeUp);        // 136
ORVANE_EFFECT(BlindVertically);      // 137
ORVANE_EFFECT(BlindHorizontally);    // 138
ORVANE_EFFECT(UnevenBlindLeft);      // 139
ORVANE_EFFECT(UnevenBlindRight);     // 140
ORVANE_EFFECT(UnevenBlindTop);       // 141
ORVANE_EFFECT(UnevenBlindBottom);    // 142
ORVANE_EFFECT(RectangularShred);     // 143
ORVANE_EFFECT(SweepClockwise);       // 144
ORVANE_EFFECT(SweepAnticlockwise);   // 145
ORVANE_EFFECT(SlatsLeftToRight);     // 146
ORVANE_EFFECT(SlatsRightToLeft);     // 147
ORVANE_EFFECT(SlatsTopToBottom);     // 148
ORVANE_EFFECT(SlatsBottomToTop);     // 149
ORVANE_EFFECT(RotationalRectangle);  // 150
ORVANE_EFFECT(RotationalStar);       // 151
ORVANE_EFFECT(SpiralRectangle);      // 152
ORVANE_EFFECT(CircularShred);        // 153
ORVANE_EFFECT(RevealVLeft);          // 154
ORVANE_EFFECT(RevealVRight);         // 155
ORVANE_EFFECT(RevealVTop);           // 156
ORVANE_EFFECT(RevealVBottom);        // 157
ORVANE_EFFECT(BowTieHorizontal);     // 158
ORVANE_EFFECT(BowTieVertical);       // 159
ORVANE_EFFECT(DiagonalCrossIn);      // 160
ORVANE_EFFECT(DiagonalCrossOut);     // 161
ORVANE_EFFECT(ZigzagHorizontal);     // 162
ORVANE_EFFECT(ZigzagVertical);       // 163
ORVANE_EFFECT(DiamondShred);         // 164
ORVANE_EFFECT(RevealDiamondOut);     // 165
ORVANE_EFFECT(RevealDiamondIn);      // 166
ORVANE_EFFECT(DiagonalBoxOut);       // 167
ORVANE_EFFECT(Pixelate);             // 168
ORVANE_EFFECT(Dissolve);             // 169
ORVANE_EFFECT(RandomBarsHorizontal); // 170
ORVANE_EFFECT(RandomBarsVertical);   // 171
ORVANE_EFFECT(ChannelMix);           // 172

// The effects above that write every pixel, reading the old picture from old.
#define ORVANE_WHOLE_FRAME_EFFECT(name)                                                             \
  void name(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image, int w, int h, int x, \
            int y, int progress, [[maybe_unused]] RevealHistory* history)

ORVANE_WHOLE_FRAME_EFFECT(RandomSquaresAppearFrom);// 128
ORVANE_WHOLE_FRAME_EFFECT(BlindVerticallyFrom);   // 137
ORVANE_WHOLE_FRAME_EFFECT(BlindHorizontallyFrom); // 138
ORVANE_WHOLE_FRAME_EFFECT(UnevenBlindLeftFrom);   // 139
ORVANE_WHOLE_FRAME_EFFECT(UnevenBlindRightFrom);  // 140
ORVANE_WHOLE_FRAME_EFFECT(UnevenBlindTopFrom);    // 141
ORVANE_WHOLE_FRAME_EFFECT(UnevenBlindBottomFrom); // 142
ORVANE_WHOLE_FRAME_EFFECT(RectangularShredFrom);  // 143
ORVANE_WHOLE_FRAME_EFFECT(SweepClockwiseFrom);    // 144
ORVANE_WHOLE_FRAME_EFFECT(SweepAnticlockwiseFrom);// 145
ORVANE_WHOLE_FRAME_EFFECT(SlatsLeftToRightFrom);  // 146
ORVANE_WHOLE_FRAME_EFFECT(SlatsRightToLeftFrom);  // 147
ORVANE_WHOLE_FRAME_EFFECT(SlatsTopToBottomFrom);  // 148
ORVANE_WHOLE_FRAME_EFFECT(SlatsBottomToTopFrom);  // 149
ORVANE_WHOLE_FRAME_EFFECT(RotationalRectangleFrom);// 150
ORVANE_WHOLE_FRAME_EFFECT(RotationalStarFrom);    // 151
ORVANE_WHOLE_FRAME_EFFECT(SpiralRectangleFrom);   // 152
ORVANE_WHOLE_FRAME_EFFECT(CircularShredFrom);     // 153
ORVANE_WHOLE_FRAME_EFFECT(RevealVLeftFrom);       // 154
ORVANE_WHOLE_FRAME_EFFECT(RevealVRightFrom);      // 155
ORVANE_WHOLE_FRAME_EFFECT(RevealVTopFrom);        // 156
ORVANE_WHOLE_FRAME_EFFECT(RevealVBottomFrom);     // 157
ORVANE_WHOLE_FRAME_EFFECT(BowTieHorizontalFrom);  // 158
ORVANE_WHOLE_FRAME_EFFECT(BowTieVerticalFrom);    // 159
ORVANE_WHOLE_FRAME_EFFECT(DiagonalCrossInFrom);   // 160
ORVANE_WHOLE_FRAME_EFFECT(DiagonalCrossOutFrom);  // 161
ORVANE_WHOLE_FRAME_EFFECT(ZigzagHorizontalFrom);  // 162
ORVANE_WHOLE_FRAME_EFFECT(ZigzagVerticalFrom);    // 163
ORVANE_WHOLE_FRAME_EFFECT(DiamondShredFrom);      // 164
ORVANE_WHOLE_FRAME_EFFECT(RevealDiamondOutFrom);  // 165
ORVANE_WHOLE_FRAME_EFFECT(RevealDiamondInFrom);   // 166
ORVANE_WHOLE_FRAME_EFFECT(DiagonalBoxOutFrom);    // 167
ORVANE_WHOLE_FRAME_EFFECT(PushRightFrom);             // 129
ORVANE_WHOLE_FRAME_EFFECT(PushLeftFrom);              // 130
ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeRightFrom);      // 131
ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeLeftFrom);       // 132
ORVANE_WHOLE_FRAME_EFFECT(PushDownFrom);              // 133
ORVANE_WHOLE_FRAME_EFFECT(PushUpFrom);                // 134
ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeDownFrom);       // 135
ORVANE_WHOLE_FRAME_EFFECT(PushSqueezeUpFrom);         // 136
ORVANE_WHOLE_FRAME_EFFECT(PixelateFrom);              // 168
ORVANE_WHOLE_FRAME_EFFECT(DissolveFrom);              // 169
ORVANE_WHOLE_FRAME_EFFECT(RandomBarsHorizontalFrom);  // 170
ORVANE_WHOLE_FRAME_EFFECT(RandomBarsVerticalFrom);    // 171
ORVANE_WHOLE_FRAME_EFFECT(ChannelMixFrom);            // 172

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
