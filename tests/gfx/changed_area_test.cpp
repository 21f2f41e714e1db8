/*
 * Checks how ChangedArea gathers pieces of changed pixels into rectangles of whole cells. A table
 * fixes the exact rectangles, a checkerboard goes past kMaxRects, and random pieces are held
 * against a map of marked cells that the tests keep themselves. Gather makes a new area for each
 * call, so nothing carries over between cases.
 */
#include "gfx/changed_area.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using gfx::ChangedArea;
using gfx::Rect;

constexpr int kCell = ChangedArea::kCell;

// Bottom and right are exclusive: {5, 6, 7, 8} is the single pixel in row 5, column 7. The order
// differs from Rect's, which is left, top, right, bottom.
struct Piece {
  int top, bottom, left, right;
};

std::vector<Rect> Gather(int w, int h, const std::vector<Piece>& pieces) {
  ChangedArea area(w, h);
  for (const Piece& p : pieces) area.Add(p.top, p.bottom, p.left, p.right);
  return area.Rects();
}

TEST(ChangedArea, GathersPiecesIntoFewRectangles) {
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<Rect> rects;
    // Wide enough for the piece over cell columns 60 to 69; only the clipping case sets its own
    // size.
    int w = 80 * kCell, h = 4 * kCell;
  };
  const int c = kCell;
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{5, 6, 7, 8}}, {{0, 0, c, c}}},
      {"pieces in neighbouring cells join", {{0, 1, 0, 1}, {0, 1, c, c + 1}}, {{0, 0, 2 * c, c}}},
      {"pieces cells apart stay apart", {{0, 1, 0, 1}, {0, 1, 2 * c, 2 * c + 1}}, {{0, 0, c, c}, {2 * c, 0, 3 * c, c}}},
      {"the same runs below grow their rectangles",
       {{0, 1, 0, 1}, {0, 1, 3 * c, 3 * c + 1}, {c, c + 1, 0, 1}, {c, c + 1, 3 * c, 3 * c + 1}},
       {{0, 0, c, 2 * c}, {3 * c, 0, 4 * c, 2 * c}}},
      {"a run that differs below starts anew",
       {{0, 1, 0, 1}, {c, c + 1, 0, c + 1}},
       {{0, 0, c, c}, {0, c, 2 * c, 2 * c}}},
      {"the edges clip to the area", {{-5, 300, -5, 300}}, {{0, 0, 100, 70}}, 100, 70},
      {"a piece across a word of cells",
       {{0, 1, 60 * c, 70 * c}},
       {{60 * c, 0, 70 * c, c}}},
  };
  // Whole vectors are compared, so the order of the rectangles counts too.
  for (const Case& k : cases) EXPECT_EQ(Gather(k.w, k.h, k.pieces), k.rects) << k.what;
}

TEST(ChangedArea, TooManyRectanglesBecomeARowEach) {
  // Cells marked in a checkerboard: every run differs from the one above.
  const int columns = 40, rows = 20;
  std::vector<Piece> pieces;
  for (int row = 0; row < rows; ++row)
    for (int col = row % 2; col < columns; col += 2)
      pieces.push_back({row * kCell, row * kCell + 1, col * kCell, col * kCell + 1});
  // 20 rows of 20 marked cells make 400 pieces. Without passing the limit, the row merging below
  // would not be reached.
  ASSERT_GT(pieces.size(), ChangedArea::kMaxRects);
  const std::vector<Rect> rects = Gather(columns * kCell, rows * kCell, pieces);
  ASSERT_EQ(rects.size(), static_cast<std::size_t>(rows));
  // Row 0 marks columns 0 to 38 and row 1 columns 1 to 39, so each row's rectangle runs from its
  // first to its last marked cell, gaps included.
  EXPECT_EQ(rects[0], (Rect{0, 0, (columns - 1) * kCell, kCell}));
  EXPECT_EQ(rects[1], (Rect{kCell, kCell, columns * kCell, 2 * kCell}));
}

// Random pieces: every changed pixel lies in exactly one rectangle, and no rectangle holds a
// cell that nothing changed in.
TEST(ChangedArea, CoversEveryPieceAndOnlyMarkedCells) {
  // The fixed seed gives the same pieces on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  const int w = 3000, h = 700;  // more cells across than one word holds
  for (int round = 0; round < 100; ++round) {
    std::vector<Piece> pieces;
    // Rounded up, so that a partly filled last column or row of cells has its entry.
    std::vector<bool> marked(static_cast<std::size_t>((w + kCell - 1) / kCell) * ((h + kCell - 1) / kCell));
    const int columns = (w + kCell - 1) / kCell;
    for (int n = static_cast<int>(random() % 40); n > 0; --n) {
      const int top = static_cast<int>(random() % h), left = static_cast<int>(random() % w);
      // A piece starts inside the area but may run past its right or bottom edge. Add gets it
      // unclipped, while the marking loop below clips for itself.
      const Piece p{top, top + 1 + static_cast<int>(random() % 90), left, left + 1 + static_cast<int>(random() % 400)};
      pieces.push_back(p);
      for (int y = p.top; y < std::min(p.bottom, h); ++y)
        for (int x = p.left; x < std::min(p.right, w); ++x) marked[(y / kCell) * columns + x / kCell] = true;
    }
    const std::vector<Rect> rects = Gather(w, h, pieces);
    // One rectangle per row would span unmarked cells, so the check below suits only rounds that
    // stay under the limit.
    ASSERT_LE(rects.size(), ChangedArea::kMaxRects);
    std::vector<int> times(static_cast<std::size_t>(w) * h);
    for (const Rect& r : rects)
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          ++times[static_cast<std::size_t>(y) * w + x];
          ASSERT_TRUE(marked[(y / kCell) * columns + x / kCell]) << "round " << round << " at " << x << ", " << y;
        }
    // A count of 2 would mean overlapping rectangles, and 0 in a marked cell a missed piece.
    // Unchanged pixels of a marked cell must be covered as well.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(times[static_cast<std::size_t>(y) * w + x], marked[(y / kCell) * columns + x / kCell] ? 1 : 0)
            << "round " << round << " at " << x << ", " << y;
  }
}

}  // namespace
