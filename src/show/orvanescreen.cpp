#include "show/orvanescreen.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "gfx/copies.h"
#include "show/load_picture_file.h"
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
  if (!picture_.Empty() && !aligned_) resize(picture_.Width(), picture_.Height());
}

void TOrvanescreen::UpdatePictureRect() {
  const gfx::Bitmap& screen = engine_->ScreenImage();
  if (screen.Empty()) return;
  picture_rect_ = PlacePicture(screen.Width(), screen.Height(), Client(), center_);
}

void TOrvanescreen::LoadPictureFile(const std::string& file_name) {
  presentation_.Color = Color();
  if (show::LoadPictureFile(file_name, presentation_, Client(), prepared_))
    SetPicture(prepared_.Picture);
}

void TOrvanescreen::LoadScrambledPictureFile(const std::string& file_name) {
  presentation_.Color = Color();
  if (show::LoadScrambledPicture(file_name, presentation_, Client(), prepared_))
    SetPicture(prepared_.Picture);
}

void TOrvanescreen::Execute() { engine_->Execute(picture_); }

void TOrvanescreen::Clear() {
  if (engine_->Clear()) InvalidateControl();
}

void TOrvanescreen::InvalidateArea(const gfx::Rect& r) {
  if (destroying_) return;
  const gfx::Rect m = MapInvalidArea(r, picture_rect_, Client(), center_, stretch_, stretch_fine_);
  if (m.Empty()) return;
  pending_ += ToQRect(m);
  update(ToQRect(m));
}

void TOrvanescreen::InvalidateControl() {
  if (destroying_) return;
  pending_ += rect();
  update();
}

void TOrvanescreen::ComposeBackBuffer() {
  const gfx::Rect client = Client();
  if (back_buffer_.Width() != client.right || back_buffer_.Height() != client.bottom)
    back_buffer_.Resize(client.right, client.bottom);
  gfx::FillRect(back_buffer_, client, Color());
  if (!bg_picture_.Empty()) {
    const int w = bg_picture_.Width(), h = bg_picture_.Height();
    switch (bg_mode_) {
      case bmTiled:
        // One spare row and column, clipped.
        for (int i = 0; i <= client.bottom / h; ++i)
          for (int j = 0; j <= client.right / w; ++j) gfx::Draw(back_buffer_, w * j, h * i, bg_picture_);
        break;
      case bmStretched: gfx::StretchCopy(back_buffer_, client, bg_picture_, bg_picture_.Bounds()); break;
      case bmCentered:
        gfx::Draw(back_buffer_, (client.right - w) / 2, (client.bottom - h) / 2, bg_picture_);
        break;
      case bmNone: break;
    }
  }
  const gfx::Bitmap& screen = engine_->ScreenImage();
  if (screen.Empty()) return;
  if (!stretch_) {
    gfx::Draw(back_buffer_, picture_rect_.left, picture_rect_.top, screen);
  } else {
    gfx::StretchCopy(back_buffer_, ShownArea(picture_rect_, client, true, stretch_fine_), screen,
                     screen.Bounds());
  }
}

void TOrvanescreen::TakeSnapshot(gfx::Bitmap& snapshot) {
  UpdatePictureRect();
  // A control that was never painted has no back buffer yet: compose what it would show.
  if (back_buffer_.Width() != width() || back_buffer_.Height() != height()) ComposeBackBuffer();
  gfx::FillRect(snapshot, snapshot.Bounds(), Color());
  gfx::StretchCopy(snapshot, snapshot.Bounds(), back_buffer_,
                   ShownArea(picture_rect_, Client(), stretch_, stretch_fine_));
}

void TOrvanescreen::paintEvent(QPaintEvent*) {
  if (Painting()) return;
  engine_->SetPainting(true);
  struct Done {
    transitions::TransitionEngine& engine;
    ~Done() { engine.SetPainting(false); }
  } done{*engine_};
  ComposeBackBuffer();
  pending_ = QRegion();
  if (back_buffer_.Empty()) return;
  QImage image(back_buffer_.Data(), back_buffer_.Width(), back_buffer_.Height(), back_buffer_.Stride(),
               QImage::Format_BGR888);
  QPainter painter(this);
  if (!draw_transparent_) {
    painter.drawImage(0, 0, image);
    return;
  }
  // Pixels of the key colour let what lies under the control show through.
  QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(transparent_key_ & 0xFF, (transparent_key_ >> 8) & 0xFF,
                        (transparent_key_ >> 16) & 0xFF);
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
  }
  painter.drawImage(0, 0, keyed);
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
