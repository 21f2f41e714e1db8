#include "show/qt/window_surface.h"

#include <QEvent>
#include <QWidget>

namespace show {
namespace {

// Keeps the surface the size of its window.
class FillWindow : public QObject {
 public:
  FillWindow(TOrvanescreen& surface, QWidget& window) : QObject(&surface), surface_(surface) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == surface_.parentWidget())
      surface_.setGeometry(surface_.parentWidget()->rect());
    return false;
  }

 private:
  TOrvanescreen& surface_;
};

}  // namespace

std::unique_ptr<TOrvanescreen> SurfaceFillingWindow(QWidget& window) {
  auto surface = std::make_unique<TOrvanescreen>(&window);
  surface->setGeometry(window.rect());
  new FillWindow(*surface, window);  // goes with the surface, and its filter with it
  surface->show();
  return surface;
}

}  // namespace show
