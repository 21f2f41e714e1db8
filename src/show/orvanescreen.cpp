#include "show/orvanescreen.h"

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

std::uint32_t ToColorRef(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

QRect ToQRect(const gfx::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

TOrvanescreen::TOrvanescreen(QWidget* parent)
    : QWidget(parent),
      engine_(std::make_unique<transitions::TransitionEngine>(std::make_shared<QtMainThread>())) {
  // The back buffer covers every pixel, so nothing is erased under it: no flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(100, 100);
  engine_->SetColor(ToColorRef(palette().color(QPalette::Window)));
  engine_->on_invalidate = [this](const gfx::Rect& r) { InvalidateArea(r); };
  engine_->on_repaint_now = [this] {
    if (!pending_.isEmpty() && isVisible()) repaint(pending_);
  };
  engine_->take_snapshot = [this](gfx::Bitmap& snapshot) { TakeSnapshot(snapshot); };
}

TOrvanescreen::~TOrvanescreen() {
  destroying_ = true;
  // The engine lets go of a living pacing thread: its queued steps and end notice find no
  // surface.
  engine_.reset();
}

void TOrvanescreen::SetPicture(const gfx::Bitmap& picture) {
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
  if (!picture_.Empty() && !aligned_) resize(qCeil(picture_.Width() / k), qCeil(picture_.Height() / k));
}

void TOrvanescreen::UpdatePictureRect() {
  const gfx::Bitmap& screen = engine_->ScreenImage();
  if (screen.Empty()) return;
  picture_rect_ = PlacePicture(screen.Width(), screen.Height(), Client(), center_);
}

void TOrvanescreen::LoadPictureFile(const std::string& file_name) {
  presentation_.Color = Color();
  presentation_.CaptionFont.PixelRatio = Scale();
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
  const int left = qFloor(r.left / k), top = qFloor(r.top / k);
  return QRect(QPoint(left, top), QPoint(qCeil(r.right / k) - 1, qCeil(r.bottom / k) - 1));
}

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

void TOrvanescreen::InvalidateArea(const gfx::Rect& r) {
  if (destroying_ || r.Empty()) return;
  gfx::Rect m = MapInvalidArea(r, picture_rect_, Client(), center_, stretch_, stretch_fine_);
  // Scaled, a changed source pixel reaches the screen pixels sampling it, which the rounded
  // mapping can miss by one (or lose altogether when the picture shrinks).
  if (stretch_) m = gfx::Intersect({m.left - 1, m.top - 1, m.right + 1, m.bottom + 1}, Client());
  if (m.Empty()) return;
  const QRect q = ToLogical(m);
  pending_ += q;
  update(q);
}

void TOrvanescreen::InvalidateControl() {
  if (destroying_) return;
  pending_ += rect();
  update();
}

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

void TOrvanescreen::ComposeBackBuffer(const QRegion& area) {
  const Layout now = CurrentLayout();
  if (back_buffer_.width() != now.client.right || back_buffer_.height() != now.client.bottom) {
    back_buffer_ = now.client.Empty() ? QImage()
                                      : QImage(now.client.right, now.client.bottom, QImage::Format_RGB32);
    composed_valid_ = false;
  }
  if (back_buffer_.isNull()) return;
  if (!composed_valid_ || !(composed_ == now)) {
    ComposeRect(now.client);
    composed_ = now;
    composed_valid_ = true;
    return;
  }
  for (const QRect& r : area) ComposeRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

void TOrvanescreen::ComposeRect(const gfx::Rect& area) {
  const gfx::Rect client = Client();
  const gfx::Rect r = gfx::Intersect(area, client);
  if (r.Empty()) return;
  const gfx::Bitmap& screen = engine_->ScreenImage();
  const gfx::Rect shown =
      screen.Empty() ? gfx::Rect{} : (stretch_ ? ShownArea(picture_rect_, client, true, stretch_fine_)
                                               : picture_rect_);
  // Where the picture covers the whole rectangle, colour and background would be painted over.
  if (gfx::Intersect(r, shown) != r) {
    native_frame::Fill(back_buffer_, r, Color());
    if (!bg_picture_.Empty()) {
      const int w = bg_picture_.Width(), h = bg_picture_.Height();
      switch (bg_mode_) {
        case bmTiled:
          // One spare row and column, clipped; only the tiles meeting r are drawn.
          for (int i = r.top / h; i <= std::min(client.bottom / h, (r.bottom - 1) / h); ++i)
            for (int j = r.left / w; j <= std::min(client.right / w, (r.right - 1) / w); ++j)
              native_frame::Draw(back_buffer_, r, w * j, h * i, bg_picture_);
          break;
        case bmStretched:
          native_frame::Stretch(back_buffer_, r, client, bg_picture_, bg_picture_.Bounds());
          break;
        case bmCentered:
          native_frame::Draw(back_buffer_, r, (client.right - w) / 2, (client.bottom - h) / 2, bg_picture_);
          break;
        case bmNone: break;
      }
    }
  }
  if (screen.Empty()) return;
  if (!stretch_) {
    native_frame::Draw(back_buffer_, r, picture_rect_.left, picture_rect_.top, screen);
  } else {
    native_frame::Stretch(back_buffer_, r, shown, screen, screen.Bounds());
  }
}

void TOrvanescreen::TakeSnapshot(gfx::Bitmap& snapshot) {
  UpdatePictureRect();
  // A control that was never painted has no back buffer yet: compose what it would show.
  // Otherwise the back buffer holds what was last shown, which is what the viewer saw.
  const gfx::Rect client = Client();
  if (back_buffer_.width() != client.right || back_buffer_.height() != client.bottom)
    ComposeBackBuffer(QRegion());
  gfx::FillRect(snapshot, snapshot.Bounds(), Color());
  if (back_buffer_.isNull()) return;
  native_frame::StretchOut(snapshot, back_buffer_, ShownArea(picture_rect_, client, stretch_, stretch_fine_));
}

void TOrvanescreen::paintEvent(QPaintEvent* event) {
  if (Painting()) return;
  engine_->SetPainting(true);
  struct Done {
    transitions::TransitionEngine& engine;
    ~Done() { engine.SetPainting(false); }
  } done{*engine_};
  QRegion area;  // device pixels
  for (const QRect& r : event->region()) {
    const gfx::Rect d = ToDevice(r);
    if (!d.Empty()) area += ToQRect(d);
  }
  ComposeBackBuffer(area);
  pending_ = QRegion();
  if (back_buffer_.isNull()) return;
  const qreal k = Scale();
  back_buffer_.setDevicePixelRatio(k);
  QPainter painter(this);
  for (const QRect& r : area) {
    const QRectF target(r.left() / k, r.top() / k, r.width() / k, r.height() / k);
    if (!draw_transparent_) {
      painter.drawImage(target, back_buffer_, QRectF(r));
      continue;
    }
    // Pixels of the key colour let what lies under the control show through.
    QImage keyed = back_buffer_.copy(r).convertToFormat(QImage::Format_ARGB32);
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

void TOrvanescreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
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
