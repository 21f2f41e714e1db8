#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "gfx/bitmap.h"
#include "gfx/region.h"
#include "transitions/catalog.h"
#include "transitions/main_thread.h"
#include "transitions/reveal_history.h"

namespace transitions {

class FramePacer;

// The transition surface without a window: it holds what is on show (ScreenImage) and changes
// it into a new picture through a numbered effect, frame by frame, as Progress runs from 0 to
// 100 (or back) in steps of Step percent, paced by a timer of the main thread's event loop (a
// threaded surface) or by a loop that pumps the main thread's events. A window shows
// ScreenImage and supplies the snapshot of its own look.
class TransitionEngine {
 public:
  explicit TransitionEngine(std::shared_ptr<MainThread> main_thread);
  ~TransitionEngine();
  TransitionEngine(const TransitionEngine&) = delete;
  TransitionEngine& operator=(const TransitionEngine&) = delete;

  // Starts a transition from what is on show to picture with the current properties.
  // Does nothing while Busy or when picture is empty.
  void Execute(const gfx::Bitmap& picture);
  void Stop();
  // Empties the screen image unless a transition runs; true when it did.
  bool Clear();
  void SetProgress(int value);
  // One pacing step; true when the run is done.
  bool AnimationStep();
  void AnimationFinished();

  int Step() const { return step_; }
  void SetStep(int step);
  int Delay() const { return delay_; }
  void SetDelay(int delay) { delay_ = delay < 0 ? 0 : (delay > 65535 ? 65535 : delay); }
  bool Manual() const { return manual_; }
  void SetManual(bool manual);
  bool Reverse() const { return reverse_; }
  void SetReverse(bool reverse) { reverse_ = reverse; }
  int Style() const { return style_; }
  void SetStyle(int style) { style_ = style < 0 ? 0 : std::min(style, EffectCount()); }
  bool Threaded() const { return threaded_; }
  void SetThreaded(bool threaded) { threaded_ = threaded; }
  bool Frozen() const { return frozen_; }
  void SetFrozen(bool frozen) { frozen_ = frozen; }
  std::uint32_t Color() const { return color_; }
  void SetColor(std::uint32_t color) { color_ = color; }  // 0x00BBGGRR
  // The window sets this while it handles a paint request.
  bool Painting() const { return painting_; }
  void SetPainting(bool painting) { painting_ = painting; }

  int Progress() const { return progress_; }
  bool Busy() const { return busy_; }
  bool Stopping() const { return stopping_; }
  // Frames are paced by the loop's timer, or the end notice of a run is still due.
  bool PacingAlive() const;
  const gfx::Bitmap& ScreenImage() const { return screen_; }
  void SetScreenImage(gfx::Bitmap image);
  const gfx::Bitmap* OldImage() const { return old_.get(); }
  const gfx::Bitmap* NewImage() const { return new_.get(); }

  // Hooks for the window. Rectangles are in picture coordinates.
  std::function<void(const gfx::Rect&)> on_invalidate;
  std::function<void()> on_repaint_now;  // show what was invalidated without waiting
  // Fills the snapshot (sized like ScreenImage) with what the viewer sees; without it the
  // snapshot is the screen image itself.
  std::function<void(gfx::Bitmap& snapshot)> take_snapshot;
  // Events (Picture = NewImage, Screen = ScreenImage).
  std::function<void(const gfx::Bitmap& picture, gfx::Bitmap& screen)> on_before_new_frame;
  std::function<void(const gfx::Bitmap& picture, gfx::Bitmap& screen)> on_after_new_frame;
  std::function<void()> on_progress;
  std::function<void()> on_complete;

 private:
  struct Anchor {
    TransitionEngine* engine;
  };

  void PrepareTransition(const gfx::Bitmap& picture);
  void RunAnimation();
  void RunUnthreaded();
  void StartPacing();
  void ComposeFrame();
  void ComposeCatalogFrame(RevealHistory& history);
  void ComposeBuiltinFrame(RevealHistory& history);
  void FinishBuiltinFrame();
  void Invalidate(const gfx::Rect& r);
  void ReleaseImages();

  std::shared_ptr<MainThread> main_thread_;
  std::shared_ptr<Anchor> anchor_;
  std::unique_ptr<FramePacer> pacer_;

  gfx::Bitmap screen_;
  // What screen_ shows besides old_ after the last frame, where the effect that drew it knows.
  ShownState shown_;
  std::unique_ptr<gfx::Bitmap> old_;
  std::unique_ptr<gfx::Bitmap> new_;

  int step_ = 4;
  int delay_ = 30;
  bool manual_ = false;
  bool reverse_ = false;
  int style_ = 101;
  bool threaded_ = true;
  bool frozen_ = false;
  std::uint32_t color_ = 0;
  int progress_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  bool painting_ = false;
  bool destroying_ = false;
};

}  // namespace transitions
