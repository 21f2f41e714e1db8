#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "gfx/bitmap.h"
#include "show/frame_costs.h"
#include "show/native_frame.h"
#include "show/presentation_settings.h"
#include "transitions/transition_engine.h"

namespace show {

enum TBackgroundMode { bmNone = 0, bmTiled = 1, bmStretched = 2, bmCentered = 3 };

// The transition surface: shows its screen image (centred, stretched or fitted) over a colour
// and a background picture, and changes it into the next picture through a numbered effect.
// The frames come from the transition engine; this widget paints them and supplies the
// snapshot of what the viewer saw when a transition starts.
class TOrvanescreen : public QWidget {
 public:
  explicit TOrvanescreen(QWidget* parent = nullptr);
  ~TOrvanescreen() override;

  // The incoming picture; assigning copies it, an empty bitmap clears it.
  const gfx::Bitmap& Picture() const { return picture_; }
  void SetPicture(const gfx::Bitmap& picture);
  const gfx::Bitmap& BgPicture() const { return bg_picture_; }
  void SetBgPicture(const gfx::Bitmap& picture);
  TBackgroundMode BgMode() const { return bg_mode_; }
  void SetBgMode(TBackgroundMode mode);
  bool Center() const { return center_; }
  void SetCenter(bool center);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool StretchFine() const { return stretch_fine_; }
  void SetStretchFine(bool stretch_fine);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool auto_size);
  std::uint32_t Color() const { return engine_->Color(); }  // 0x00BBGGRR
  void SetColor(std::uint32_t color) { engine_->SetColor(color); }
  bool DrawTransparent() const { return draw_transparent_; }
  void SetDrawTransparent(bool on) { draw_transparent_ = on; }
  std::uint32_t TransparentKeyColor() const { return transparent_key_; }
  void SetTransparentKeyColor(std::uint32_t color) { transparent_key_ = color; }
  // Whether the control is sized by its owner's layout (Align other than none).
  void SetAligned(bool aligned) { aligned_ = aligned; }

  // Step, Delay, Manual, Reverse, Style, Threaded, Frozen, Progress, Busy and the frame
  // events live on the engine.
  transitions::TransitionEngine& Engine() { return *engine_; }

  // Null unless the show's costs are measured.
  FrameCosts* Costs() const { return costs_.get(); }

  // The members that steer picture preparation on load.
  PresentationSettings& Presentation() { return presentation_; }
  SurfacePicture& Prepared() { return prepared_; }
  // Loads and prepares a picture file into Picture; failures leave Picture as it was.
  void LoadPictureFile(const std::string& file_name);
  // The same for a picture stored with every byte inverted.
  void LoadScrambledPictureFile(const std::string& file_name);

  void Execute();
  void Stop() { engine_->Stop(); }
  void Clear();
  void SetProgress(int value) { engine_->SetProgress(value); }

  // Geometry is in device pixels: a picture of the control's device size shows 1:1 however
  // the desktop scales its windows.
  const gfx::Rect& PictureRect() const { return picture_rect_; }
  gfx::Rect Client() const;
  // A copy of what the control shows, in the window system's 32-bit format (null before it
  // was painted).
  QImage Shown() const;
  bool Painting() const { return engine_->Painting(); }
  // The part of the control marked for repaint and not yet painted.
  const QRegion& PendingRepaint() const { return pending_; }

  std::function<void()> OnChange;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  qreal Scale() const { return devicePixelRatioF(); }
  QRect ToLogical(const gfx::Rect& r) const;
  gfx::Rect ToDevice(const QRect& r) const;
  QRegion ToDevice(const QRegion& r) const;
  void PictureChanged();
  void BgPictureChanged();
  void UpdatePictureRect();
  void AdjustClientSize();
  void InvalidateArea(const gfx::Rect& r);
  void InvalidateControl();
  // The control's pixels in the window's own buffer, where painting can write them straight;
  // empty where it cannot.
  native_frame::Frame WindowFrame() const;
  // Device pixels of the control that widgets stacked above it cover.
  QRegion Covered() const;
  // Brings buffer, the whole control, up to date inside area (device pixels), or everywhere
  // when what lies under the picture or where the picture lies has changed since the last time.
  void ComposeBackBuffer(QImage& buffer, const QRegion& area, bool relayout);
  // Composes area in buffer and draws it from there with a painter.
  void PaintThroughBackBuffer(QImage& buffer, const QRegion& area, bool relayout);
  void ComposeRect(const native_frame::Frame& frame, const gfx::Rect& r);
  struct Layout {
    gfx::Rect client, picture_rect, shown;
    int screen_w = 0, screen_h = 0;
    std::uint32_t color = 0;
    TBackgroundMode bg_mode = bmNone;
    std::uint64_t bg_generation = 0;
    bool operator==(const Layout&) const = default;
  };
  Layout CurrentLayout() const;
  void TakeSnapshot(gfx::Bitmap& snapshot);

  std::shared_ptr<FrameCosts> costs_;  // null unless the show is measured
  std::unique_ptr<transitions::TransitionEngine> engine_;
  gfx::Bitmap picture_;
  gfx::Bitmap bg_picture_;
  // Only for paints that cannot write the window's buffer (a transparent key, another pixel
  // format, a grab): then the control is composed here and drawn from here.
  QImage back_buffer_;
  Layout composed_;  // what the control was last painted for
  bool composed_valid_ = false;
  // Device pixels of the window's buffer that hold what this control painted there; the
  // snapshot takes them, less what is covered or waits for a repaint.
  QRegion painted_;
  std::uint64_t bg_generation_ = 0;
  gfx::Rect picture_rect_;
  TBackgroundMode bg_mode_ = bmTiled;
  bool center_ = false;
  bool stretch_ = false;
  bool stretch_fine_ = false;
  bool auto_size_ = true;
  bool aligned_ = false;
  bool draw_transparent_ = false;
  std::uint32_t transparent_key_ = 0;
  bool destroying_ = false;
  QRegion pending_;
  PresentationSettings presentation_;
  SurfacePicture prepared_;
};

}  // namespace show
