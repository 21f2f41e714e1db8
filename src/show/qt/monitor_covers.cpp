/*
 * Covers the screens other than the primary one with black, frameless windows that stay on top,
 * created together by Create and destroyed together by Free.
 */
#include "show/qt/monitor_covers.h"

#include <QGuiApplication>
#include <QScreen>

namespace show {

TMultiScreenForm::TMultiScreenForm() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
}

void MonitorCovers::Create() {
  const auto screens = QGuiApplication::screens();
  // A second call changes nothing while covers exist; with one screen there is nothing to cover.
  if (screens.size() <= 1 || !covers_.empty()) return;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : screens) {
    if (screen == primary) continue;
    auto cover = std::make_unique<TMultiScreenForm>();
    cover->setGeometry(screen->geometry());
    cover->show();
    covers_.push_back(std::move(cover));
  }
}

void MonitorCovers::Free() { covers_.clear(); }

}  // namespace show
