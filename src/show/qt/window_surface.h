#pragma once
#include <memory>

#include "show/qt/orvanescreen.h"

class QWidget;

namespace show {

// A transition surface for a runner: a child control of window that fills it, also when the
// window is resized later, shown.
std::unique_ptr<TOrvanescreen> SurfaceFillingWindow(QWidget& window);

}  // namespace show
