#include "transitions/bar_bands.h"

namespace transitions {
namespace {

constexpr int kBand = 5;

// Told along rows; `along` is the band axis length (W for rows) and `across` the other one.
// emit(lo, hi, band_start, band_end) adds one bar.
template <typename Emit>
void Bars(int a, int kind, int snap, int along, int across, Emit emit) {
  if (kind == 0) return;
  const bool far_first = kind == 1 || kind == 5;   // first phase from the far side
  const bool far_second = kind == 1 || kind == 4;  // second phase from the far side
  if (a <= along) {
    if (a + snap > along) a = along;
    for (int top = 0; top < across + kBand; top += 2 * kBand) {
      if (kind == 3) {
        emit(along - a, along, top, top + kBand);
        emit(0, a, top + kBand, top + 2 * kBand);
      } else if (far_first) {
        emit(along - a, along, top, top + kBand);
      } else {
        emit(0, a, top, top + kBand);
      }
    }
    return;
  }
  if (kind == 3) return;  // one-phase kind
  for (int top = kBand; top < across + kBand; top += 2 * kBand) {
    emit(0, along, top - kBand, top);
    if (far_second) {
      emit(2 * along - a, along, top, top + kBand);
    } else {
      emit(0, a - along, top, top + kBand);
    }
  }
}

}  // namespace

void BarRows(std::vector<gfx::Rect>& out, int extent, int kind, int snap, int w, int h) {
  Bars(extent, kind, snap, w, h,
       [&](int lo, int hi, int b0, int b1) { out.push_back({lo, b0, hi, b1}); });
}

void BarColumns(std::vector<gfx::Rect>& out, int extent, int kind, int snap, int w, int h) {
  // Columns: "far" is the bottom; the kinds that start at the top map to the near side.
  Bars(extent, kind, snap, h, w,
       [&](int lo, int hi, int b0, int b1) { out.push_back({b0, lo, b1, hi}); });
}

}  // namespace transitions
