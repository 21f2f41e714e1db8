#pragma once
#include <memory>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "show/transition_surface.h"

namespace show {

// The transition surface as a Qt control: it paints the surface's look straight into its
// window's buffer (through a buffer of its own where it cannot) and supplies the snapshot of
// what the viewer saw when a transition starts.
class TOrvanescreen : public QWidget, public TransitionSurface {
 public:
  explicit TOrvanescreen(QWidget* parent = nullptr);
  ~TOrvanescreen() override;

  gfx::Rect Client() const override;
  // A copy of what the control shows, in the window system's 32-bit format (null before it
  // was painted).
  QImage Shown() const;
  // The part of the control marked for repaint and not yet painted.
  const QRegion& PendingRepaint() const { return pending_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

  double Scale() const override { return devicePixelRatioF(); }
  void InvalidateDeviceArea(const gfx::Rect& area) override;
  void InvalidateControl() override;
  void RepaintNow() override;
  void RepaintControl() override;
  void ResizeToPicture() override;
  void TakeSnapshot(gfx::Bitmap& snapshot) override;

 private:
  TOrvanescreen(QWidget* parent, std::shared_ptr<FrameCosts> costs);
  QRect ToLogical(const gfx::Rect& r) const;
  gfx::Rect ToDevice(const QRect& r) const;
  QRegion ToDevice(const QRegion& r) const;
  // The control's pixels in the window's own buffer, where painting can write them straight;
  // empty where it cannot.
  native_frame::Frame WindowFrame() const;
  // Device pixels of the control that widgets stacked above it cover.
  QRegion Covered() const;
  // Whether the window's buffer holds the current look of every pixel of the control that is
  // not marked for repaint.
  bool WindowHoldsUnmarkedPixels() const;
  // Brings buffer, the whole control, up to date inside area (device pixels), or everywhere
  // when what lies under the picture or where the picture lies has changed since the last time.
  void ComposeBackBuffer(QImage& buffer, const QRegion& area, bool relayout);
  // Composes area in buffer and draws it from there with a painter.
  void PaintThroughBackBuffer(QImage& buffer, const QRegion& area, bool relayout);

  // Only for paints that cannot write the window's buffer (a transparent key, another pixel
  // format, a grab): then the control is composed here and drawn from here.
  QImage back_buffer_;
  // Device pixels of the window's buffer that hold what this control painted there; the
  // snapshot takes them, less what is covered or waits for a repaint.
  QRegion painted_;
  QRegion pending_;
};

}  // namespace show
