#include "transitions/reveal_through.h"

#include "gfx/copies.h"

namespace transitions {

void RevealThrough(gfx::Bitmap& screen, const gfx::Bitmap& image,
                   const std::optional<gfx::Region>& region, int w, int h) {
  // Both bitmaps are w x h, and the copy clips to them.
  if (!region) return;
  gfx::CopyThrough(screen, image, *region);
  (void)w, (void)h;
}

}  // namespace transitions
