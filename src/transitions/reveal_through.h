#pragma once
#include <optional>

#include "gfx/bitmap.h"
#include "gfx/region.h"
#include "transitions/reveal_history.h"

namespace transitions {

// Where a catalogue effect reveals the new picture: the screen holding the old picture, or the
// screen with the old picture apart, when the first reveal writes the old picture outside its
// region as well and Finish lays it down if nothing was revealed. With the old picture apart
// and a history, a first reveal that knows what the screen showed before changes only what
// differs, and records what it shows now.
class RevealTarget {
 public:
  explicit RevealTarget(gfx::Bitmap& screen, const gfx::Bitmap* old = nullptr, RevealHistory* history = nullptr)
      : screen_(screen), old_(old), history_(history) {}
  void Reveal(const gfx::Bitmap& image, std::optional<gfx::Region> region);
  void Finish();

 private:
  gfx::Bitmap& screen_;
  const gfx::Bitmap* old_;  // none once laid down
  RevealHistory* history_;  // none once a second reveal drew over the first
};

// Draws image (0, 0, w, h) onto the target inside the region; no region draws nothing.
void RevealThrough(RevealTarget& screen, const gfx::Bitmap& image, std::optional<gfx::Region> region, int w,
                   int h);

}  // namespace transitions
