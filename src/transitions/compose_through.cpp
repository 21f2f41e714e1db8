#include "transitions/compose_through.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>
#include <vector>

#include "gfx/changed_area.h"
#include "transitions/select_row.h"

namespace transitions {
namespace {

using Span = gfx::Region::Span;

// Bands with more spans than this are drawn by a byte-wise select over a mask of the band
// rather than by one copy per span and row.
constexpr std::size_t kFewSpans = 6;

void CopyRows(gfx::Bitmap& screen, const gfx::Bitmap& from, int top, int bottom) {
  const std::size_t bytes = static_cast<std::size_t>(screen.Width()) * 3;
  for (int y = top; y < bottom; ++y) std::memcpy(screen.Row(y), from.Row(y), bytes);
}

// The spans that lie inside a picture w wide.
void Clip(std::span<const Span> spans, int w, std::vector<Span>& out) {
  out.clear();
  for (const Span& s : spans) {
    const int left = std::max(s.left, 0), right = std::min(s.right, w);
    if (left < right) out.push_back({left, right});
  }
}

// Rows top .. bottom - 1 of the frame: image inside the spans (or nothing with no image), old
// outside them.
void ComposeRows(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap* image, int top, int bottom,
                 const std::vector<Span>& spans, std::vector<std::uint8_t>& mask) {
  const int w = screen.Width();
  if (image && spans.size() > kFewSpans) {
    mask.assign(static_cast<std::size_t>(w) * 3, 1);  // 0 takes the new byte, 1 keeps the old one
    for (const auto& s : spans) std::fill(mask.begin() + s.left * 3, mask.begin() + s.right * 3, 0);
    for (int row = top; row < bottom; ++row)
      SelectRow(screen.Row(row), old.Row(row), image->Row(row), mask.data(), w * 3, 1);
    return;
  }
  for (int row = top; row < bottom; ++row) {
    std::uint8_t* out = screen.Row(row);
    const std::uint8_t* kept = old.Row(row);
    int x = 0;
    for (const auto& s : spans) {
      std::memcpy(out + x * 3, kept + x * 3, static_cast<std::size_t>(s.left - x) * 3);
      if (image)
        std::memcpy(out + s.left * 3, image->Row(row) + s.left * 3, static_cast<std::size_t>(s.right - s.left) * 3);
      x = s.right;
    }
    std::memcpy(out + x * 3, kept + x * 3, static_cast<std::size_t>(w - x) * 3);
  }
}

// ComposeThrough, or with no image RestoreOutside.
void Compose(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap* image, const gfx::Region& region) {
  const int w = screen.Width(), h = screen.Height();
  std::vector<Span> spans;
  std::vector<std::uint8_t> mask;
  int y = 0;
  for (const auto& band : region.Bands()) {
    const int top = std::max(band.top, y), bottom = std::min(band.bottom, h);
    if (top >= bottom) continue;
    CopyRows(screen, old, y, top);
    y = bottom;
    Clip(std::span(region.Spans()).subspan(band.first, band.last - band.first), w, spans);
    ComposeRows(screen, old, image, top, bottom, spans, mask);
  }
  CopyRows(screen, old, y, h);
}

// The pieces of a row where `now` and `before` differ, each with whether `now` covers it.
struct Change {
  int left, right;
  bool through;
};

void Changes(std::span<const Span> now, std::span<const Span> before, std::vector<Change>& out) {
  out.clear();
  gfx::ForEachSpanPiece(now, before, [&](int left, int right, bool in_now, bool in_before) {
    if (in_now != in_before) out.push_back({left, right, in_now});
  });
}

// The pieces of a band with many spans where now and before differ, found where that is cheap
// and they are few: both have as many spans and these pair up, each pair's pieces apart from
// the others' (else a piece of one pair might not be all that changed there). False where the
// band is better drawn whole.
bool FewPairedChanges(std::span<const Span> now, std::span<const Span> before, std::vector<Change>& out) {
  out.clear();
  if (now.size() != before.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const Span a = now[i], b = before[i];
    if (a == b) continue;
    const std::size_t from = out.size();
    if (a.right <= b.left || b.right <= a.left) {
      // Apart: the one now shows the new picture, the one before the old one again.
      out.push_back(a.left < b.left ? Change{a.left, a.right, true} : Change{b.left, b.right, false});
      out.push_back(a.left < b.left ? Change{b.left, b.right, false} : Change{a.left, a.right, true});
    } else {
      // Overlapping: only the edges moved.
      if (a.left != b.left) out.push_back({std::min(a.left, b.left), std::max(a.left, b.left), a.left < b.left});
      if (a.right != b.right)
        out.push_back({std::min(a.right, b.right), std::max(a.right, b.right), a.right > b.right});
    }
    if (out.size() > 2 * kFewSpans || (from > 0 && out[from].left < out[from - 1].right)) return false;
  }
  return true;
}

// Marks pieces of a band as changed, joining those in the same or neighbouring cells first,
// which marks the same cells with far fewer calls in bands of hundreds of spans.
class BandMarks {
 public:
  BandMarks(gfx::ChangedArea& changed, int top, int bottom) : changed_(changed), top_(top), bottom_(bottom) {}
  ~BandMarks() { changed_.Add(top_, bottom_, left_, right_); }
  void Add(int left, int right) {
    constexpr int kCell = gfx::ChangedArea::kCell;
    if (left_ < right_ && left >= 0 && left / kCell <= (right_ - 1) / kCell + 1) {
      right_ = std::max(right_, right);
      return;
    }
    changed_.Add(top_, bottom_, left_, right_);
    left_ = std::max(left, 0);
    right_ = right;
  }

