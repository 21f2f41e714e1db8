#pragma once
#include "platform/desktop.h"

class QWidget;

namespace show {

// Makes the widget a child window of another client's window, covering its client area and on
// top of the host's own children. False when the host does not exist.
bool EmbedInHostWindow(QWidget& widget, platform::WindowId host);

}  // namespace show
