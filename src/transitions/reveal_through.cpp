#include "transitions/reveal_through.h"

#include "gfx/copies.h"

namespace transitions {

void RevealThrough(gfx::Bitmap& screen, const gfx::Bitmap& image,
                   const std::optional<gfx::Region>& region, int w, int h) {
  if (!region) return;
  gfx::CopyThrough(screen, image, gfx::Intersection(*region, gfx::Region::FromRect({0, 0, w, h})));
}

}  // namespace transitions
