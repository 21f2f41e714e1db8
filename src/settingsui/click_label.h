#pragma once
#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace settingsui {

// A label that reports a left click released over it, as the dialog's link labels and banner
// need.
class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
      onClick();
    QLabel::mouseReleaseEvent(event);
  }
};

}  // namespace settingsui
