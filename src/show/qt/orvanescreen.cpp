/*
 * Shows a transition surface in a Qt widget, composing in device pixels while Qt lays out in
 * logical ones. Invalidations collect in pending_ and reach paintEvent through update() or
 * repaint(). There the look is composed straight into the window's buffer if WindowFrame can reach
 * it, otherwise into back_buffer_ and drawn from there. painted_ records which pixels of the
 * window's buffer are this control's own; TakeSnapshot and RepaintControl rely on it, so whatever
 * makes those pixels stale must empty it.
 */
#include "show/qt/orvanescreen.h"

#include <QBackingStore>
#include <QEnterEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QtMath>

#include <algorithm>

#include "gfx/rect_ops.h"
#include "show/native_frame.h"
#include "show/qt/image_frame.h"
#include "show/qt/caption_drawing.h"
#include "show/qt/main_thread.h"
#include "show/qt/picture_decoder.h"
#include "show/surface_geometry.h"

namespace show {
namespace {

// Red goes into the low byte and blue into the third: red 255, green 128, blue 0 gives 0x000080FF.
std::uint32_t ToColorRef(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

QRect ToQRect(const gfx::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

TOrvanescreen::TOrvanescreen(QWidget* parent) : TOrvanescreen(parent, FrameCosts::FromEnvironment()) {}

// Takes the costs as a parameter so that the main thread object and the surface share one
// instance.
TOrvanescreen::TOrvanescreen(QWidget* parent, std::shared_ptr<FrameCosts> costs)
    : QWidget(parent), TransitionSurface(std::make_shared<QtMainThread>(costs), costs) {
  // Every paint covers all of its pixels, so nothing is erased under it: no flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(100, 100);
  SetColor(ToColorRef(palette().color(QPalette::Window)));
  // Pictures are read and captioned as Qt can.
  UseQtPictureReaders();
  Presentation().Captions = &QtCaptions();
}

TOrvanescreen::~TOrvanescreen() {
  // Nothing the engine still does while it goes reaches the widget.
  destroying_ = true;
}

// Paints at once instead of waiting for the event loop, and only what is marked; with nothing
// marked or the widget hidden it does nothing.
void TOrvanescreen::RepaintNow() {
  if (!pending_.isEmpty() && isVisible()) repaint(pending_);
}

void TOrvanescreen::RepaintControl() {
  // The window keeps what was painted into it: composing and converting every pixel again
  // would change none of them, so only the marked part is painted then.
  if (WindowHoldsUnmarkedPixels()) return RepaintNow();
  repaint();
}

// Holds only if painting goes straight to the window, the frame spans the whole client area, and
// each pixel not covered by another widget is in painted_. Any doubt gives false, which costs a
// full repaint.
bool TOrvanescreen::WindowHoldsUnmarkedPixels() const {
  if (!isVisible() || !back_buffer_.isNull() || !LayoutAsPainted()) return false;
  const native_frame::Frame window = DrawTransparent() ? native_frame::Frame{} : WindowFrame();
  if (window.Empty() || window.area != Client()) return false;
  return (QRegion(ToQRect(Client())) - Covered() - painted_).isEmpty();
}

// Rounds up so that the picture is not cut: 101 device pixels at scale 2 need 51 logical ones.
void TOrvanescreen::ResizeToPicture() {
  const qreal k = Scale();
  resize(qCeil(Picture().Width() / k), qCeil(Picture().Height() / k));
}

// Rounds outwards so that no device pixel is missed. QRect's right and bottom are inclusive, hence
// the -1: at scale 1.5, device columns 1 up to but not including 4 become logical columns 0 to 2.
QRect TOrvanescreen::ToLogical(const gfx::Rect& r) const {
  const qreal k = Scale();
  if (k == 1) return ToQRect(r);
  const int left = qFloor(r.left / k), top = qFloor(r.top / k);
  return QRect(QPoint(left, top), QPoint(qCeil(r.right / k) - 1, qCeil(r.bottom / k) - 1));
}

// Also rounds outwards, then cuts to the client area: at scale 1.5, logical columns 1 to 2 become
// device columns 1 up to but not including 5.
gfx::Rect TOrvanescreen::ToDevice(const QRect& r) const {
  const qreal k = Scale();
  const gfx::Rect d = k == 1 ? gfx::Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}
                             : gfx::Rect{qFloor(r.left() * k), qFloor(r.top() * k),
                                         qCeil((r.right() + 1) * k), qCeil((r.bottom() + 1) * k)};
  return gfx::Intersect(d, Client());
}

gfx::Rect TOrvanescreen::Client() const {
  const qreal k = Scale();
  return {0, 0, qRound(width() * k), qRound(height() * k)};
}

void TOrvanescreen::InvalidateDeviceArea(const gfx::Rect& area) {
  if (destroying_) return;
  const QRect q = ToLogical(area);
  // Our own record of what update() queues; RepaintNow paints it and TakeSnapshot leaves it out.
  pending_ += q;
  update(q);
}

void TOrvanescreen::InvalidateControl() {
  if (destroying_) return;
  pending_ += rect();
  update();
}

// Rectangles wholly outside the client area are dropped.
QRegion TOrvanescreen::ToDevice(const QRegion& r) const {
  QRegion out;
  for (const QRect& q : r) {
    const gfx::Rect d = ToDevice(q);
    if (!d.Empty()) out += ToQRect(d);
  }
  return out;
}

// Gives a frame only if the window's buffer is a QImage with the widget's own scale; FrameOf then
// checks the pixel format.
native_frame::Frame TOrvanescreen::WindowFrame() const {
  QBackingStore* store = backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return {};
  auto& image = *static_cast<QImage*>(device);
  const qreal k = Scale();
  if (image.devicePixelRatio() != k) return {};
  const QPointF at = QPointF(mapTo(window(), QPoint(0, 0))) * k;
  // A control that starts between device pixels is drawn by the painter, not pixel by pixel.
  if (at.x() != qRound(at.x()) || at.y() != qRound(at.y())) return {};
  // FrameOf wants the control pixel that image pixel (0, 0) shows, hence the minus: a control at
  // (30, 20) in its window gives (-30, -20).
  return native_frame::FrameOf(image, -qRound(at.x()), -qRound(at.y()), Client());
}

// Climbs from this widget to its window, since a sibling of any ancestor can lie on top too.
// Visible siblings count with their whole rectangle.
QRegion TOrvanescreen::Covered() const {
  QRegion covered;
  for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    const QObjectList& siblings = parent->children();
    // Later children are stacked above earlier ones.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
      if (!sibling || sibling->isWindow() || !sibling->isVisible()) continue;
      covered += QRect(mapFrom(parent, sibling->pos()), sibling->size());
    }
  }
  return ToDevice(covered & rect());
}

void TOrvanescreen::ComposeBackBuffer(QImage& buffer, const QRegion& area, bool relayout) {
  const gfx::Rect client = Client();
  if (buffer.width() != client.right || buffer.height() != client.bottom) {
    buffer = client.Empty() ? QImage() : QImage(client.right, client.bottom, QImage::Format_RGB32);
    // A new buffer has undefined pixels, so all of it must be composed, not just area.
    relayout = true;
  }
  const native_frame::Frame frame = native_frame::FrameOf(buffer, 0, 0, client);
  if (frame.Empty()) return;
  if (relayout) {
    ComposeRect(frame, client);
    return;
  }
  for (const QRect& r : area) ComposeRect(frame, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

// Uses the back buffer if it fits the client area. Otherwise it copies the pixels the window
// surely holds and composes the rest, so that each pixel inside comes from exactly one source.
void TOrvanescreen::TakeSnapshot(gfx::Bitmap& snapshot) {
  gfx::Rect s;
  const gfx::Rect inside = PrepareSnapshot(snapshot, s);
  if (inside.Empty()) return;
  const gfx::Rect client = Client();
  if (!back_buffer_.isNull() && back_buffer_.width() == client.right && back_buffer_.height() == client.bottom) {
    native_frame::StretchOut(snapshot, native_frame::FrameOf(back_buffer_, 0, 0, client), s, inside);
    return;
  }
  // What the window shows where it holds this control's pixels; what the control would show
  // where they are covered, wait for a repaint, or were never painted.
  const native_frame::Frame window = WindowFrame();
  QRegion taken;
  if (!window.Empty()) {
    // Pixels waiting for a repaint are left out because the window still shows their old look.
    taken = (painted_ - ToDevice(pending_) - Covered()) & ToQRect(gfx::Intersect(inside, window.area));
    for (const QRect& r : taken)
      native_frame::StretchOut(snapshot, window, s, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }
  for (const QRect& q : QRegion(ToQRect(inside)) - taken)
    ComposeIntoSnapshot(snapshot, {q.left(), q.top(), q.right() + 1, q.bottom() + 1});
}

// Without a back buffer the result is null unless the window's frame spans the whole client area.
QImage TOrvanescreen::Shown() const {
  if (!back_buffer_.isNull()) return back_buffer_.copy();
  const native_frame::Frame window = WindowFrame();
  const gfx::Rect client = Client();
  if (window.Empty() || window.area != client || !PaintedOnce()) return {};
  QImage out(client.right, client.bottom, QImage::Format_RGB32);
  for (int y = 0; y < client.bottom; ++y)
    std::copy_n(window.At(0, y), client.right, reinterpret_cast<std::uint32_t*>(out.scanLine(y)));
  return out;
}

void TOrvanescreen::PaintThroughBackBuffer(QImage& buffer, const QRegion& area, bool relayout) {
  ComposeBackBuffer(buffer, area, relayout);
  if (buffer.isNull()) return;
  const qreal k = Scale();
  buffer.setDevicePixelRatio(k);
  QPainter painter(this);
  for (const QRect& r : area) {
    // The target is in logical units and the source in device pixels.
    const QRectF target(r.left() / k, r.top() / k, r.width() / k, r.height() / k);
    if (!DrawTransparent()) {
      painter.drawImage(target, buffer, QRectF(r));
      continue;
    }
    // Pixels of the key colour let what lies under the control show through.
    QImage keyed = buffer.copy(r).convertToFormat(QImage::Format_ARGB32);
    const std::uint32_t k = TransparentKeyColor();
    const QRgb key = qRgb(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF);
    for (int y = 0; y < keyed.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
      for (int x = 0; x < keyed.width(); ++x)
        if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
    keyed.setDevicePixelRatio(k);
    painter.drawImage(target, keyed, QRectF(0, 0, r.width(), r.height()));
  }
}

void TOrvanescreen::paintEvent(QPaintEvent* event) {
  // A paint that starts during another one is ignored; Done clears the flag on every way out.
  if (Painting()) return;
  Engine().SetPainting(true);
  struct Done {
    transitions::TransitionEngine& engine;
    ~Done() { engine.SetPainting(false); }
  } done{Engine()};
  const FrameCosts::Span span(Costs(), FrameCosts::Span::kPaint);
  const QRegion area = ToDevice(event->region());
  if (Costs())
    for (const QRect& r : area) Costs()->CountPainted(std::int64_t{r.width()} * r.height());
  // A paint can also go elsewhere (a grab, a render into a picture): that one changes nothing
  // of what the window shows.
  QPoint unused;
  QBackingStore* store = backingStore();
  if (!store || redirected(&unused) != store->paintDevice()) {
    // Composed whole in a temporary image, before BeginPaint, so pending_, painted_ and
    // back_buffer_ stay as they are.
    QImage elsewhere;
    PaintThroughBackBuffer(elsewhere, area, true);
    return;
  }
  const bool relayout = BeginPaint();
  pending_ = QRegion();
  const native_frame::Frame window = DrawTransparent() ? native_frame::Frame{} : WindowFrame();
  if (!window.Empty()) {
    // Straight into the window's buffer: no copy of the control of our own.
    back_buffer_ = QImage();
    for (const QRect& r : area) ComposeRect(window, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    // Adds to what earlier paints left there, less what other widgets now cover.
    painted_ = ((painted_ + area) & ToQRect(window.area)) - Covered();
  } else {
    PaintThroughBackBuffer(back_buffer_, area, relayout);
    // The window's buffer cannot be read as this control's pixels here, so none are claimed.
    painted_ = QRegion();
  }
  // Whatever was not painted now still shows the old look.
  if (relayout && area != QRegion(ToQRect(Client()))) InvalidateControl();
}

void TOrvanescreen::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The recorded pixels lie at the old place in the window's buffer.
  painted_ = QRegion();
}

void TOrvanescreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // While hidden, others may paint over this place.
  painted_ = QRegion();
}

void TOrvanescreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Emptied before ClientChanged, so nothing it sets off relies on pixels of the old size.
  painted_ = QRegion();
  ClientChanged();
}

// Both mouse handlers may be unset, and neither is called once destruction has begun.
void TOrvanescreen::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (OnMouseEnter && !destroying_) OnMouseEnter();
}

void TOrvanescreen::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (OnMouseLeave && !destroying_) OnMouseLeave();
}

}  // namespace show
