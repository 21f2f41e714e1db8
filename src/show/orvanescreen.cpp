/*
 * Shows a picture over a colour and an optional background while the transition engine changes its
 * screen image. The engine reports changed rectangles of that image; they are mapped onto the
 * control, gathered in pending_ and composed in paintEvent, either straight into the window's
 * buffer or through a back buffer. Composition counts in device pixels and Qt's geometry in
 * logical ones, so rectangles are converted at the border between them. The layout of the last
 * paint is remembered, and a differing one makes the whole control stale. Snapshots for the engine
 * reuse pixels already painted where they are still valid and compose the others.
 */
#include "show/orvanescreen.h"

#include <QBackingStore>
#include <QEnterEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QtMath>

#include <algorithm>

#include "gfx/copies.h"
#include "gfx/rect_ops.h"
#include "show/load_picture_file.h"
#include "show/native_frame.h"
#include "show/qt_main_thread.h"
#include "show/surface_geometry.h"

namespace show {
namespace {

// Red goes into the low byte: red 1, green 2, blue 3 give 0x00030201, the order the engine and the
// frame drawing expect.
std::uint32_t ToColorRef(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

QRect ToQRect(const gfx::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

TOrvanescreen::TOrvanescreen(QWidget* parent)
    : QWidget(parent),
      costs_(FrameCosts::FromEnvironment()),
      engine_(std::make_unique<transitions::TransitionEngine>(std::make_shared<QtMainThread>(costs_))) {
  // Every paint covers all of its pixels, so nothing is erased under it: no flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(100, 100);
  engine_->SetColor(ToColorRef(palette().color(QPalette::Window)));
  engine_->on_invalidate = [this](const gfx::Rect& r) { InvalidateArea(r); };
  // Paints only what has been invalidated since the last paint. paintEvent empties pending_, so a
  // second call with nothing new costs nothing.
  engine_->on_repaint_now = [this] {
    if (!pending_.isEmpty() && isVisible()) repaint(pending_);
  };
  engine_->take_snapshot = [this](gfx::Bitmap& snapshot) { TakeSnapshot(snapshot); };
}

TOrvanescreen::~TOrvanescreen() {
  // Set before anything is torn down: from here on invalidation, change notices and the mouse
  // handlers do nothing.
  destroying_ = true;
  // The engine lets go of a living pacing thread: its queued steps and end notice find no
  // surface.
  engine_.reset();
}

void TOrvanescreen::SetPicture(const gfx::Bitmap& picture) {
  // Only stores the picture. The control goes on showing the engine's screen image until Execute
  // hands this one over.
  picture_ = picture;
  PictureChanged();
}

void TOrvanescreen::PictureChanged() {
  if (destroying_) return;
  if (!picture_.Empty() && auto_size_) AdjustClientSize();
  if (OnChange) OnChange();
}

void TOrvanescreen::SetBgPicture(const gfx::Bitmap& picture) {
  bg_picture_ = picture;
  // The layout compares this count instead of pixels, so a new background of the same size still
  // counts as a change.
  ++bg_generation_;
  BgPictureChanged();
}

void TOrvanescreen::BgPictureChanged() {
  if (bg_mode_ != bmNone && !Painting()) InvalidateControl();
}

void TOrvanescreen::SetBgMode(TBackgroundMode mode) {
  bg_mode_ = mode;
  if (!bg_picture_.Empty() && !Painting()) InvalidateControl();
}

void TOrvanescreen::SetCenter(bool center) {
  center_ = center;
  // Placing the picture now makes the current layout differ from the composed one if it moved, and
  // that is how later invalidations notice that everything is stale.
  if (!picture_.Empty()) UpdatePictureRect();
  if (!engine_->ScreenImage().Empty() && !Painting()) InvalidateControl();
}

void TOrvanescreen::SetStretch(bool stretch) {
  stretch_ = stretch;
  if (!picture_.Empty()) UpdatePictureRect();
  if (!engine_->ScreenImage().Empty() && !Painting()) InvalidateControl();
}

void TOrvanescreen::SetStretchFine(bool stretch_fine) {
  stretch_fine_ = stretch_fine;
  if (!picture_.Empty()) UpdatePictureRect();
  if (!engine_->ScreenImage().Empty() && !Painting()) InvalidateControl();
}

void TOrvanescreen::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  if (auto_size) AdjustClientSize();
}

void TOrvanescreen::AdjustClientSize() {
  const qreal k = Scale();
  // Picture sizes are device pixels and resize takes logical ones. Rounding up keeps the last
  // pixels inside: 101 pixels at scale 1.5 are 67.3, so the control becomes 68 wide.
  if (!picture_.Empty() && !aligned_) resize(qCeil(picture_.Width() / k), qCeil(picture_.Height() / k));
}

void TOrvanescreen::UpdatePictureRect() {
  const gfx::Bitmap& screen = engine_->ScreenImage();
  // Without a screen image there is nothing to place, and the previous rectangle stays.
  if (screen.Empty()) return;
  picture_rect_ = PlacePicture(screen.Width(), screen.Height(), Client(), center_);
}

void TOrvanescreen::LoadPictureFile(const std::string& file_name) {
  // Colour and scale are read anew for each load, since the palette or the screen may have changed
  // since the last one.
  presentation_.Color = Color();
  presentation_.CaptionFont.PixelRatio = Scale();
  // When loading fails, picture_ keeps its value and OnChange is not called.
  if (show::LoadPictureFile(file_name, presentation_, Client(), prepared_))
    SetPicture(prepared_.Picture);
}

void TOrvanescreen::LoadScrambledPictureFile(const std::string& file_name) {
  presentation_.Color = Color();
  presentation_.CaptionFont.PixelRatio = Scale();
  if (show::LoadScrambledPicture(file_name, presentation_, Client(), prepared_))
    SetPicture(prepared_.Picture);
}

void TOrvanescreen::Execute() { engine_->Execute(picture_); }

void TOrvanescreen::Clear() {
  if (engine_->Clear()) InvalidateControl();
}

QRect TOrvanescreen::ToLogical(const gfx::Rect& r) const {
  const qreal k = Scale();
  if (k == 1) return ToQRect(r);
  // Rounded outward so that no device pixel of r is lost; QRect's right and bottom are inclusive,
  // hence the -1. At scale 1.5 a span from 10 up to 20 becomes logical 6 to 13.
  const int left = qFloor(r.left / k), top = qFloor(r.top / k);
  return QRect(QPoint(left, top), QPoint(qCeil(r.right / k) - 1, qCeil(r.bottom / k) - 1));
}

gfx::Rect TOrvanescreen::ToDevice(const QRect& r) const {
  const qreal k = Scale();
  // Also rounded outward, so a round trip can grow but not shrink: logical 6 to 13 at scale 1.5
  // comes back as 9 up to 21, where the span began as 10 up to 20. The client rectangle cuts off
  // any excess.
  const gfx::Rect d = k == 1 ? gfx::Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}
                             : gfx::Rect{qFloor(r.left() * k), qFloor(r.top() * k),
                                         qCeil((r.right() + 1) * k), qCeil((r.bottom() + 1) * k)};
  return gfx::Intersect(d, Client());
}

gfx::Rect TOrvanescreen::Client() const {
  const qreal k = Scale();
  // The control's size in device pixels, the coordinates used by picture_rect_, composition and
  // snapshots.
  return {0, 0, qRound(width() * k), qRound(height() * k)};
}

void TOrvanescreen::InvalidateArea(const gfx::Rect& r) {
  if (destroying_ || r.Empty()) return;
  gfx::Rect m = MapInvalidArea(r, picture_rect_, Client(), center_, stretch_, stretch_fine_);
  // Scaled, a changed source pixel reaches the screen pixels sampling it, which the rounded
  // mapping can miss by one (or lose altogether when the picture shrinks).
  if (stretch_) m = gfx::Intersect({m.left - 1, m.top - 1, m.right + 1, m.bottom + 1}, Client());
  if (m.Empty()) return;
  // Where the picture lies or what lies under it has changed: all of the control is stale.
  if (composed_valid_ && !(composed_ == CurrentLayout())) return InvalidateControl();
  const QRect q = ToLogical(m);
  // Kept in logical coordinates beside Qt's own dirty region, because on_repaint_now and
  // TakeSnapshot must know what is still unpainted.
  pending_ += q;
  update(q);
}

void TOrvanescreen::InvalidateControl() {
  if (destroying_) return;
  pending_ += rect();
  update();
}

// Gathers what decides where things lie and what lies under the picture, but not the screen
// image's pixels, whose changes arrive through InvalidateArea. A missing background counts as
// bmNone, so switching the mode without one does not make the control stale.
TOrvanescreen::Layout TOrvanescreen::CurrentLayout() const {
  const gfx::Rect client = Client();
  const gfx::Bitmap& screen = engine_->ScreenImage();
  return {client,
          picture_rect_,
          stretch_ ? ShownArea(picture_rect_, client, true, stretch_fine_) : picture_rect_,
          screen.Width(),
          screen.Height(),
          Color(),
          bg_picture_.Empty() ? bmNone : bg_mode_,
          bg_generation_};
}

QRegion TOrvanescreen::ToDevice(const QRegion& r) const {
  QRegion out;
  for (const QRect& q : r) {
    const gfx::Rect d = ToDevice(q);
    // Outward rounding can make neighbouring rectangles overlap; the region merges them, so no
    // pixel is listed twice.
    if (!d.Empty()) out += ToQRect(d);
  }
  return out;
}

// Gives a view of the window's own buffer in this control's coordinates. An empty frame tells the
// caller to use the painter or to compose the pixels itself.
native_frame::Frame TOrvanescreen::WindowFrame() const {
  QBackingStore* store = backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  // The cast below is valid only for a raster window, whose paint device is a QImage.
  if (!device || device->devType() != QInternal::Image) return {};
  auto& image = *static_cast<QImage*>(device);
  const qreal k = Scale();
  if (image.devicePixelRatio() != k) return {};
  const QPointF at = QPointF(mapTo(window(), QPoint(0, 0))) * k;
  // A control that starts between device pixels is drawn by the painter, not pixel by pixel.
  if (at.x() != qRound(at.x()) || at.y() != qRound(at.y())) return {};
  // The offsets are the image's top-left seen from the control: at scale 1, a control at (30, 20)
  // in the window gives (-30, -20).
  return native_frame::FrameOf(image, -qRound(at.x()), -qRound(at.y()), Client());
}

// Walks from this control up to the window and collects the siblings stacked above it at each
// level. In the shared window buffer those places hold their pixels, not ours.
QRegion TOrvanescreen::Covered() const {
  QRegion covered;
  for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    const QObjectList& siblings = parent->children();
    // Later children are stacked above earlier ones.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
      if (!sibling || sibling->isWindow() || !sibling->isVisible()) continue;
      // A sibling counts with its whole rectangle even where it is see-through; a snapshot then
      // composes those pixels afresh instead of reading them.
      covered += QRect(mapFrom(parent, sibling->pos()), sibling->size());
    }
  }
  return ToDevice(covered & rect());
}

