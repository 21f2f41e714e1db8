/*
 * Ties the effect numbers 128 to 172 to their procedures in two tables, one for the plain forms
 * and one for the forms that take the old picture as an argument. Both tables cover the same
 * numbers, so an effect found in one is also in the other. The compiler checks only the
 * signatures, which are alike within a table, so a number paired with the wrong procedure would
 * still build.
 */
#include "transitions/catalog_procs.h"

#include "transitions/catalog_effects.h"

namespace transitions {

const std::vector<std::pair<int, EffectProc>>& CatalogProcedures() {
  // Built on the first call, and only once even if threads race to it, so it can also be used
  // while other static objects are being initialised. The numbers rise without gaps, so number n
  // stands at index n - 128: 150 is at index 22.
  static const std::vector<std::pair<int, EffectProc>> procs = {
      {128, RandomSquaresAppear}, {129, PushRight},           {130, PushLeft},
      {131, PushSqueezeRight},    {132, PushSqueezeLeft},     {133, PushDown},
      {134, PushUp},              {135, PushSqueezeDown},     {136, PushSqueezeUp},
      {137, BlindVertically},     {138, BlindHorizontally},   {139, UnevenBlindLeft},
      {140, UnevenBlindRight},    {141, UnevenBlindTop},      {142, UnevenBlindBottom},
      {143, RectangularShred},    {144, SweepClockwise},      {145, SweepAnticlockwise},
      {146, SlatsLeftToRight},    {147, SlatsRightToLeft},    {148, SlatsTopToBottom},
      {149, SlatsBottomToTop},    {150, RotationalRectangle}, {151, RotationalStar},
      {152, SpiralRectangle},     {153, CircularShred},       {154, RevealVLeft},
      {155, RevealVRight},        {156, RevealVTop},          {157, RevealVBottom},
      {158, BowTieHorizontal},    {159, BowTieVertical},      {160, DiagonalCrossIn},
      {161, DiagonalCrossOut},    {162, ZigzagHorizontal},    {163, ZigzagVertical},
      {164, DiamondShred},        {165, RevealDiamondOut},    {166, RevealDiamondIn},
      {167, DiagonalBoxOut},      {168, Pixelate},            {169, Dissolve},
      {170, RandomBarsHorizontal}, {171, RandomBarsVertical}, {172, ChannelMix},
  };
  // The reference stays valid after the call, because the static table lives until the program
  // shuts down.
  return procs;
}

const std::vector<std::pair<int, WholeFrameProc>>& WholeFrameProcedures() {
  // Unlike the plain table, this one is not in number order: 137 to 167 follow 128 directly, and
  // 129 to 136 come after them. PushRightFrom, number 129, is therefore at index 32 and not 1, so
  // an entry must be found by its number and not by its position.
  static const std::vector<std::pair<int, WholeFrameProc>> procs = {
      {128, RandomSquaresAppearFrom}, {137, BlindVerticallyFrom}, {138, BlindHorizontallyFrom}, {139, UnevenBlindLeftFrom}, {140, UnevenBlindRightFrom}, {141, UnevenBlindTopFrom}, {142, UnevenBlindBottomFrom}, {143, RectangularShredFrom}, {144, SweepClockwiseFrom}, {145, SweepAnticlockwiseFrom}, {146, SlatsLeftToRightFrom}, {147, SlatsRightToLeftFrom}, {148, SlatsTopToBottomFrom}, {149, SlatsBottomToTopFrom}, {150, RotationalRectangleFrom}, {151, RotationalStarFrom}, {152, SpiralRectangleFrom}, {153, CircularShredFrom}, {154, RevealVLeftFrom}, {155, RevealVRightFrom}, {156, RevealVTopFrom}, {157, RevealVBottomFrom}, {158, BowTieHorizontalFrom}, {159, BowTieVerticalFrom}, {160, DiagonalCrossInFrom}, {161, DiagonalCrossOutFrom}, {162, ZigzagHorizontalFrom}, {163, ZigzagVerticalFrom}, {164, DiamondShredFrom}, {165, RevealDiamondOutFrom}, {166, RevealDiamondInFrom}, {167, DiagonalBoxOutFrom},
      {129, PushRightFrom},       {130, PushLeftFrom},        {131, PushSqueezeRightFrom},
      {132, PushSqueezeLeftFrom}, {133, PushDownFrom},        {134, PushUpFrom},
      {135, PushSqueezeDownFrom}, {136, PushSqueezeUpFrom},   {168, PixelateFrom},
      {169, DissolveFrom},
      {170, RandomBarsHorizontalFrom},
      {171, RandomBarsVerticalFrom},
      {172, ChannelMixFrom},
  };
  return procs;
}

}  // namespace transitions
