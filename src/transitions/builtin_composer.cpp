#include "transitions/builtin_composer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gfx/copies.h"
#include "gfx/rect_ops.h"
#include "transitions/compose_through.h"
#include "transitions/pixel_effects.h"
#include "transitions/rect_effects.h"
#include "transitions/region_effects.h"
#include "transitions/reveal_through.h"

namespace transitions {
namespace {

// Tells of the rectangles holding what the frame changed, where it changed only the difference
// from the frame before.
bool ShowChanged(const RevealHistory* history, const std::function<void(const gfx::Rect&)>& invalidate) {
  if (!history || !history->changed) return false;
  for (const gfx::Rect& r : *history->changed) invalidate(r);
  return true;
}

}  // namespace

gfx::Rect DrawBuiltinEffect(int style, gfx::Bitmap& screen, const gfx::Bitmap& image,
                            const Extents& e, const std::function<void(const gfx::Rect&)>& invalidate) {
  const gfx::Rect whole{0, 0, e.w, e.h};
  const bool between = e.progress > 0 && e.progress < 100;
  if (IsRectEffect(style)) {
    // Earlier pieces are drawn at every progress value; the final pair only in between.
    const RectPiece last = PlanRectEffect(style, e, [&](const RectPiece& p) {
      gfx::StretchCopy(screen, p.d, image, p.s, p.mirror);
      invalidate(p.d);
    });
    if (e.progress == 100) {
      // The last frame is the whole picture, wherever the pieces fell short of it.
      screen = image;  // the same size: share the pixels rather than copy them
      return whole;
    }
    if (between) gfx::StretchCopy(screen, last.d, image, last.s, last.mirror);
    return last.d;
  }
  if (IsPixelEffect(style)) {
    if (e.progress == 100) screen = image;  // the same size: share the pixels rather than copy them
    else if (between) DrawPixelEffect(style, screen, screen, image, e);
    return whole;
  }
  if (IsRegionEffect(style)) {
    // Built at every frame so that the scatter effects draw the same numbers at every step.
    const auto region = BuildRegionEffect(style, e);
    if (e.progress == 100) screen = image;  // the same size: share the pixels rather than copy them
    else if (between && region) gfx::CopyThrough(screen, image, *region);
  }
  return whole;
}

bool EndsOnNewPicture(int style) { return IsRectEffect(style) || IsPixelEffect(style) || IsRegionEffect(style); }

std::optional<gfx::Rect> DrawWholeBuiltinFrame(int style, gfx::Bitmap& screen, const gfx::Bitmap& old,
                                               const gfx::Bitmap& image, const Extents& e,
                                               const std::function<void(const gfx::Rect&)>& invalidate,
                                               RevealHistory* history) {
  const gfx::Rect whole{0, 0, e.w, e.h};
  if (IsPixelEffect(style)) {
    DrawPixelEffect(style, screen, old, image, e, history);
    return ShowChanged(history, invalidate) ? gfx::Rect{} : whole;
  }
  if (IsRegionEffect(style)) {
    RevealTarget target(screen, &old, history);
    target.Reveal(image, BuildRegionEffect(style, e));
    return ShowChanged(history, invalidate) ? gfx::Rect{} : whole;
  }
  if (!IsRectEffect(style)) return std::nullopt;
  std::vector<RectPiece> pieces;  // in drawing order, the final pair last
  const RectPiece last = PlanRectEffect(style, e, [&](const RectPiece& p) { pieces.push_back(p); });
  pieces.push_back(last);
  // A piece writes every pixel of its destination on the screen only when its source lies
  // inside the picture.
  gfx::Region covered;
  for (const RectPiece& p : pieces) {
    if (p.d.Empty() || p.s.Empty()) continue;
    if (gfx::Intersect(p.s, image.Bounds()) != p.s) return std::nullopt;
    covered = gfx::Union(covered, gfx::Region::FromRect(gfx::Intersect(p.d, whole)));
  }
  // Pieces that each copy the picture where it lies reveal it through their union.
  const bool reveal = std::ranges::all_of(pieces, [](const RectPiece& p) {
    return p.d.Empty() || p.s.Empty() || (p.d == p.s && !p.mirror.horizontal && !p.mirror.vertical);
  });
  if (reveal) {
    RevealTarget target(screen, &old, history);
    target.Reveal(image, std::move(covered));
    if (ShowChanged(history, invalidate)) return gfx::Rect{};
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) invalidate(pieces[i].d);
    return last.d;
  }
  if (history && history->before.pieces) {
    // The old picture lies outside what the frame before covered: only what that frame
    // covered and this one does not goes back to it.
    const gfx::Region back = gfx::Difference(*history->before.pieces, covered);
    gfx::CopyThrough(screen, old, back);
    invalidate(back.Bounds());
  } else {
    RestoreOutside(screen, old, covered);
  }
  if (history) history->after.pieces = std::move(covered);
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    gfx::StretchCopy(screen, pieces[i].d, image, pieces[i].s, pieces[i].mirror);
    invalidate(pieces[i].d);
  }
  gfx::StretchCopy(screen, last.d, image, last.s, last.mirror);
  return last.d;
}

}  // namespace transitions
