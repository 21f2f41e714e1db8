#include "transitions/transition_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "gfx/copies.h"

namespace transitions {
namespace {

gfx::Bitmap Solid(int w, int h, std::uint32_t rgb) {
  gfx::Bitmap b(w, h);
  gfx::FillRect(b, b.Bounds(), rgb);
  return b;
}

bool SameImage(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Row(y), b.Row(y), static_cast<std::size_t>(a.Width()) * 3) != 0) return false;
  return true;
}

// An engine with a queue main thread and counters for its notices.
struct Fixture {
  std::shared_ptr<QueueMainThread> main = std::make_shared<QueueMainThread>();
  std::unique_ptr<TransitionEngine> engine = std::make_unique<TransitionEngine>(main);
  std::vector<int> progress_seen;
  std::vector<gfx::Rect> invalidated;
  int completes = 0;

  explicit Fixture(bool threaded) {
    engine->SetThreaded(threaded);
    engine->SetDelay(0);
    engine->on_progress = [this] { progress_seen.push_back(engine->Progress()); };
    engine->on_complete = [this] { ++completes; };
    engine->on_invalidate = [this](const gfx::Rect& r) { invalidated.push_back(r); };
    engine->SetScreenImage(Solid(8, 6, 0x0000FF));
  }
  // Pumps the main thread until pred holds; false after a generous bound.
  template <typename Pred>
  bool PumpUntil(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      main->ProcessEvents();
    }
    return true;
  }
};

TEST(Engine, ExecuteNeedsAPictureAndIdleSurface) {
  Fixture f(false);
  f.engine->Execute(gfx::Bitmap());
  EXPECT_FALSE(f.engine->Busy());
  EXPECT_TRUE(f.progress_seen.empty());
  f.engine->SetManual(true);
  f.engine->Execute(Solid(8, 6, 0xFF0000));
  ASSERT_TRUE(f.engine->Busy());
  f.engine->SetProgress(40);
  const auto seen = f.progress_seen;
  f.engine->Execute(Solid(8, 6, 0x00FF00));  // busy: ignored
  EXPECT_EQ(f.progress_seen, seen);
  EXPECT_EQ(f.engine->Progress(), 40);
  EXPECT_FALSE(f.engine->Clear());  // no Clear while a transition runs
}

TEST(Engine, UnthreadedRunStepsAndCompletesOnce) {
  struct Case {
    int step, style;
    bool reverse;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {30, 5, false, {30, 60, 90, 100}},
      {0, 5, false, {}},  // Step 0 acts as 1: 100 steps
      {250, 5, false, {100}},
      {30, 0, false, {100}},  // instant change
      {40, 5, true, {100, 60, 20, 0}},
  };
  for (const Case& c : cases) {
    Fixture f(false);
    f.engine->SetStep(c.step);
    f.engine->SetStyle(c.style);
    f.engine->SetReverse(c.reverse);
    const gfx::Bitmap old = f.engine->ScreenImage();
    const gfx::Bitmap picture = Solid(8, 6, 0x00FF00);
    f.engine->Execute(picture);
    EXPECT_FALSE(f.engine->Busy());
    EXPECT_EQ(f.completes, 1);
    if (c.step == 0) {
      EXPECT_EQ(f.progress_seen.size(), 100u);
    } else {
      EXPECT_EQ(f.progress_seen, c.expected) << "step " << c.step << " style " << c.style;
    }
    EXPECT_EQ(f.engine->OldImage(), nullptr);
    EXPECT_TRUE(SameImage(f.engine->ScreenImage(), c.reverse ? old : picture));
  }
}

TEST(Engine, ReverseFromHundredDrawsNothingUntilTheFirstStep) {
  Fixture f(false);
  f.engine->SetReverse(true);
  f.engine->SetManual(true);  // idle: Progress set to 100 without drawing
  EXPECT_EQ(f.engine->Progress(), 100);
  const gfx::Bitmap old = f.engine->ScreenImage();
  f.engine->Execute(Solid(8, 6, 0x00FF00));
  EXPECT_TRUE(f.progress_seen.empty());
  EXPECT_TRUE(SameImage(f.engine->ScreenImage(), old));
}

TEST(Engine, ShrinkingProgressInvalidatesTheWholePicture) {
  Fixture f(false);
  f.engine->SetManual(true);
  f.engine->SetStyle(5);  // reveal from left
  f.engine->Execute(Solid(8, 6, 0x00FF00));
  f.engine->SetProgress(50);
  f.invalidated.clear();
  f.engine->SetProgress(25);
  ASSERT_FALSE(f.invalidated.empty());
  EXPECT_EQ(f.invalidated.front(), (gfx::Rect{0, 0, 8, 6}));
  f.engine->SetProgress(300);  // clamped to 100
  EXPECT_EQ(f.engine->Progress(), 100);
}

