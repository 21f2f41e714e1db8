#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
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

// Walks two regions down together: visit(top, bottom, spans_a, spans_b) for every run of rows
// over which neither region changes and at least one covers something, top to bottom, with
// each region's spans on those rows (none where it covers nothing).
template <typename Visit>
void ForEachBandPair(const Region& a, const Region& b, Visit&& visit) {
  const auto& ba = a.Bands();
  const auto& bb = b.Bands();
  const std::span<const Region::Span> sa(a.Spans()), sb(b.Spans());
  std::size_t ia = 0, ib = 0;
  int y = INT_MIN;
  while (ia < ba.size() || ib < bb.size()) {
    const int top_a = ia < ba.size() ? std::max(y, ba[ia].top) : INT_MAX;
    const int top_b = ib < bb.size() ? std::max(y, bb[ib].top) : INT_MAX;
    const int ys = std::min(top_a, top_b);
    const bool act_a = top_a == ys;
    const bool act_b = top_b == ys;
    int ye = INT_MAX;
    if (act_a) ye = std::min(ye, ba[ia].bottom);
    else if (ia < ba.size()) ye = std::min(ye, ba[ia].top);
    if (act_b) ye = std::min(ye, bb[ib].bottom);
    else if (ib < bb.size()) ye = std::min(ye, bb[ib].top);
    visit(ys, ye, act_a ? sa.subspan(ba[ia].first, ba[ia].last - ba[ia].first) : std::span<const Region::Span>(),
          act_b ? sb.subspan(bb[ib].first, bb[ib].last - bb[ib].first) : std::span<const Region::Span>());
    y = ye;
    if (act_a && ye == ba[ia].bottom) ++ia;
    if (act_b && ye == bb[ib].bottom) ++ib;
  }
}

// Walks two sorted, separated span lists left to right: visit(left, right, in_a, in_b) for
// every piece between two consecutive edges of either list, with whether each list covers it.
template <typename Visit>
void ForEachSpanPiece(std::span<const Region::Span> a, std::span<const Region::Span> b, Visit&& visit) {
  std::size_t ia = 0, ib = 0;
  bool in_a = false, in_b = false;
  int start = INT_MIN;
  for (;;) {
    const int next_a = ia < a.size() ? (in_a ? a[ia].right : a[ia].left) : INT_MAX;
    const int next_b = ib < b.size() ? (in_b ? b[ib].right : b[ib].left) : INT_MAX;
    const int x = std::min(next_a, next_b);
    if (x == INT_MAX) break;
    if (start < x && (in_a || in_b)) visit(start, x, in_a, in_b);
    if (next_a == x) {
      in_a = !in_a;
      if (!in_a) ++ia;
    }
    if (next_b == x) {
      in_b = !in_b;
      if (!in_b) ++ib;
    }
    start = x;
  }
}

Region Union(const Region& a, const Region& b);
Region Intersection(const Region& a, const Region& b);
Region Xor(const Region& a, const Region& b);
Region Difference(const Region& a, const Region& b);

}  // namespace gfx
