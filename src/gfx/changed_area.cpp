/*
 * Tracks which parts of a picture changed and reports them as a short list of rectangles. The
 * picture is divided into square cells of kCell pixels with one bit each, packed into 64-bit words
 * that start afresh on each row. Add sets bits, Runs finds stretches of marked cells in a row, and
 * Rects stacks equal runs of neighbouring rows. Joining runs across gaps lowers the number of
 * rectangles at the price of covering some unchanged cells.
 */
#include "gfx/changed_area.h"

#include <algorithm>
#include <bit>

namespace gfx {

// Cell counts round up so that a partial cell at the right or bottom edge is tracked too. A row of
// 100 cells takes (100 + 63) / 64 = 2 words.
ChangedArea::ChangedArea(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      columns_((width_ + kCell - 1) / kCell),
      rows_((height_ + kCell - 1) / kCell),
      words_((static_cast<std::size_t>(columns_) + 63) / 64),
      marks_(words_ * static_cast<std::size_t>(rows_)) {}

void ChangedArea::Add(int top, int bottom, int left, int right) {
  top = std::max(top, 0);
  bottom = std::min(bottom, height_);
  left = std::max(left, 0);
  right = std::min(right, width_);
  // Areas that are empty, or lie outside the picture after clipping, mark nothing.
  if (top >= bottom || left >= right) return;
  // `right` is exclusive, so the last cell comes from right - 1.
  const int c0 = left / kCell, c1 = (right - 1) / kCell;
  for (int row = top / kCell; row <= (bottom - 1) / kCell; ++row) {
    std::uint64_t* words = marks_.data() + static_cast<std::size_t>(row) * words_;
    for (int c = c0; c <= c1;) {
      // The cells c .. end within this word.
      const int bit = c % 64, end = std::min(c1, c - bit + 63);
      const int count = end - c + 1;
      // A shift by 64 is undefined, so a full word has its own case. Cells 60 to 70 take two
      // passes: 4 bits from bit 60 of the first word, then 7 bits from bit 0 of the next.
      words[c / 64] |= (count == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << count) - 1)) << bit;
      c = end + 1;
    }
  }
}

std::vector<ChangedArea::Run> ChangedArea::Runs(int row, int gap) const {
  std::vector<Run> runs;
  const std::uint64_t* words = marks_.data() + static_cast<std::size_t>(row) * words_;
  int c = 0;
  while (c < columns_) {
    // The first cell from `from` on that is marked (or unmarked), or columns_ if none.
    auto next = [&](int from, bool marked) {
      for (int i = from; i < columns_;) {
        const int shift = i % 64;
        const std::uint64_t word = (marked ? words[i / 64] : ~words[i / 64]) >> shift;
        // Inverted words also show set bits past the last column, so the result is limited to
        // columns_.
        if (word != 0) return std::min(columns_, i + std::countr_zero(word));
        i += 64 - shift;
      }
      return columns_;
    };
    const int first = next(c, true);
    if (first >= columns_) break;
    const int end = next(first, false);
    // Runs 2..4 and 7..9 have 7 - 4 - 1 = 2 unmarked cells between them, so they stay apart at gap
    // 2 and join at gap 4. Gap 1 joins nothing.
    if (!runs.empty() && first - runs.back().last - 1 < gap) {
      runs.back().last = end - 1;
    } else {
      runs.push_back({first, end - 1});
    }
    c = end;
  }
  return runs;
}

Rect ChangedArea::CellsRect(int first_col, int last_col, int first_row, int last_row) const {
  // Inclusive cell numbers become exclusive pixel edges, cut where the last cell overhangs the
  // picture.
  return {first_col * kCell, first_row * kCell, std::min(width_, (last_col + 1) * kCell),
          std::min(height_, (last_row + 1) * kCell)};
}

std::vector<Rect> ChangedArea::Rects() const {
  // Runs of a row closer than gap cells join; the gap doubles until there are few enough.
  for (int gap = 1;; gap *= 2) {
    std::vector<Rect> rects = Rects(gap);
    // Once the gap exceeds the column count each row has at most one run, so a wider gap would
    // change nothing. The list can then still be longer than kMaxRects.
    if (rects.size() <= kMaxRects || gap > columns_) return rects;
  }
}

std::vector<Rect> ChangedArea::Rects(int gap) const {
  struct Open {
    Run run;
    int first_row;
  };
  std::vector<Rect> out;
  std::vector<Open> open, next_open;
  // The extra pass at rows_ has no runs and so closes whatever is still open.
  for (int row = 0; row <= rows_; ++row) {
    const std::vector<Run> runs = row < rows_ ? Runs(row, gap) : std::vector<Run>();
    // Runs the same as one above extend its rectangle; the others close.
    next_open.clear();
    std::size_t i = 0;
    for (const Run& run : runs) {
      // Both lists run from left to right, so an open run that ends before this one can have no
      // match further on.
      while (i < open.size() && open[i].run.last < run.first) {
        out.push_back(CellsRect(open[i].run.first, open[i].run.last, open[i].first_row, row - 1));
        ++i;
      }
      // Only an identical run continues a rectangle, keeping its first row. One that merely
      // overlaps stays at i and is closed later in this pass.
      if (i < open.size() && open[i].run == run) {
        next_open.push_back(open[i++]);
      } else {
        next_open.push_back({run, row});
      }
    }
    for (; i < open.size(); ++i)
      out.push_back(CellsRect(open[i].run.first, open[i].run.last, open[i].first_row, row - 1));
    open.swap(next_open);
  }
  return out;
}

}  // namespace gfx
