/*
 * Computes where the screen image lies on the control and which part of the control a change in it
 * reaches. PlacePicture gives the unstretched rectangle, which the callers pass on as picture_rect
 * to ShownArea and MapInvalidArea. Those two choose the stretched area by the same rule, so that
 * painting and invalidation agree.
 */
#include "show/surface_geometry.h"

#include <algorithm>

#include "transitions/muldiv.h"

namespace show {

using transitions::muldiv;

gfx::Rect FitRect(const gfx::Rect& src, const gfx::Rect& target) {
  const int sw = src.Width(), sh = src.Height();
  if (sw <= 0 || sh <= 0) return {};
  const int tw = target.Width(), th = target.Height();
  int w, h;
  // The smaller scale wins: 400x300 in 1000x600 compares 2 with 2.5, takes the height's 2 and
  // gives 800x600, centred at left 100.
  if (static_cast<double>(th) / sh > static_cast<double>(tw) / sw) {
    w = muldiv(sw, tw, sw);
    h = muldiv(sh, tw, sw);
  } else {
    w = muldiv(sw, th, sh);
    h = muldiv(sh, th, sh);
  }
  const int left = target.left + (tw - w) / 2, top = target.top + (th - h) / 2;
  return {left, top, left + w, top + h};
}

gfx::Rect PlacePicture(int image_width, int image_height, const gfx::Rect& client, bool center) {
  gfx::Rect r{0, 0, image_width, image_height};
  if (center) {
    const int dx = (client.Width() - image_width) / 2, dy = (client.Height() - image_height) / 2;
    r = {dx, dy, dx + image_width, dy + image_height};
  }
  return r;
}

gfx::Rect ShownArea(const gfx::Rect& picture_rect, const gfx::Rect& client, bool stretch,
                    bool stretch_fine) {
  if (!stretch) return picture_rect;
  return stretch_fine ? FitRect(picture_rect, client) : client;
}

gfx::Rect MapInvalidArea(const gfx::Rect& r, const gfx::Rect& picture_rect, const gfx::Rect& client,
                         bool center, bool stretch, bool stretch_fine) {
  if (stretch) {
    const gfx::Rect a = stretch_fine ? FitRect(picture_rect, client) : client;
    const int pw = picture_rect.Width(), ph = picture_rect.Height();
    if (pw <= 0 || ph <= 0) return {};
    // Edges are scaled, not widths: with the area at left 100 and 800 wide for a picture 200 wide,
    // left 50 maps to 300.
    return {a.left + muldiv(r.left, a.Width(), pw), a.top + muldiv(r.top, a.Height(), ph),
            a.left + muldiv(r.right, a.Width(), pw), a.top + muldiv(r.bottom, a.Height(), ph)};
  }
  gfx::Rect m = r;
  // An uncentred picture lies at the origin, so its coordinates need no offset.
  if (center) m = {r.left + picture_rect.left, r.top + picture_rect.top, r.right + picture_rect.left,
                   r.bottom + picture_rect.top};
  // Clamping both edges makes a rectangle outside the picture collapse to an empty one.
  m.left = std::clamp(m.left, picture_rect.left, picture_rect.right);
  m.right = std::clamp(m.right, picture_rect.left, picture_rect.right);
  m.top = std::clamp(m.top, picture_rect.top, picture_rect.bottom);
  m.bottom = std::clamp(m.bottom, picture_rect.top, picture_rect.bottom);
  return m;
}

}  // namespace show