void TOrvanescreen::ComposeBackBuffer(QImage& buffer, const QRegion& area, bool relayout) {
  const gfx::Rect client = Client();
  // A buffer of another size has no pixels worth keeping, so it is replaced and composed in full,
  // whatever area says. An empty client leaves a null image and nothing to draw.
  if (buffer.width() != client.right || buffer.height() != client.bottom) {
    buffer = client.Empty() ? QImage() : QImage(client.right, client.bottom, QImage::Format_RGB32);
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

// Paints colour, background and screen image in that order, each clipped to the wanted rectangle.
// It reads the current state only and does not touch pending_ or painted_, so paints and snapshots
// can both use it for any part of the control.
void TOrvanescreen::ComposeRect(const native_frame::Frame& frame, const gfx::Rect& area) {
  const gfx::Rect client = Client();
  const gfx::Rect r = gfx::Intersect(area, client);
  if (r.Empty()) return;
  const gfx::Bitmap& screen = engine_->ScreenImage();
  const gfx::Rect shown =
      screen.Empty() ? gfx::Rect{} : (stretch_ ? ShownArea(picture_rect_, client, true, stretch_fine_)
                                               : picture_rect_);
  // Where the picture covers the whole rectangle, colour and background would be painted over.
  if (gfx::Intersect(r, shown) != r) {
    // The colour comes first because a centred background, or none, leaves gaps.
    native_frame::Fill(frame, r, Color());
    if (!bg_picture_.Empty()) {
      const int w = bg_picture_.Width(), h = bg_picture_.Height();
      switch (bg_mode_) {
        // With tiles 100 high and r from 250 up to 320, i runs from 250 / 100 = 2 to 319 / 100 =
        // 3, so two rows of tiles are drawn.
        case bmTiled:
          // One spare row and column, clipped; only the tiles meeting r are drawn.
          for (int i = r.top / h; i <= std::min(client.bottom / h, (r.bottom - 1) / h); ++i)
            for (int j = r.left / w; j <= std::min(client.right / w, (r.right - 1) / w); ++j)
              native_frame::Draw(frame, r, w * j, h * i, bg_picture_);
          break;
        case bmStretched:
          native_frame::Stretch(frame, r, client, bg_picture_, bg_picture_.Bounds());
          break;
        case bmCentered:
          native_frame::Draw(frame, r, (client.right - w) / 2, (client.bottom - h) / 2, bg_picture_);
          break;
        case bmNone: break;
      }
    }
  }
  if (screen.Empty()) return;
  if (!stretch_) {
    native_frame::Draw(frame, r, picture_rect_.left, picture_rect_.top, screen);
  } else {
    native_frame::Stretch(frame, r, shown, screen, screen.Bounds());
  }
}

// Reads the shown area of the control back onto the whole of snapshot. The back buffer is the
// first source, then the window's buffer, then fresh composition for whatever remains.
void TOrvanescreen::TakeSnapshot(gfx::Bitmap& snapshot) {
  // The rectangle depends on the size of the engine's screen image, which may have changed since
  // it was last computed.
  UpdatePictureRect();
  const gfx::Rect client = Client();
  const gfx::Rect s = ShownArea(picture_rect_, client, stretch_, stretch_fine_);
  const gfx::Rect inside = gfx::Intersect(s, client);
  // Pixels whose source lies outside the control show the colour.
  if (inside != s) gfx::FillRect(snapshot, snapshot.Bounds(), Color());
  if (inside.Empty()) return;
  // A back buffer whose size differs from the client's dates from before a resize and is passed
  // over.
  if (!back_buffer_.isNull() && back_buffer_.width() == client.right && back_buffer_.height() == client.bottom) {
    native_frame::StretchOut(snapshot, native_frame::FrameOf(back_buffer_, 0, 0, client), s, inside);
    return;
  }
  // What the window shows where it holds this control's pixels; what the control would show
  // where they are covered, wait for a repaint, or were never painted.
  const native_frame::Frame window = WindowFrame();
  QRegion taken;
  if (!window.Empty()) {
    // The sum is done in device pixels, so pending_ is converted first. Its outward rounding errs
    // towards composing a pixel again rather than reading a stale one.
    taken = (painted_ - ToDevice(pending_) - Covered()) & ToQRect(gfx::Intersect(inside, window.area));
    for (const QRect& r : taken)
      native_frame::StretchOut(snapshot, window, s, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }
  // Composed a band at a time, so that a never painted control costs no window-sized buffer.
  constexpr int kBand = 64;
  for (const QRect& q : QRegion(ToQRect(inside)) - taken) {
    // One image serves all bands of a rectangle: 150 rows go through it as 64, 64 and 22, and the
    // frame's area keeps the last band to its own rows.
    QImage band(q.width(), std::min(kBand, q.height()), QImage::Format_RGB32);
    for (int top = q.top(); top <= q.bottom(); top += kBand) {
      const gfx::Rect r{q.left(), top, q.right() + 1, std::min(q.bottom() + 1, top + kBand)};
      const native_frame::Frame frame = native_frame::FrameOf(band, r.left, r.top, r);
      ComposeRect(frame, r);
      native_frame::StretchOut(snapshot, frame, s, r);
    }
  }
}

// Returns a copy of what was last painted, or a null image when neither buffer holds the whole
// control.
QImage TOrvanescreen::Shown() const {
  if (!back_buffer_.isNull()) return back_buffer_.copy();
  const native_frame::Frame window = WindowFrame();
  const gfx::Rect client = Client();
  if (window.Empty() || window.area != client || !composed_valid_) return {};
  QImage out(client.right, client.bottom, QImage::Format_RGB32);
  for (int y = 0; y < client.bottom; ++y)
    std::copy_n(window.At(0, y), client.right, reinterpret_cast<std::uint32_t*>(out.scanLine(y)));
  return out;
}

void TOrvanescreen::PaintThroughBackBuffer(QImage& buffer, const QRegion& area, bool relayout) {
  ComposeBackBuffer(buffer, area, relayout);
  // Null here means an empty client, and a painter would have nothing to draw.
  if (buffer.isNull()) return;
  const qreal k = Scale();
  buffer.setDevicePixelRatio(k);
  QPainter painter(this);
  for (const QRect& r : area) {
    const QRectF target(r.left() / k, r.top() / k, r.width() / k, r.height() / k);
    if (!draw_transparent_) {
      painter.drawImage(target, buffer, QRectF(r));
      continue;
    }
    // Pixels of the key colour let what lies under the control show through.
    QImage keyed = buffer.copy(r).convertToFormat(QImage::Format_ARGB32);
    // The key has red in its low byte while qRgb takes red first, so the bytes are picked apart.
    // The comparison masks out alpha, and a matching pixel becomes 0, which is fully transparent.
    const QRgb key = qRgb(transparent_key_ & 0xFF, (transparent_key_ >> 8) & 0xFF,
                          (transparent_key_ >> 16) & 0xFF);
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
  if (Painting()) return;
  // Marks the paint as running, so that a nested paint returns at once and the setters do not
  // invalidate. Done clears the mark on every way out, including the early return for other
  // targets.
  engine_->SetPainting(true);
  struct Done {
    transitions::TransitionEngine& engine;
    ~Done() { engine.SetPainting(false); }
  } done{*engine_};
  const FrameCosts::Span span(costs_.get(), FrameCosts::Span::kPaint);
  const QRegion area = ToDevice(event->region());
  if (costs_)
    for (const QRect& r : area) costs_->CountPainted(std::int64_t{r.width()} * r.height());
  // A paint can also go elsewhere (a grab, a render into a picture): that one changes nothing
  // of what the window shows.
  QPoint unused;
  QBackingStore* store = backingStore();
  if (!store || redirected(&unused) != store->paintDevice()) {
    // A null image makes the whole control be composed into a temporary one, while composed_,
    // pending_ and painted_ stay as the window left them.
    QImage elsewhere;
    PaintThroughBackBuffer(elsewhere, area, true);
    return;
  }
  const Layout now = CurrentLayout();
  // Must be worked out before composed_ is overwritten. The full repaint requested at the end then
  // finds equal layouts, so it does not request another.
  const bool relayout = !composed_valid_ || !(composed_ == now);
  composed_ = now;
  composed_valid_ = true;
  // Emptied before the last step, which may mark the whole control stale again; clearing it later
  // would lose that mark.
  pending_ = QRegion();
  // Key-colour transparency needs the painter to blend over what lies beneath, so it does not
  // write into the window's buffer directly.
  const native_frame::Frame window = draw_transparent_ ? native_frame::Frame{} : WindowFrame();
  if (!window.Empty()) {
    // Straight into the window's buffer: no copy of the control of our own.
    back_buffer_ = QImage();
    for (const QRect& r : area) ComposeRect(window, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    // painted_ adds up the device pixels of the window's buffer that are ours. Places under higher
    // siblings are taken out, as those draw over them.
    painted_ = ((painted_ + area) & ToQRect(window.area)) - Covered();
  } else {
    PaintThroughBackBuffer(back_buffer_, area, relayout);
    // The back buffer now holds the pixels, so the window's buffer is no longer relied on.
    painted_ = QRegion();
  }
  // Whatever was not painted now still shows the old look.
  if (relayout && area != QRegion(ToQRect(Client()))) InvalidateControl();
}

void TOrvanescreen::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // After a move the window's buffer holds other pixels at our new place, so snapshots compose
  // their own until the next paint.
  painted_ = QRegion();
}

void TOrvanescreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // While hidden, our place in the window's buffer can be painted by whatever lies beneath.
  painted_ = QRegion();
}

void TOrvanescreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  painted_ = QRegion();
  // Placement depends on the client size, so it is renewed before the repaint is requested.
  if (!picture_.Empty()) UpdatePictureRect();
  if (!engine_->ScreenImage().Empty() && !Painting()) InvalidateControl();
}

void TOrvanescreen::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (OnMouseEnter && !destroying_) OnMouseEnter();
}

void TOrvanescreen::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (OnMouseLeave && !destroying_) OnMouseLeave();
}

}  // namespace show
