#include "transitions/reveal_through.h"

#include "gfx/copies.h"
#include "transitions/compose_through.h"

namespace transitions {

void RevealTarget::Reveal(const gfx::Bitmap& image, const std::optional<gfx::Region>& region) {
  if (old_) {
    ComposeThrough(screen_, *old_, image, region ? *region : gfx::Region());
    old_ = nullptr;
  } else if (region) {
    gfx::CopyThrough(screen_, image, *region);
  }
}

void RevealTarget::Finish() {
  if (old_) Reveal(*old_, std::nullopt);
}

void RevealThrough(RevealTarget& screen, const gfx::Bitmap& image, const std::optional<gfx::Region>& region,
                   int w, int h) {
  // Both bitmaps are w x h, and the copy clips to them.
  screen.Reveal(image, region);
  (void)w, (void)h;
}

}  // namespace transitions
