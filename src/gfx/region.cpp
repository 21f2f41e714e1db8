/*
 * Builds regions and combines them by set operations, keeping the canonical form. An operation
 * walks both regions band by band, merges the two span lists of each run of rows, and passes the
 * result to a RowWriter, which joins equal neighbouring bands. Equality and point lookup rely on
 * that form, so new ways of building a region should go through the writer too.
 */
#include "gfx/region.h"

#include <algorithm>
#include <climits>

namespace gfx {
namespace {

enum class Op { kUnion, kIntersection, kXor, kDifference };

bool Keep(Op op, bool in_a, bool in_b) {
  switch (op) {
    case Op::kUnion: return in_a || in_b;
    case Op::kIntersection: return in_a && in_b;
    case Op::kXor: return in_a != in_b;
    case Op::kDifference: return in_a && !in_b;
  }
  return false;
}

// Merges two sorted, separated span lists under a set operation into one sorted, separated list.
void CombineSpans(Op op, const Region::Span* a, std::size_t na, const Region::Span* b,
                  std::size_t nb, std::vector<Region::Span>& out) {
  out.clear();
  std::size_t ia = 0, ib = 0;
  if (op == Op::kUnion) {
    // A merge by left edge: each span joins the last one out where they overlap or touch.
    while (ia < na || ib < nb) {
      const Region::Span s = ib == nb || (ia < na && a[ia].left <= b[ib].left) ? a[ia++] : b[ib++];
      // Touching counts as joined: {0, 5} and {5, 9} become {0, 9}, since separate spans must have
      // a gap between them.
      if (!out.empty() && s.left <= out.back().right) {
        out.back().right = std::max(out.back().right, s.right);
      } else {
        out.push_back(s);
      }
    }
    return;
  }
  if (op == Op::kIntersection) {
    // Each overlap of two spans; the one that ends first gives way. Overlaps inside one span
    // are parted by the gaps of the other list, so they never touch.
    while (ia < na && ib < nb) {
      const int left = std::max(a[ia].left, b[ib].left), right = std::min(a[ia].right, b[ib].right);
      if (left < right) out.push_back({left, right});
      // When both end together only b moves on; the leftover span of a overlaps nothing further
      // and is passed over in the next round.
      if (a[ia].right < b[ib].right) ++ia;
      else ++ib;
    }
    return;
  }
  // The others: piece by piece, joining kept pieces that meet.
  ForEachSpanPiece({a, na}, {b, nb}, [&](int left, int right, bool in_a, bool in_b) {
    if (!Keep(op, in_a, in_b)) return;
    // Xor of {0, 5} and {5, 9} yields two kept pieces that meet at 5, stored as {0, 9}. Difference
    // of {0, 10} and {4, 6} drops the middle piece and keeps {0, 4} and {6, 10}.
    if (!out.empty() && out.back().right == left) {
      out.back().right = right;
    } else {
      out.push_back({left, right});
    }
  });
}

Region Combine(Op op, const Region& a, const Region& b) {
  Region::RowWriter writer;
  std::vector<Region::Span> spans;
  ForEachBandPair(a, b, [&](int top, int bottom, std::span<const Region::Span> sa, std::span<const Region::Span> sb) {
    CombineSpans(op, sa.data(), sa.size(), sb.data(), sb.size(), spans);
    writer.AddRows(top, bottom, spans);
  });
  return writer.Finish();
}

}  // namespace

Region Region::FromRect(const Rect& r) {
  RowWriter writer;
  if (!r.Empty()) writer.AddRows(r.top, r.bottom, {{r.left, r.right}});
  return writer.Finish();
}

void Region::RowWriter::AddRows(int top, int bottom, const std::vector<Span>& spans) {
  // Rows without spans store no band; they remain as a gap between the bands around them.
  if (top >= bottom || spans.empty()) return;
  auto& bands = region_.bands_;
  auto& all = region_.spans_;
  if (!bands.empty()) {
    Band& last = bands.back();
    const std::size_t n = last.last - last.first;
    // Rows 0 to 5 and 5 to 9 with the same spans become one band 0 to 9. Counts are compared
    // first, so that std::equal stays within the last band's spans.
    if (last.bottom == top && n == spans.size() &&
        std::equal(spans.begin(), spans.end(), all.begin() + last.first)) {
      last.bottom = bottom;
      return;
    }
  }
  const auto first = static_cast<std::uint32_t>(all.size());
  all.insert(all.end(), spans.begin(), spans.end());
  bands.push_back({top, bottom, first, static_cast<std::uint32_t>(all.size())});
}

// Moves the region out of the writer, so this is the last call on it.
Region Region::RowWriter::Finish() { return std::move(region_); }

Rect Region::Bounds() const {
  if (bands_.empty()) return {};
  Rect r{INT_MAX, bands_.front().top, INT_MIN, bands_.back().bottom};
  for (const Band& b : bands_) {
    // Spans are sorted and no band is without one, so the first and last span give a band's
    // extent.
    r.left = std::min(r.left, spans_[b.first].left);
    r.right = std::max(r.right, spans_[b.last - 1].right);
  }
  return r;
}

bool Region::Contains(int x, int y) const {
  // Finds the first band that ends below y. With bands 0 to 10 and 20 to 30, y = 10 finds the
  // second, whose top then shows that y lies in the gap.
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                             [](int v, const Band& b) { return v < b.bottom; });
  if (it == bands_.end() || y < it->top) return false;
  for (std::uint32_t i = it->first; i < it->last; ++i) {
    if (x < spans_[i].left) return false;
    if (x < spans_[i].right) return true;
  }
  return false;
}

bool Region::operator==(const Region& other) const {
  if (bands_.size() != other.bands_.size() || spans_ != other.spans_) return false;
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    const Band& a = bands_[i];
    const Band& b = other.bands_[i];
    // Equal span lists can still be divided differently among the bands, so the index ranges must
    // match as well.
    if (a.top != b.top || a.bottom != b.bottom || a.first != b.first || a.last != b.last)
      return false;
  }
  return true;
}

Region Union(const Region& a, const Region& b) { return Combine(Op::kUnion, a, b); }
Region Intersection(const Region& a, const Region& b) { return Combine(Op::kIntersection, a, b); }
Region Xor(const Region& a, const Region& b) { return Combine(Op::kXor, a, b); }
Region Difference(const Region& a, const Region& b) { return Combine(Op::kDifference, a, b); }

}  // namespace gfx
