#pragma once
#include <optional>

#include "gfx/bitmap.h"
#include "gfx/region.h"

namespace transitions {

// Where a catalogue effect reveals the new picture: the screen holding the old picture, or the
// screen with the old picture apart, when the first reveal writes the old picture outside its
// region as well and Finish lays it down if nothing was revealed.
class RevealTarget {
 public:
  explicit RevealTarget(gfx::Bitmap& screen, const gfx::Bitmap* old = nullptr) : screen_(screen), old_(old) {}
  void Reveal(const gfx::Bitmap& image, const std::optional<gfx::Region>& region);
  void Finish();

 private:
  gfx::Bitmap& screen_;
  const gfx::Bitmap* old_;  // none once laid down
};

// Draws image (0, 0, w, h) onto the target inside the region; no region draws nothing.
void RevealThrough(RevealTarget& screen, const gfx::Bitmap& image, const std::optional<gfx::Region>& region,
                   int w, int h);

}  // namespace transitions
