/*
 * Joins the transition engine to a control: a loaded picture is kept in picture_, Execute hands it
 * to the engine, and the engine calls back with the areas that changed, which are mapped onto the
 * control and marked for repaint. For painting, BeginPaint notes the layout and ComposeRect draws
 * colour, background and screen image in that order. The noted layout tells later changes whether
 * a part or the whole of the control is stale.
 */
#include "show/transition_surface.h"

#include <algorithm>

#include "gfx/copies.h"
#include "gfx/rect_ops.h"
#include "show/load_picture_file.h"
#include "show/surface_geometry.h"

namespace show {

TransitionSurface::TransitionSurface(std::shared_ptr<transitions::MainThread> loop,
                                     std::shared_ptr<FrameCosts> costs)
    : costs_(std::move(costs)),
      loop_(std::move(loop)),
      engine_(std::make_unique<transitions::TransitionEngine>(loop_)) {
  // The engine's callbacks hold a bare this, so the surface must stay where it is and outlive the
  // engine.
  engine_->on_invalidate = [this](const gfx::Rect& r) { InvalidateArea(r); };
  engine_->on_repaint_now = [this] { RepaintNow(); };
  engine_->take_snapshot = [this](gfx::Bitmap& snapshot) { TakeSnapshot(snapshot); };
}

TransitionSurface::~TransitionSurface() {
  // Set before the engine goes: a callback made while it shuts down must not invalidate a control
  // whose derived part is already destroyed.
  destroying_ = true;
  // A running transition ends here: its timers and end notice go with the engine.
  engine_.reset();
}

void TransitionSurface::SetPicture(const gfx::Bitmap& picture) {
  picture_ = picture;
  PictureChanged();
}

void TransitionSurface::PictureChanged() {
  if (destroying_) return;
  if (!picture_.Empty() && auto_size_ && !aligned_) ResizeToPicture();
  if (OnChange) OnChange();
}

void TransitionSurface::SetBgPicture(const gfx::Bitmap& picture) {
  bg_picture_ = picture;
  // The layout compares this counter instead of pixels. It also catches a change made during a
  // paint, when nothing is invalidated: the next layout comparison differs.
  ++bg_generation_;
  if (bg_mode_ != bmNone && !Painting()) InvalidateControl();
}

void TransitionSurface::SetBgMode(TBackgroundMode mode) {
  bg_mode_ = mode;
  if (!bg_picture_.Empty() && !Painting()) InvalidateControl();
}

void TransitionSurface::SetCenter(bool center) {
  center_ = center;
  Relayout();
}

void TransitionSurface::SetStretch(bool stretch) {
  stretch_ = stretch;
  Relayout();
}

void TransitionSurface::SetStretchFine(bool stretch_fine) {
  stretch_fine_ = stretch_fine;
  Relayout();
}

void TransitionSurface::Relayout() {
  if (!picture_.Empty()) UpdatePictureRect();
  if (!engine_->ScreenImage().Empty() && !Painting()) InvalidateControl();
}

void TransitionSurface::ClientChanged() {
  if (!picture_.Empty()) UpdatePictureRect();
  if (!engine_->ScreenImage().Empty() && !Painting()) InvalidateControl();
}

void TransitionSurface::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  if (auto_size && !picture_.Empty() && !aligned_) ResizeToPicture();
}

void TransitionSurface::UpdatePictureRect() {
  // The screen image is what gets placed, not picture_, which may already hold the next picture in
  // another size. Without a screen image the old rectangle stays.
  const gfx::Bitmap& screen = engine_->ScreenImage();
  if (screen.Empty()) return;
  picture_rect_ = PlacePicture(screen.Width(), screen.Height(), Client(), center_);
}

void TransitionSurface::LoadPictureFile(const std::string& file_name) {
  // Preparation takes colour and pixel ratio from presentation_, so both are brought up to date
  // before a load.
  presentation_.Color = Color();
  presentation_.CaptionFont.PixelRatio = Scale();
  if (show::LoadPictureFile(file_name, presentation_, Client(), prepared_)) SetPicture(prepared_.Picture);
}

void TransitionSurface::LoadScrambledPictureFile(const std::string& file_name) {
  presentation_.Color = Color();
  presentation_.CaptionFont.PixelRatio = Scale();
  if (show::LoadScrambledPicture(file_name, presentation_, Client(), prepared_))
    SetPicture(prepared_.Picture);
}

void TransitionSurface::Execute() { engine_->Execute(picture_); }

void TransitionSurface::Clear() {
  if (engine_->Clear()) InvalidateControl();
}

