#pragma once
#include <cstdint>
#include <vector>

#include "gfx/bitmap.h"

namespace gfx {

// A set of pixels of the plane.
//
// Canonical form (every public operation keeps it, so two regions are equal exactly when they
// cover the same pixels):
//   - the region is a list of horizontal bands, sorted by top, with top < bottom, and no two
//     bands overlap (band[i].bottom <= band[i+1].top);
//   - each band holds at least one span; its spans are sorted by left, each has left < right,
//     and two spans of a band neither overlap nor touch (span.right < next.left);
//   - two bands that touch (band[i].bottom == band[i+1].top) never hold identical spans: such
//     bands are one band.
class Region {
 public:
  struct Span {
    int left, right;
    bool operator==(const Span&) const = default;
  };
  struct Band {
    int top, bottom;
    std::uint32_t first, last;  // spans [first, last) of Spans()
  };

  Region() = default;
  static Region FromRect(const Rect& r);

  bool Empty() const { return bands_.empty(); }
  Rect Bounds() const;
  bool Contains(int x, int y) const;
  const std::vector<Band>& Bands() const { return bands_; }
  const std::vector<Span>& Spans() const { return spans_; }
  bool operator==(const Region& other) const;

  friend Region Union(const Region& a, const Region& b);
  friend Region Intersection(const Region& a, const Region& b);
  friend Region Xor(const Region& a, const Region& b);
  friend Region Difference(const Region& a, const Region& b);

  class RowWriter;

 private:
  friend class RowWriter;
  std::vector<Band> bands_;
  std::vector<Span> spans_;
};

// Builds a canonical region from rows given top to bottom; each row's spans must be sorted,
// non-empty and separated. Rows that are skipped are empty.
class Region::RowWriter {
 public:
  void AddRows(int top, int bottom, const std::vector<Span>& spans);
  Region Finish();

 private:
  Region region_;
};

Region Union(const Region& a, const Region& b);
Region Intersection(const Region& a, const Region& b);
Region Xor(const Region& a, const Region& b);
Region Difference(const Region& a, const Region& b);

}  // namespace gfx
