#include "transitions/shred_bands.h"

#include "platform/random.h"

namespace transitions {
namespace {

using platform::random::Random;

// One jittered edge offset: two fresh draws, r - r'.
int Jitter(int c) {
  const int r = Random(c);
  return r - Random(c);
}

// Told along rows: extent x on a side of length w, bands stacked over `across`.
// emit(lo, hi, band_start, band_end).
template <typename Emit>
void Shreds(int x, int w, int across, int kind, Emit emit) {
  if (kind == 0) return;
  const int c = x < w ? w / 7 : 0;
  const int overlap = across % 5;  // bands overlap so that the last rows are covered
  for (int i = 0; i < across; i += 5) {
    const int end = i + 5 + overlap;
    switch (kind) {
      case 1: emit(w - x + Jitter(c), w, i, end); break;
      case 2: emit(0, x + Jitter(c), i, end); break;
      case 3:
        emit((w - x + Jitter(c)) / 2, w / 2, i, end);
        emit(w / 2, (x + w + Jitter(c)) / 2, i, end);
        break;
      case 4:
        emit(w - (x + Jitter(c)) / 2, w, i, end);
        emit(0, (x + Jitter(c)) / 2, i, end);
        break;
      default: return;
    }
  }
}

}  // namespace

void ShredBands(std::vector<gfx::Rect>& out, int x, int y, int w, int h, int horizontal,
                int vertical) {
  Shreds(x, w, h, horizontal,
         [&](int lo, int hi, int b0, int b1) { out.push_back({lo, b0, hi, b1}); });
  // Vertical kinds 1 and 2 run from the bottom (far) and the top (near): map them onto the
  // row kinds "from right" and "from left".
  Shreds(y, h, w, vertical,
         [&](int lo, int hi, int b0, int b1) { out.push_back({b0, lo, b1, hi}); });
}

}  // namespace transitions