TEST(Engine, UnthreadedStopIsSilent) {
  Fixture f(false);
  f.engine->SetStep(10);
  f.engine->on_progress = [&] {
    if (f.engine->Progress() == 30) f.engine->Stop();
  };
  f.engine->Execute(Solid(8, 6, 0x00FF00));
  EXPECT_FALSE(f.engine->Busy());
  EXPECT_FALSE(f.engine->Stopping());
  EXPECT_EQ(f.completes, 0);
  EXPECT_EQ(f.engine->Progress(), 30);
  EXPECT_EQ(f.engine->NewImage(), nullptr);
}

TEST(Engine, ManualPausesAndResumes) {
  for (bool threaded : {false, true}) {
    Fixture f(threaded);
    f.engine->SetManual(true);
    f.engine->SetStep(20);
    f.engine->Execute(Solid(8, 6, 0x00FF00));
    EXPECT_TRUE(f.engine->Busy());
    EXPECT_EQ(f.engine->Progress(), 0);
    f.engine->SetProgress(50);
    EXPECT_EQ(f.engine->Progress(), 50);
    f.engine->SetManual(false);  // resumes from 50
    ASSERT_TRUE(f.PumpUntil([&] { return !f.engine->Busy(); }));
    EXPECT_EQ(f.completes, 1);
    EXPECT_EQ(f.progress_seen, (std::vector<int>{50, 70, 90, 100}));
  }
}

