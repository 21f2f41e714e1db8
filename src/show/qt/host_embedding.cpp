#include "show/qt/host_embedding.h"

#include <QWidget>
#include <QWindow>

#include "platform/foreign_window.h"

namespace show {

bool EmbedInHostWindow(QWidget& widget, platform::WindowId host) {
  const auto size = platform::ForeignWindowSize(host);
  if (size.width <= 0 || size.height <= 0) return false;
  QWindow* hostWindow = QWindow::fromWinId(static_cast<WId>(host));
  if (!hostWindow) return false;
  widget.setWindowFlags(Qt::FramelessWindowHint);
  widget.winId();  // creates the platform window
  widget.windowHandle()->setParent(hostWindow);
  // Qt does not learn a foreign window's size: it is asked of the X server.
  widget.setGeometry(0, 0, size.width, size.height);
  widget.show();
  widget.windowHandle()->raise();
  return true;
}

}  // namespace show
