#pragma once
#include <cstdint>
#include <vector>

#include "gfx/bitmap.h"

namespace gfx {

// A few rectangles that hold the pixels a frame changed, so that showing them again costs
// little more than the changed pixels themselves. Pieces mark the cells of a grid they meet,
// which costs a few operations each however many there are; the marked cells then make
// rectangles, runs along a row of cells joined with the same runs of the rows below. Past
// kMaxRects, runs of a row join across ever wider gaps, up to one rectangle a row from its
// first marked cell to its last.
class ChangedArea {
 public:
  static constexpr int kCell = 32;
  static constexpr std::size_t kMaxRects = 256;

  ChangedArea(int width, int height);
  // The pixels [left, right) of rows top .. bottom - 1 changed (outside the area: ignored).
  void Add(int top, int bottom, int left, int right);
  // The rectangles, apart from one another and inside the area; none when nothing changed.
  std::vector<Rect> Rects() const;

 private:
  struct Run {
    int first, last;  // cells, inclusive
    bool operator==(const Run&) const = default;
  };
  std::vector<Rect> Rects(int gap) const;
  std::vector<Run> Runs(int row, int gap) const;  // runs less than gap cells apart join
  Rect CellsRect(int first_col, int last_col, int first_row, int last_row) const;

  int width_, height_;
  int columns_, rows_;
  std::size_t words_;                // per row of cells
  std::vector<std::uint64_t> marks_;  // a bit per cell, rows of words_ words
};

}  // namespace gfx
