#include "transitions/transition_engine.h"

#include <chrono>
#include <utility>

#include "gfx/copies.h"
#include "platform/random.h"
#include "transitions/builtin_composer.h"
#include "transitions/catalog.h"
#include "transitions/extents.h"
#include "transitions/frame_pacer.h"
#include "transitions/transition_seed.h"

namespace transitions {
namespace {

// A seed that differs between transitions and, for a given generator state, is always the
// same; drawing it leaves the generator's sequence untouched.
std::uint32_t NextTransitionSeed() {
  static std::uint32_t counter = 0;
  std::uint32_t v = platform::random::State() + 0x9E3779B9u * ++counter;
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  v ^= v >> 16;
  return v;
}

}  // namespace

TransitionEngine::TransitionEngine(std::shared_ptr<MainThread> main_thread)
    : main_thread_(std::move(main_thread)), anchor_(std::make_shared<Anchor>(Anchor{this})) {}

TransitionEngine::~TransitionEngine() {
  destroying_ = true;
  // Steps and end notices still queued for the main thread find no surface and do nothing.
  anchor_->engine = nullptr;
  pacer_.reset();
}

bool TransitionEngine::PacingAlive() const { return pacer_ && pacer_->Alive(); }

void TransitionEngine::SetStep(int step) { step_ = step < 1 ? 1 : (step > 100 ? 100 : step); }

void TransitionEngine::SetManual(bool manual) {
  const bool was_manual = manual_;
  manual_ = manual;
  if (!busy_) {
    progress_ = reverse_ ? 100 : 0;
  } else if (was_manual && !manual) {
    // Only a switch from manual resumes pacing; writing false again must not start a second
    // pacing loop beside the running one.
    RunAnimation();
  }
}

void TransitionEngine::Execute(const gfx::Bitmap& picture) {
  if (busy_ || picture.Empty()) return;
  busy_ = true;
  try {
    PrepareTransition(picture);
    if (!manual_) RunAnimation();
  } catch (...) {
    ReleaseImages();
    busy_ = false;
    throw;
  }
}

void TransitionEngine::PrepareTransition(const gfx::Bitmap& picture) {
  const int w = picture.Width(), h = picture.Height();
  if (screen_.Width() != w || screen_.Height() != h) {
    gfx::Bitmap resized(w, h);
    gfx::FillRect(resized, resized.Bounds(), color_);
    gfx::CopyRect(resized, 0, 0, screen_, screen_.Bounds());
    screen_ = std::move(resized);
  }
  shown_ = {};
  old_ = std::make_unique<gfx::Bitmap>(w, h);
  if (take_snapshot) {
    take_snapshot(*old_);
  } else {
    gfx::Draw(*old_, 0, 0, screen_);
  }
  new_ = std::make_unique<gfx::Bitmap>(picture);
  BeginTransitionSeed(NextTransitionSeed());
  SetProgress(reverse_ ? 100 : 0);
}

void TransitionEngine::ReleaseImages() {
  old_.reset();
  new_.reset();
  shown_ = {};
}

void TransitionEngine::SetProgress(int value) {
  if (value > 100) value = 100;
  if (value < 0) value = 0;
  if (!busy_ || value == progress_) return;
  // A shrinking frame uncovers parts that the effect will not name again.
  if (value < progress_ && !painting_) Invalidate(screen_.Bounds());
  progress_ = value;
  if (!frozen_) ComposeFrame();
  if (on_progress && !destroying_) on_progress();
}

bool TransitionEngine::AnimationStep() {
  if (!reverse_) {
    SetProgress(progress_ + step_);
  } else {
    SetProgress(progress_ < step_ ? 0 : progress_ - step_);
  }
  return reverse_ ? progress_ == 0 : progress_ == 100;
}

void TransitionEngine::RunAnimation() {
  if (threaded_) {
    StartPacing();
  } else {
    RunUnthreaded();
  }
}

void TransitionEngine::StartPacing() {
  if (!pacer_) {
    pacer_ = std::make_unique<FramePacer>(
        *main_thread_,
        [this]() -> PacingOutcome {
          if (manual_ || stopping_ || !busy_) return {};
          const bool done = AnimationStep();
          return {!done, delay_};
        },
        [this] { AnimationFinished(); });
  }
  // At most one run paces a surface: one that has not yet noticed Manual is dropped.
  pacer_->Start();
}

void TransitionEngine::RunUnthreaded() {
  using Clock = std::chrono::steady_clock;
  auto anchor = anchor_;
  bool done = false;
  do {
    const auto start = Clock::now();
    done = AnimationStep();
    if (!done) {
      do {
        main_thread_->ProcessEvents();
        if (!anchor->engine) return;  // destroyed by something the events ran
      } while (std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() <=
                   delay_ &&
               busy_ && !manual_ && !stopping_);
    }
  } while (!done && busy_ && !manual_ && !stopping_);
  if (done) AnimationFinished();
}

void TransitionEngine::AnimationFinished() {
  if (manual_ && !stopping_) return;
  busy_ = false;
  ReleaseImages();
  if (on_complete && !destroying_ && !stopping_) on_complete();
}

void TransitionEngine::Stop() {
  if (!busy_ || stopping_) return;
  stopping_ = true;
  struct ClearStopping {
    bool& flag;
    ~ClearStopping() { flag = false; }
  } clear{stopping_};
  if (PacingAlive()) {
    pacer_->Terminate();
  } else {
    AnimationFinished();
  }
}

bool TransitionEngine::Clear() {
  if (busy_ || screen_.Empty()) return false;
  screen_ = gfx::Bitmap();
  return true;
}

void TransitionEngine::SetScreenImage(gfx::Bitmap image) {
  screen_ = std::move(image);
  shown_ = {};
}

void TransitionEngine::Invalidate(const gfx::Rect& r) {
  if (!destroying_ && on_invalidate && !r.Empty()) on_invalidate(r);
}

void TransitionEngine::ComposeFrame() {
  if (!old_ || !new_) return;
  // A frame of an effect that does not say what it left on the screen leaves nothing known,
  // and so does a hook that may write on the screen after it (the frame then is whole, and so
  // is what it asks to show again).
  if (on_after_new_frame) shown_ = {};
  RevealHistory history{std::exchange(shown_, {}), {}, std::nullopt};
  if (IsCatalogueEffect(style_)) {
    ComposeCatalogFrame(history);
  } else {
    ComposeBuiltinFrame(history);
  }
  if (!on_after_new_frame) shown_ = std::move(history.after);
}

void TransitionEngine::ComposeCatalogFrame(RevealHistory& history) {
  const int w = new_->Width(), h = new_->Height();
  const TEffect* effect = LookupEffect(style_);
  if (!on_before_new_frame && effect && effect->WholeFrame && progress_ > 0 && progress_ < 100) {
    // The effect writes every pixel from both pictures; without a hook to see the old picture
    // on the screen, it reads it directly instead of over a copy.
    const Extents e = ComputeExtents(w, h, progress_, step_);
    effect->WholeFrame(screen_, *old_, *new_, w, h, e.x, e.y, progress_, &history);
  } else {
    // The last frame is the new picture: the old one laid down under it would only be replaced,
    // unless a hook is to see it there.
    if (progress_ != 100 || on_before_new_frame) gfx::Draw(screen_, 0, 0, *old_);
    if (on_before_new_frame) on_before_new_frame(*new_, screen_);
    if (progress_ == 100) {
      screen_ = *new_;  // the same size: share the pixels rather than copy them
    } else if (progress_ != 0) {
      const Extents e = ComputeExtents(w, h, progress_, step_);
      if (effect && effect->Proc) effect->Proc(screen_, *new_, w, h, e.x, e.y, progress_);
    }
  }
  // Only what changed needs showing again.
  if (history.changed) {
    for (const gfx::Rect& r : *history.changed) Invalidate(r);
  } else {
    Invalidate({0, 0, w, h});
  }
  if (on_after_new_frame) on_after_new_frame(*new_, screen_);
}

void TransitionEngine::ComposeBuiltinFrame(RevealHistory& history) {
  const int w = new_->Width(), h = new_->Height();
  // Laying the old picture down first would mostly be overwritten; without a hook to see it,
  // the effects that can take only the rest of it from the old picture do so.
  if (!on_before_new_frame && progress_ > 0 && progress_ < 100) {
    const auto last = DrawWholeBuiltinFrame(style_, screen_, *old_, *new_, ComputeExtents(w, h, progress_, step_),
                                            [this](const gfx::Rect& r) { Invalidate(r); }, &history);
    if (last) {
      Invalidate(*last);
      FinishBuiltinFrame();
      return;
    }
  }
  // The same for the last frame of the effects that end on the new picture alone.
  if (progress_ != 100 || on_before_new_frame || !EndsOnNewPicture(style_)) gfx::Draw(screen_, 0, 0, *old_);
  if (on_before_new_frame) on_before_new_frame(*new_, screen_);
  if (style_ == 0) {
    // The instant change: the frame jumps to the end of the run, so the pacing loop finishes
    // after it. A reverse run ends on the snapshot, which is already laid down.
    if (!reverse_) screen_ = *new_;
    progress_ = reverse_ ? 0 : 100;
    Invalidate({0, 0, w, h});
  } else {
    const Extents e = ComputeExtents(w, h, progress_, step_);
    const gfx::Rect last =
        DrawBuiltinEffect(style_, screen_, *new_, e, [this](const gfx::Rect& r) { Invalidate(r); });
    Invalidate(last);
  }
  FinishBuiltinFrame();
}

void TransitionEngine::FinishBuiltinFrame() {
  if (on_after_new_frame) on_after_new_frame(*new_, screen_);
  if (!painting_ && on_repaint_now && !destroying_) on_repaint_now();
}

}  // namespace transitions