TEST(Engine, ThreadedRunCompletesOnTheMainThread) {
  Fixture f(true);
  f.engine->SetStep(25);
  f.engine->Execute(Solid(8, 6, 0x00FF00));
  EXPECT_TRUE(f.engine->Busy());
  ASSERT_TRUE(f.PumpUntil([&] { return !f.engine->Busy(); }));
  EXPECT_EQ(f.progress_seen, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_EQ(f.completes, 1);
  EXPECT_FALSE(f.engine->PacingAlive());
}

TEST(Engine, ThreadedStopCompletesWhenTheThreadEnds) {
  Fixture f(true);
  f.engine->SetStep(1);
  f.engine->SetDelay(5);
  f.engine->Execute(Solid(8, 6, 0x00FF00));
  ASSERT_TRUE(f.PumpUntil([&] { return f.engine->Progress() >= 3; }));
  f.engine->Stop();
  EXPECT_TRUE(f.engine->Busy());
  EXPECT_FALSE(f.engine->Stopping());
  f.engine->Execute(Solid(8, 6, 0xFFFFFF));  // before the end notice: ignored
  ASSERT_TRUE(f.PumpUntil([&] { return !f.engine->Busy(); }));
  EXPECT_EQ(f.completes, 1);
  EXPECT_LT(f.engine->Progress(), 100);
}

TEST(Engine, ManualOnDuringAThreadedRunKeepsItBusy) {
  Fixture f(true);
  f.engine->SetStep(1);
  f.engine->SetDelay(5);
  f.engine->Execute(Solid(8, 6, 0x00FF00));
  ASSERT_TRUE(f.PumpUntil([&] { return f.engine->Progress() >= 2; }));
  f.engine->SetManual(true);
  ASSERT_TRUE(f.PumpUntil([&] { return !f.engine->PacingAlive(); }));
  EXPECT_TRUE(f.engine->Busy());
  EXPECT_EQ(f.completes, 0);
  f.engine->Stop();  // no thread now: ends at once, silently
  EXPECT_FALSE(f.engine->Busy());
  EXPECT_EQ(f.completes, 0);
}

TEST(Engine, DestroyingWhileTheThreadRunsIsSafe) {
  Fixture f(true);
  f.engine->SetStep(1);
  f.engine->SetDelay(2);
  f.engine->Execute(Solid(64, 48, 0x00FF00));
  ASSERT_TRUE(f.PumpUntil([&] { return f.engine->Progress() >= 2; }));
  f.engine.reset();
  // Steps and the end notice still queued run against nothing.
  for (int i = 0; i < 50; ++i) f.main->ProcessEvents();
  EXPECT_EQ(f.completes, 0);
}

TEST(Engine, ClearEmptiesAnIdleScreen) {
  Fixture f(false);
  EXPECT_TRUE(f.engine->Clear());
  EXPECT_TRUE(f.engine->ScreenImage().Empty());
  EXPECT_FALSE(f.engine->Clear());
  // After a Clear the snapshot of a new transition is the surface colour.
  f.engine->SetColor(0x102030);
  f.engine->SetManual(true);
  f.engine->Execute(Solid(4, 4, 0x00FF00));
  ASSERT_NE(f.engine->OldImage(), nullptr);
  EXPECT_TRUE(SameImage(*f.engine->OldImage(), Solid(4, 4, 0x102030)));
}


// A reveal redraws only where its region changed since the last frame, and a pivot restores the
// old picture only where the last frame covered it; what a hook wrote on the screen after a
// frame must not survive into the next one.
TEST(Engine, AFrameAfterAHookWroteOnTheScreenIsWhole) {
  for (int style : {86, 154, 119}) {  // a reveal of its own, one from the catalogue, a pivot
    const gfx::Bitmap old = Solid(40, 30, 0x0000FF), picture = Solid(40, 30, 0x00FF00);
    auto frame_at = [&](int progress, bool scribble) {
      Fixture f(false);
      f.engine->SetScreenImage(old);
      f.engine->SetStyle(style);
      f.engine->SetManual(true);
      bool scribbled = false;
      if (scribble)
        f.engine->on_after_new_frame = [&](const gfx::Bitmap&, gfx::Bitmap& screen) {
          if (!std::exchange(scribbled, true)) gfx::FillRect(screen, screen.Bounds(), 0xFFFFFF);
        };
      f.engine->Execute(picture);
      f.engine->SetProgress(40);
      f.engine->SetProgress(progress);
      return f.engine->ScreenImage();
    };
    EXPECT_TRUE(SameImage(frame_at(44, true), frame_at(44, false))) << style;
  }
}

// A reveal that changes only part of the frame asks for no more than that part to be shown
// again, and for every pixel it changed.
TEST(Engine, ARevealInvalidatesWhatItChanged) {
  // A reveal of its own, one from the catalogue, bars, whose changes lie all over the picture,
  // and a pivot: what is shown again is less than the picture and no more than four times what
  // changed (the cells around each change).
  struct Case {
    int style, w, h;
  };
  for (const Case c : {Case{84, 320, 240}, Case{154, 320, 240}, Case{60, 640, 480}, Case{120, 320, 240}}) {
    Fixture f(false);
    f.engine->SetScreenImage(Solid(c.w, c.h, 0x0000FF));
    f.engine->SetStyle(c.style);
    f.engine->SetManual(true);
    // A new picture with no two neighbours alike: wherever it moves, its pixels change.
    gfx::Bitmap next(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) gfx::FillRect(next, {x, y, x + 1, y + 1}, 0x010203u * ((x * 7 + y * 13) % 64) + 0x40);
    f.engine->Execute(next);
    f.engine->SetProgress(40);
    const gfx::Bitmap before = f.engine->ScreenImage();
    f.invalidated.clear();
    f.engine->SetProgress(48);
    const gfx::Bitmap& after = f.engine->ScreenImage();
    std::vector<bool> shown(static_cast<std::size_t>(c.w) * c.h);
    for (const gfx::Rect& r : f.invalidated)
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) shown[static_cast<std::size_t>(y) * c.w + x] = true;
    int changed = 0, shown_again = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const bool differs = std::memcmp(before.Row(y) + x * 3, after.Row(y) + x * 3, 3) != 0;
        const bool again = shown[static_cast<std::size_t>(y) * c.w + x];
        changed += differs;
        shown_again += again;
        ASSERT_TRUE(!differs || again) << c.style << " at " << x << ", " << y;
      }
    EXPECT_GT(changed, 0) << c.style;
    EXPECT_LT(shown_again, c.w * c.h) << c.style;
    EXPECT_LE(shown_again, 4 * changed) << c.style << ": " << changed << " changed";
  }
}

// A hook set while a reveal runs may write anywhere: from then on every frame is shown whole.
TEST(Engine, AHookSetDuringARevealGetsWholeFramesShown) {
  Fixture f(false);
  f.engine->SetScreenImage(Solid(40, 30, 0x0000FF));
  f.engine->SetStyle(84);
  f.engine->SetManual(true);
  f.engine->Execute(Solid(40, 30, 0x00FF00));
  f.engine->SetProgress(40);
  f.engine->on_after_new_frame = [](const gfx::Bitmap&, gfx::Bitmap& screen) {
    gfx::FillRect(screen, {0, 0, 1, 1}, 0xFFFFFF);
  };
  f.invalidated.clear();
  f.engine->SetProgress(44);
  EXPECT_NE(std::find(f.invalidated.begin(), f.invalidated.end(), gfx::Rect{0, 0, 40, 30}), f.invalidated.end());
}
}  // namespace
}  // namespace transitions
