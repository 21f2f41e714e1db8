/*
 * Sets a window's opacity and keeps the requested step as a property, so reading it back returns
 * it unclamped.
 */
#include "news/window_alpha.h"

#include <QWidget>

#include <algorithm>

namespace news {
namespace {

constexpr const char* kAlphaProperty = "newsAlpha";

}  // namespace

void SetAlpha(QWidget& window, int alpha) {
  window.setProperty(kAlphaProperty, alpha);
  window.setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
}

int AlphaOf(const QWidget& window) {
  const QVariant alpha = window.property(kAlphaProperty);
  // A window never set here reads as opaque.
  return alpha.isValid() ? alpha.toInt() : 255;
}

int ClampAlpha(int value) { return std::clamp(value, 0, 255); }

}  // namespace news