void TransitionSurface::InvalidateArea(const gfx::Rect& r) {
  if (destroying_ || r.Empty()) return;
  const gfx::Rect client = Client();
  gfx::Rect m = MapInvalidArea(r, picture_rect_, client, center_, stretch_, stretch_fine_);
  // Scaled, a changed source pixel reaches the screen pixels sampling it, which the rounded
  // mapping can miss by one (or lose altogether when the picture shrinks).
  if (stretch_) m = gfx::Intersect({m.left - 1, m.top - 1, m.right + 1, m.bottom + 1}, client);
  if (m.Empty()) return;
  // Where the picture lies or what lies under it has changed: all of the control is stale.
  if (composed_valid_ && !(composed_ == CurrentLayout())) return InvalidateControl();
  InvalidateDeviceArea(m);
}

bool TransitionSurface::BeginPaint() {
  // The new layout is recorded at once, so a second call with nothing changed returns false; a
  // paint must call this once and keep the answer.
  const Layout now = CurrentLayout();
  const bool relayout = !composed_valid_ || !(composed_ == now);
  composed_ = now;
  composed_valid_ = true;
  return relayout;
}

gfx::Rect TransitionSurface::ShownPart() const {
  if (engine_->ScreenImage().Empty()) return {};
  return stretch_ ? ShownArea(picture_rect_, Client(), true, stretch_fine_) : picture_rect_;
}

TransitionSurface::Layout TransitionSurface::CurrentLayout() const {
  const gfx::Rect client = Client();
  const gfx::Bitmap& screen = engine_->ScreenImage();
  // A background mode without a background picture counts as bmNone, since it makes no visible
  // difference.
  return {client,
          picture_rect_,
          stretch_ ? ShownArea(picture_rect_, client, true, stretch_fine_) : picture_rect_,
          screen.Width(),
          screen.Height(),
          Color(),
          bg_picture_.Empty() ? bmNone : bg_mode_,
          bg_generation_};
}

void TransitionSurface::ComposeRect(const native_frame::Frame& frame, const gfx::Rect& area) const {
  const gfx::Rect client = Client();
  const gfx::Rect r = gfx::Intersect(area, client);
  if (r.Empty()) return;
  const gfx::Bitmap& screen = engine_->ScreenImage();
  const gfx::Rect shown = ShownPart();
  // Where the picture covers the whole rectangle, colour and background would be painted over.
  if (gfx::Intersect(r, shown) != r) {
    native_frame::Fill(frame, r, Color());
    if (!bg_picture_.Empty()) {
      const int w = bg_picture_.Width(), h = bg_picture_.Height();
      switch (bg_mode_) {
        // For r from 130 to 200 and tiles 64 high, i runs from 2 to 3 and the rows start at 128
        // and 192. Taking r.bottom - 1 leaves out a row that would start right at the bottom edge.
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

gfx::Rect TransitionSurface::PrepareSnapshot(gfx::Bitmap& snapshot, gfx::Rect& s) {
  // The screen image may have changed since it was last placed, so the rectangle is renewed before
  // s is derived from it.
  UpdatePictureRect();
  const gfx::Rect client = Client();
  s = ShownArea(picture_rect_, client, stretch_, stretch_fine_);
  const gfx::Rect inside = gfx::Intersect(s, client);
  // Pixels whose source lies outside the control show the colour.
  if (inside != s) gfx::FillRect(snapshot, snapshot.Bounds(), Color());
  return inside;
}

void TransitionSurface::ComposeIntoSnapshot(gfx::Bitmap& snapshot, const gfx::Rect& from) const {
  const gfx::Rect s = ShownArea(picture_rect_, Client(), stretch_, stretch_fine_);
  // The part is composed in bands of at most 64 rows, which share one buffer and are scaled out in
  // turn: 1920x1080 takes 17 bands, the last with 56 rows.
  constexpr int kBand = 64;
  std::vector<std::uint32_t> band(static_cast<std::size_t>(from.Width()) * std::min(kBand, from.Height()));
  for (int top = from.top; top < from.bottom; top += kBand) {
    const gfx::Rect r{from.left, top, from.right, std::min(from.bottom, top + kBand)};
    const native_frame::Frame frame{reinterpret_cast<std::uint8_t*>(band.data()),
                                    static_cast<std::ptrdiff_t>(from.Width()) * 4, r};
    ComposeRect(frame, r);
    native_frame::StretchOut(snapshot, frame, s, r);
  }
}

void TransitionSurface::TakeSnapshot(gfx::Bitmap& snapshot) {
  gfx::Rect s;
  const gfx::Rect inside = PrepareSnapshot(snapshot, s);
  // The band buffer is sized from this rectangle, so an empty one must not reach
  // ComposeIntoSnapshot.
  if (!inside.Empty()) ComposeIntoSnapshot(snapshot, inside);
}

}  // namespace show
