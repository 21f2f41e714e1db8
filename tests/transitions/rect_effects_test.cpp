#include "transitions/rect_effects.h"

#include <gtest/gtest.h>

#include <vector>

namespace transitions {
namespace {

using gfx::Rect;

// 800 x 600 at progress 25, step 4: X = 200, Y = 150.
TEST(RectEffects, PiecesFollowTheTable) {
  const Extents e = ComputeExtents(800, 600, 25, 4);
  struct Case {
    int style;
    std::vector<RectPiece> pieces;  // earlier pieces, then the final pair
  };
  const Case cases[] = {
      {3, {{{600, 0, 1400, 600}, {0, 0, 800, 600}, {}}}},
      {9, {{{-600, 0, 1400, 600}, {300, 0, 500, 600}, {}}}},
      {13, {{{0, 0, 101, 600}, {0, 0, 401, 600}, {}}, {{699, 0, 800, 600}, {400, 0, 800, 600}, {}}}},
      // Fold width W div 10 = 80; the mirrored strip is widened by a pixel on each side.
      {14, {{{199, 0, 281, 600}, {280, 0, 360, 600}, {true, false}}, {{0, 0, 200, 600}, {0, 0, 200, 600}, {}}}},
      {15, {{{519, 0, 601, 600}, {440, 0, 520, 600}, {true, false}}, {{600, 0, 800, 600}, {600, 0, 800, 600}, {}}}},
      {32, {{{0, 389, 800, 451}, {0, 330, 800, 390}, {false, true}}, {{0, 450, 800, 600}, {0, 450, 800, 600}, {}}}},
      {17, {{{600, 0, 800, 600}, {600, 0, 800, 600}, {}}, {{0, 0, 600, 600}, {560, 0, 600, 600}, {}}}},
      {34, {{{0, 450, 800, 600}, {0, 450, 800, 600}, {}}, {{0, 0, 800, 450}, {0, 420, 800, 450}, {}}}},
      {51, {{{-600, -450, 1400, 1050}, {300, 225, 500, 375}, {}}}},
      {57,
       {{{-300, 0, 101, 301}, {0, 0, 401, 301}, {}},
        {{399, -225, 800, 76}, {399, 0, 800, 301}, {}},
        {{700, 299, 1100, 600}, {401, 299, 800, 600}, {}},
        {{0, 525, 401, 825}, {0, 301, 401, 600}, {}}}},
  };
  for (const Case& c : cases) {
    std::vector<RectPiece> got;
    // The earlier pieces arrive during the call; the final pair is its result.
    got.push_back(PlanRectEffect(c.style, e, [&](const RectPiece& p) { got.push_back(p); }));
    ASSERT_EQ(got.size(), c.pieces.size()) << "style " << c.style;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].d, c.pieces[i].d) << "style " << c.style << " piece " << i;
      EXPECT_EQ(got[i].s, c.pieces[i].s) << "style " << c.style << " piece " << i;
      EXPECT_EQ(got[i].mirror.horizontal, c.pieces[i].mirror.horizontal) << c.style;
      EXPECT_EQ(got[i].mirror.vertical, c.pieces[i].mirror.vertical) << c.style;
    }
  }
}

TEST(RectEffects, FoldOnNarrowPicturesIsOnlyTheWidening) {
  const Extents e = ComputeExtents(4, 3, 50, 4);  // W div 5 = 0, so f = W div 10 = 0
  std::vector<RectPiece> pieces;
  PlanRectEffect(14, e, [&](const RectPiece& p) { pieces.push_back(p); });
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces[0].s.Empty());
}

}  // namespace
}  // namespace transitions
