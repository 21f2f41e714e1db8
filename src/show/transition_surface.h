#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gfx/bitmap.h"
#include "show/frame_costs.h"
#include "show/native_frame.h"
#include "show/presentation_settings.h"
#include "transitions/main_thread.h"
#include "transitions/transition_engine.h"

namespace show {

enum TBackgroundMode { bmNone = 0, bmTiled = 1, bmStretched = 2, bmCentered = 3 };

// The transition surface as every window layer shares it: the incoming picture and how it is
// loaded and prepared, the colour and background under it, where the screen image lies in the
// control, which part of the control a changed frame makes stale, and how a rectangle of the
// control is composed. The frames come from the transition engine. A window layer's control
// derives from it, says how big it is, marks what goes stale for repaint and puts the composed
// pixels on screen; without a window (a show's rules under test) nothing is put on screen.
class TransitionSurface {
 public:
  // costs, when given, takes what the frames and paints cost (the loop measures the steps).
  explicit TransitionSurface(std::shared_ptr<transitions::MainThread> loop,
                             std::shared_ptr<FrameCosts> costs = nullptr);
  virtual ~TransitionSurface();
  TransitionSurface(const TransitionSurface&) = delete;
  TransitionSurface& operator=(const TransitionSurface&) = delete;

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
  // The event loop the surface's frames are paced by.
  transitions::MainThread& Loop() { return *loop_; }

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
  // Marks the whole control for repaint; paints it now.
  void Update() { InvalidateControl(); }
  void Repaint() { RepaintControl(); }

  // Geometry is in device pixels: a picture of the control's device size shows 1:1 however
  // the desktop scales its windows.
  const gfx::Rect& PictureRect() const { return picture_rect_; }
  virtual gfx::Rect Client() const { return client_; }
  // The control's size where it has no window.
  void SetClient(const gfx::Rect& client) {
    client_ = client;
    ClientChanged();
  }
  bool Painting() const { return engine_->Painting(); }

  // Events for the owner.
  std::function<void()> OnChange;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

 protected:
  // What decides the control's look: where the picture lies, what lies under it.
  struct Layout {
    gfx::Rect client, picture_rect, shown;
    int screen_w = 0, screen_h = 0;
    std::uint32_t color = 0;
    TBackgroundMode bg_mode = bmNone;
    std::uint64_t bg_generation = 0;
    bool operator==(const Layout&) const = default;
  };
  Layout CurrentLayout() const;
  // Where the screen image shows on the control (empty without one).
  gfx::Rect ShownPart() const;

  // The window layer's part.
  // Device pixels per pixel of an unscaled screen.
  virtual double Scale() const { return 1.0; }
  // Marks a part of the control (device pixels) for repaint.
  virtual void InvalidateDeviceArea(const gfx::Rect& area) { (void)area; }
  virtual void InvalidateControl() {}
  // Shows what was marked without waiting for the loop; paints the whole control now.
  virtual void RepaintNow() {}
  virtual void RepaintControl() {}
  // Sizes the control to the picture (AutoSize without an owner's layout).
  virtual void ResizeToPicture() {}
  // Fills the snapshot (sized like the screen image) with what the viewer sees; without a
  // window, the control composed from scratch.
  virtual void TakeSnapshot(gfx::Bitmap& snapshot);

  // Where the control's size or placement changed: the picture is placed anew and the control
  // is stale.
  void ClientChanged();
  void UpdatePictureRect();
  // Brings rectangle r of the control (device pixels) of frame up to date: colour, background
  // and the screen image, placed or stretched.
  void ComposeRect(const native_frame::Frame& frame, const gfx::Rect& r) const;
  // Snapshot pixels of rectangle `from` of the control, composed a band at a time so that a
  // never painted control costs no control-sized buffer.
  void ComposeIntoSnapshot(gfx::Bitmap& snapshot, const gfx::Rect& from) const;
  // The snapshot's frame of the control: the colour where its source lies outside the control.
  // Returns the part of the control it samples, and s the shown area it maps.
  gfx::Rect PrepareSnapshot(gfx::Bitmap& snapshot, gfx::Rect& s);

  // A paint is about to bring the control up to date: true when where the picture lies or what
  // lies under it has changed since the last paint (then all of the control is stale).
  bool BeginPaint();
  bool PaintedOnce() const { return composed_valid_; }
  // Whether the last paint was made for where the picture lies and what lies under it now.
  bool LayoutAsPainted() const { return composed_valid_ && composed_ == CurrentLayout(); }

  bool destroying_ = false;

 private:
  void PictureChanged();
  void InvalidateArea(const gfx::Rect& r);
  void Relayout();

  std::shared_ptr<FrameCosts> costs_;  // null unless the show is measured
  std::shared_ptr<transitions::MainThread> loop_;
  std::unique_ptr<transitions::TransitionEngine> engine_;
  gfx::Bitmap picture_;
  gfx::Bitmap bg_picture_;
  std::uint64_t bg_generation_ = 0;
  gfx::Rect client_{0, 0, 100, 100};
  gfx::Rect picture_rect_;
  TBackgroundMode bg_mode_ = bmTiled;
  bool center_ = false;
  bool stretch_ = false;
  bool stretch_fine_ = false;
  bool auto_size_ = true;
  bool aligned_ = false;
  bool draw_transparent_ = false;
  std::uint32_t transparent_key_ = 0;
  PresentationSettings presentation_;
  SurfacePicture prepared_;
  // What the control was last painted for: where it changes, a changed frame makes all of
  // the control stale.
  Layout composed_;
  bool composed_valid_ = false;
};

}  // namespace show
