#include "news/window_alpha.h"

#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>

namespace news {
namespace {

constexpr const char* kAlphaProperty = "newsAlpha";

// A blocking fade runs no event loop, so the opacity changes are pushed to the X server here.
void Flush() {
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
    if (xcb_connection_t* connection = x11->connection()) xcb_flush(connection);
}

}  // namespace

void SetAlpha(QWidget& window, int alpha) {
  window.setProperty(kAlphaProperty, alpha);
  window.setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
}

int AlphaOf(const QWidget& window) {
  const QVariant alpha = window.property(kAlphaProperty);
  return alpha.isValid() ? alpha.toInt() : 255;
}

void FadeOutBlocking(QWidget& window, int pauseMs) {
  while (AlphaOf(window) > 2) {
    SetAlpha(window, AlphaOf(window) - 3);
    Flush();
    QThread::msleep(static_cast<unsigned long>(pauseMs));
  }
}

int ClampAlpha(int value) { return std::clamp(value, 0, 255); }

}  // namespace news
