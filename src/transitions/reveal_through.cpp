#include "transitions/reveal_through.h"

#include <utility>

#include "gfx/copies.h"
#include "transitions/compose_through.h"

namespace transitions {

void RevealTarget::Reveal(const gfx::Bitmap& image, std::optional<gfx::Region> region) {
  if (old_) {
    gfx::Region through = region ? std::move(*region) : gfx::Region();
    if (history_ && history_->before.reveal) {
      history_->changed = ComposeChange(screen_, *old_, image, through, *history_->before.reveal);
    } else {
      ComposeThrough(screen_, *old_, image, through);
    }
    if (history_) history_->after.reveal = std::move(through);
    old_ = nullptr;
  } else if (region) {
    // What the screen shows is no longer one region of the new picture over the old one.
    if (history_) {
      history_->after.reveal.reset();
      history_->changed.reset();
    }
    history_ = nullptr;
    gfx::CopyThrough(screen_, image, *region);
  }
}

void RevealTarget::Finish() {
  if (old_) Reveal(*old_, std::nullopt);
}

void RevealThrough(RevealTarget& screen, const gfx::Bitmap& image, std::optional<gfx::Region> region, int w,
                   int h) {
  // Both bitmaps are w x h, and the copy clips to them.
  screen.Reveal(image, std::move(region));
  (void)w, (void)h;
}

}  // namespace transitions
