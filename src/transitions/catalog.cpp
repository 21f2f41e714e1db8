/*
 * Holds the fixed list of effects and answers questions about them by number. LookupEffect is the
 * one place where a number is checked and turned into a row; FamilyOf, IsCatalogueEffect and
 * DrawsWholeFrame go through it and turn its null into none or false. That lookup is plain
 * indexing, which is right only because the build checks that the rows are numbered 1, 2, 3 and on
 * without a gap. The table is constant and nothing here keeps other state, so the functions can be
 * called in any order.
 */
#include "transitions/catalog.h"

#include <iterator>

#include "transitions/catalog_effects.h"

namespace transitions {
namespace {

using enum EffectFamily;

// The one list of effects: numbers, names exactly as stored, and who draws them. For 117 and
// 119..127 the surface draws another effect than the name says (the family is the one it
// draws), and the starburst of 117's name is drawn under no number.
constexpr TEffect kEffects[] = {
    {1, "Expand from right", kRectangle},
    {2, "Expand from left", kRectangle},
    {3, "Slide in from right", kRectangle},
    {4, "Slide in from left", kRectangle},
    {5, "Reveal from left", kRectangle},
    {6, "Reveal from right", kRectangle},
    {7, "Expand in from right", kRectangle},
    {8, "Expand in from left", kRectangle},
    {9, "Expand in to middle", kRectangle},
    {10, "Expand out from middle", kRectangle},
    {11, "Reveal out from middle", kRectangle},
    {12, "Reveal in from sides", kRectangle},
    {13, "Expand in from sides", kRectangle},
    {14, "Unroll from left", kRectangle},
    {15, "Unroll from right", kRectangle},
    {16, "Build up from right", kRectangle},
    {17, "Build up from left", kRectangle},
    {18, "Expand from bottom", kRectangle},
    {19, "Expand from top", kRectangle},
    {20, "Slide in from bottom", kRectangle},
    {21, "Slide in from top", kRectangle},
    {22, "Reveal from top", kRectangle},
    {23, "Reveal from bottom", kRectangle},
    {24, "Expand in from bottom", kRectangle},
    {25, "Expand in from top", kRectangle},
    {26, "Expand in to middle (horiz)", kRectangle},
    {27, "Expand out from middle (horiz)", kRectangle},
    {28, "Reveal from middle (horiz)", kRectangle},
    {29, "Slide in from top / bottom", kRectangle},
    {30, "Expand in from top / bottom", kRectangle},
    {31, "Unroll from top", kRectangle},
    {32, "Unroll from bottom", kRectangle},
    {33, "Expand from bottom", kRectangle},
    {34, "Expand in from top", kRectangle},
    {35, "Expand from bottom right", kRectangle},
    {36, "Expand from top right", kRectangle},
    {37, "Expand from top left", kRectangle},
    {38, "Expand from bottom left", kRectangle},
    {39, "Slide in from bottom right", kRectangle},
    {40, "Slide in from top right", kRectangle},
    {41, "Slide in from top left", kRectangle},
    {42, "Slide in from bottom left", kRectangle},
    {43, "Reveal from top left", kRectangle},
    {44, "Reveal from bottom left", kRectangle},
    {45, "Reveal from bottom right", kRectangle},
    {46, "Reveal from top right", kRectangle},
    {47, "Appear and Contract to top left", kRectangle},
    {48, "Appear and Contract to bottom left", kRectangle},
    {49, "Appear and Contract to bottom right", kRectangle},
    {50, "Appear and Contract to top right", kRectangle},
    {51, "Appear and Contract to middle", kRectangle},
    {52, "Expand out from centre", kRectangle},
    {53, "Reveal out from centre", kRectangle},
    {54, "Reveal in to centre", kRectangle},
    {55, "Quarters Reveal in to middle", kRectangle},
    {56, "Quarters Expand to middle", kRectangle},
    {57, "Quarters Slide in to middle", kRectangle},
    {58, "Curved Reveal from left", kCurvedReveal},
    {59, "Curved Reveal from right", kCurvedReveal},
    {60, "Bars in from right", kBars},
    {61, "Bars in from left", kBars},
    {62, "Bars left then right", kBars},
    {63, "Bars right then left", kBars},
    {64, "Bars from both sides", kBars},
    {65, "Uneven shred from right", kShreds},
    {66, "Uneven shred from left", kShreds},
    {67, "Uneven shred out from middle (horiz)", kShreds},
    {68, "Uneven shred in to middle (horiz)", kShreds},
    {69, "Curved Reveal from top", kCurvedReveal},
    {70, "Curved Reveal from bottom", kCurvedReveal},
    {71, "Bars from bottom", kBars},
    {72, "Bars from top", kBars},
    {73, "Bars top then bottom", kBars},
    {74, "Bars bottom then top", kBars},
    {75, "Bars from top and bottom", kBars},
    {76, "Unven shred from bottom", kShreds},
    {77, "Uneven shred from top", kShreds},
    {78, "Uneven shred from horizon", kShreds},
    {79, "Uneven shred in to horizon", kShreds},
    {80, "Curved reveal from top left", kCurvedReveal},
    {81, "Curved reveal from top right", kCurvedReveal},
    {82, "Curved reveal from bottom left", kCurvedReveal},
    {83, "Curved reveal from bottom right", kCurvedReveal},
    {84, "Elliptic reveal out from centre", kCurvedReveal},
    {85, "Elliptic reveal in to centre", kCurvedReveal},
    {86, "Criss Cross reveal from bottom right", kBars},
    {87, "Criss Cross reveal from top right", kBars},
    {88, "Criss Cross reveal from bottom left", kBars},
    {89, "Criss Cross reveal from top left", kBars},
    {90, "Criss Cross reveal bounce from top left", kBars},
    {91, "Criss Cross reveal bounce from bottom left", kBars},
    {92, "Criss Cross reveal bounce from top right", kBars},
    {93, "Criss Cross reveal bounce from bottom right", kBars},
    {94, "Criss Cross reveal from right top and bottom", kBars},
    {95, "Criss Cross reveal from left top and bottom", kBars},
    {96, "Criss Cross reveal from left right and bottom", kBars},
    {97, "Criss Cross reveal from left right and top", kBars},
    {98, "Criss Cross reveal from top left right and bottom", kBars},
    {99, "Criss Cross reveal from bottom left top right", kBars},
    {100, "Uneven shred from bottom and right", kShreds},
    {101, "Uneven shred from top and right", kShreds},
    {102, "Uneven shred from bottom and left", kShreds},
    {103, "Uneven shred from top and left", kShreds},
    {104, "Uneven shred from horiz and right", kShreds},
    {105, "Uneven shred from horiz and left", kShreds},
    {106, "Uneven shred from bottom and vert middle", kShreds},
    {107, "Uneven shred from top and vert middle", kShreds},
    {108, "Uneven shred from centre", kShreds},
    {109, "Uneven shred to centre", kShreds},
    {110, "Reveal diagonal from top left", kDiagonalReveal},
    {111, "Reveal diagonal from top right", kDiagonalReveal},
    {112, "Reveal diagonal from bottom left", kDiagonalReveal},
    {113, "Reveal diagonal from bottom right", kDiagonalReveal},
    {114, "Diagonal sweep from top left bottom right anticlockwise", kDiagonalReveal},
    {115, "Diagonal sweep from top left bottom right clockwise", kDiagonalReveal},
    {116, "Starburst clockwise from center", kDiagonalReveal},
    {117, "Starburst anticlockwise from center", kDiagonalReveal},
    {118, "Fade", kFade},
    {119, "Triangular shred", kPivot},
    {120, "Pivot from top left", kPivot},
    {121, "Pivot from bottom left", kPivot},
    {122, "Pivot from top right", kPivot},
    {123, "Pivot from bottom right", kSpeckle},
    {124, "Speckle appear from right", kSpeckle},
    {125, "Speckle appear from left", kSpeckle},
    {126, "Speckle appear from bottom", kSpeckle},
    {127, "Speckle appear from top", kScatteredSquares},
    {128, "Random squares appear", kRandomSquares, RandomSquaresAppear, RandomSquaresAppearFrom},
    {129, "Push right", kPush, PushRight, PushRightFrom},
    {130, "Push left", kPush, PushLeft, PushLeftFrom},
    {131, "Push and squeeze right", kPush, PushSqueezeRight, PushSqueezeRightFrom},
    {132, "Push and squeeze left", kPush, PushSqueezeLeft, PushSqueezeLeftFrom},
    {133, "Push down", kPush, PushDown, PushDownFrom},
    {134, "Push up", kPush, PushUp, PushUpFrom},
    {135, "Push and sqeeze down", kPush, PushSqueezeDown, PushSqueezeDownFrom},
    {136, "Push and sqeeze up", kPush, PushSqueezeUp, PushSqueezeUpFrom},
    {137, "Blind vertically", kBlind, BlindVertically, BlindVerticallyFrom},
    {138, "Blind horizontally", kBlind, BlindHorizontally, BlindHorizontallyFrom},
    {139, "Uneven blind from left", kBlind, UnevenBlindLeft, UnevenBlindLeftFrom},
    {140, "Uneven blind from right", kBlind, UnevenBlindRight, UnevenBlindRightFrom},
    {141, "Uneven blind from top", kBlind, UnevenBlindTop, UnevenBlindTopFrom},
    {142, "Uneven blind from bottom", kBlind, UnevenBlindBottom, UnevenBlindBottomFrom},
    {143, "Rectangular shred", kBlind, RectangularShred, RectangularShredFrom},
    {144, "Sweep clockwise", kSweep, SweepClockwise, SweepClockwiseFrom},
    {145, "Sweep anticlockwise", kSweep, SweepAnticlockwise, SweepAnticlockwiseFrom},
    {146, "Rectangles apear from left and disapear to right", kSlats, SlatsLeftToRight, SlatsLeftToRightFrom},
    {147, "Rectangles apear from right and disapear to left", kSlats, SlatsRightToLeft, SlatsRightToLeftFrom},
    {148, "Rectangles apear from up and disapear to bottom", kSlats, SlatsTopToBottom, SlatsTopToBottomFrom},
    {149, "Rectangles apear from bottom and disapear to up", kSlats, SlatsBottomToTop, SlatsBottomToTopFrom},
    {150, "Rotational rectangle in center", kRotatingShape, RotationalRectangle, RotationalRectangleFrom},
    {151, "Rotational star in center", kRotatingShape, RotationalStar, RotationalStarFrom},
    {152, "Spiral rectangle", kRotatingShape, SpiralRectangle, SpiralRectangleFrom},
    {153, "Circular shred", kShapeReveal, CircularShred, CircularShredFrom},
    {154, "Reveal V from left", kShapeReveal, RevealVLeft, RevealVLeftFrom},
    {155, "Reveal V from right", kShapeReveal, RevealVRight, RevealVRightFrom},
    {156, "Reveal V from top", kShapeReveal, RevealVTop, RevealVTopFrom},
    {157, "Reveal V from bottom", kShapeReveal, RevealVBottom, RevealVBottomFrom},
    {158, "Bow Tie Horizontal", kShapeReveal, BowTieHorizontal, BowTieHorizontalFrom},
    {159, "Bow Tie Vertical", kShapeReveal, BowTieVertical, BowTieVerticalFrom},
    {160, "Diagonal Cross In", kShapeReveal, DiagonalCrossIn, DiagonalCrossInFrom},
    {161, "Diagonal Cross Out", kShapeReveal, DiagonalCrossOut, DiagonalCrossOutFrom},
    {162, "Zigzag Horizontal", kShapeReveal, ZigzagHorizontal, ZigzagHorizontalFrom},
    {163, "Zigzag Vertical", kShapeReveal, ZigzagVertical, ZigzagVerticalFrom},
    {164, "Diamond shred", kShapeReveal, DiamondShred, DiamondShredFrom},
    {165, "Reveal diamond out from centre", kShapeReveal, RevealDiamondOut, RevealDiamondOutFrom},
    {166, "Reveal diamond in to centre", kShapeReveal, RevealDiamondIn, RevealDiamondInFrom},
    {167, "Diagonal Box Out", kShapeReveal, DiagonalBoxOut, DiagonalBoxOutFrom},
    {168, "Pixelate", kPixelate, Pixelate, PixelateFrom},
    {169, "Dissolve", kRandomPixels, Dissolve, DissolveFrom},
    {170, "Random Bars Horizontal", kRandomPixels, RandomBarsHorizontal, RandomBarsHorizontalFrom},
    {171, "Random Bars Vertical", kRandomPixels, RandomBarsVertical, RandomBarsVerticalFrom},
    {172, "Channel Mix", kChannelMix, ChannelMix, ChannelMixFrom},
};

// Compares each row's number with its place in the table, at compile time. If row 118 were taken
// out, the row numbered 119 would move to index 117, where 118 is expected, and the result would
// be false. Gaps, duplicates and swapped rows are caught the same way. Names, families and drawing
// functions are not looked at, so a mistake in those still builds.
constexpr bool NumberedInOrder() {
  // The index counts from 0 and the numbers from 1, hence the + 1 in the comparison. The index is
  // cast to int to match the type of Number.
  for (std::size_t i = 0; i < std::size(kEffects); ++i)
    if (kEffects[i].Number != static_cast<int>(i) + 1) return false;
  return true;
}
// Without this stop, a misplaced row would make LookupEffect return a neighbouring effect with no
// error at run time. A new effect goes at the end with the next number; put in the middle, it
// would force the rows after it to be renumbered, and their old numbers would then mean other
// effects.
static_assert(NumberedInOrder(), "effect n is row n");

}  // namespace

// A view of the table itself, not a copy; it stays valid for the whole run. Positions in it count
// from 0, so effect n is at n - 1. Names do not identify a row: "Expand from bottom" is both 18
// and 33, and "Expand in from top" both 25 and 34. Code that has to remember an effect should keep
// its number.
std::span<const TEffect> EffectTable() { return kEffects; }

// Since the numbers start at 1 and have no gaps, the count is also the highest valid number, now
// 172. LookupEffect takes its upper limit from here, so an added row becomes reachable without
// another edit.
int EffectCount() { return static_cast<int>(std::size(kEffects)); }

// The pointer leads into the constant table: the caller does not own it, it stays valid for the
// whole run, and the same number gives the same pointer each time.
const TEffect* LookupEffect(int n) {
  // Has to come before the indexing: 0 would read index -1, and 173 would read one past the last
  // row. Both get null, as does a negative number.
  if (n < 1 || n > EffectCount()) return nullptr;
  // Effect 118, "Fade", is at index 117.
  return &kEffects[n - 1];
}

// Gives the family that is really drawn, which the name may contradict: 123 is called "Pivot from
// bottom right" but gives kSpeckle, and 127, "Speckle appear from top", gives kScatteredSquares.
// Choose the drawing code by this result and not by the name.
std::optional<EffectFamily> FamilyOf(int n) {
  const TEffect* effect = LookupEffect(n);
  // None keeps an unknown number apart from every real family, so the caller has to check before
  // using the value.
  if (!effect) return std::nullopt;
  return effect->Family;
}

// False has two meanings: the surface composes the effect itself, or there is no effect with this
// number. The negation therefore does not prove that the surface can draw n; a caller that needs
// to know asks LookupEffect or FamilyOf as well.
bool IsCatalogueEffect(int n) {
  const TEffect* effect = LookupEffect(n);
  // The null test comes first because the family can be read only from a row that exists. The
  // family alone decides; neither the number nor the drawing functions in the row are consulted.
  return effect && !ComposedBySurface(effect->Family);
}

// Tells whether a frame of effect n can be drawn from the old picture rather than over the
// previous frame. For effects the surface composes this speaks of the effect, not of each frame:
// DrawWholeBuiltinFrame still returns none, having drawn nothing, when a rectangle piece takes its
// source from outside the picture. Its callers need another way to draw such a frame even after a
// true here.
bool DrawsWholeFrame(int n) {
  const TEffect* effect = LookupEffect(n);
  // The family is asked first, so a row the surface composes counts without a WholeFrame of its
  // own. For the other families the answer rests on WholeFrame being set in the row, and an
  // unknown number gives false.
  return effect && (ComposedBySurface(effect->Family) || effect->WholeFrame);
}

}  // namespace transitions