 private:
  gfx::ChangedArea& changed_;
  int top_, bottom_;
  int left_ = 0, right_ = 0;  // the joined piece, while not empty
};

// Marks a band drawn whole where its spans now and before differ, quickly rather than exactly:
// where both have as many spans, each pair that differs as a whole; else the stretch between
// the first and the last spans that differ, counted from either end.
void MarkDifferences(gfx::ChangedArea& changed, int top, int bottom, std::span<const Span> now,
                     std::span<const Span> before) {
  if (now.size() == before.size()) {
    BandMarks marks(changed, top, bottom);
    for (std::size_t i = 0; i < now.size(); ++i)
      if (now[i] != before[i])
        marks.Add(std::min(now[i].left, before[i].left), std::max(now[i].right, before[i].right));
    return;
  }
  std::size_t same_first = 0, same_last = 0;
  while (same_first < now.size() && same_first < before.size() && now[same_first] == before[same_first])
    ++same_first;
  while (same_last < now.size() - same_first && same_last < before.size() - same_first &&
         now[now.size() - 1 - same_last] == before[before.size() - 1 - same_last])
    ++same_last;
  const auto a = now.subspan(same_first, now.size() - same_first - same_last);
  const auto b = before.subspan(same_first, before.size() - same_first - same_last);
  const int left = std::min(a.empty() ? INT_MAX : a.front().left, b.empty() ? INT_MAX : b.front().left);
  const int right = std::max(a.empty() ? INT_MIN : a.back().right, b.empty() ? INT_MIN : b.back().right);
  changed.Add(top, bottom, left, right);
}

}  // namespace

void ComposeThrough(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                    const gfx::Region& region) {
  Compose(screen, old, &image, region);
}

std::vector<gfx::Rect> ComposeChange(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Bitmap& image,
                                     const gfx::Region& region, const gfx::Region& shown) {
  const int w = screen.Width(), h = screen.Height();
  gfx::ChangedArea changed(w, h);
  std::vector<Span> spans;
  std::vector<std::uint8_t> mask;
  std::vector<Change> changes;
  gfx::ForEachBandPair(region, shown, [&](int top, int bottom, std::span<const Span> now, std::span<const Span> before) {
    top = std::max(top, 0);
    bottom = std::min(bottom, h);
    if (top >= bottom || std::ranges::equal(now, before)) return;
    if (now.size() + before.size() <= 2 * kFewSpans) {
      Changes(now, before, changes);
    } else if (!FewPairedChanges(now, before, changes)) {
      // Many small pieces: the rows are drawn whole, in one pass each.
      Clip(now, w, spans);
      ComposeRows(screen, old, &image, top, bottom, spans, mask);
      MarkDifferences(changed, top, bottom, now, before);
      return;
    }
    {
      BandMarks marks(changed, top, bottom);
      for (const Change& c : changes) marks.Add(c.left, c.right);
    }
    for (int row = top; row < bottom; ++row) {
      std::uint8_t* out = screen.Row(row);
      for (const Change& c : changes) {
        const int left = std::max(c.left, 0), right = std::min(c.right, w);
        if (left >= right) continue;
        const gfx::Bitmap& from = c.through ? image : old;
        std::memcpy(out + left * 3, from.Row(row) + left * 3, static_cast<std::size_t>(right - left) * 3);
      }
    }
  });
  return changed.Rects();
}

void RestoreOutside(gfx::Bitmap& screen, const gfx::Bitmap& old, const gfx::Region& region) {
  Compose(screen, old, nullptr, region);
}

}  // namespace transitions
