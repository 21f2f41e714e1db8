/*
 * Drives the engine across the style range and judges how runs end rather than how the frames
 * between look. One test moves manual transitions by hand and compares the last frame with the
 * picture due; the other lets unthreaded runs pace themselves and counts their completions. Both
 * use numbered pictures, so that a misplaced copy or a stray write shows.
 */
#include <gtest/gtest.h>

#include "effect_fixtures.h"
#include "platform/random.h"
#include "transitions/catalog.h"
#include "transitions/transition_engine.h"

namespace transitions {
namespace {

using testing::Numbered;
using testing::PaddingIntact;

// Every effect at every progress on awkward sizes, forwards and backwards: no crash, no write
// into row padding, and the run ends on the right picture.
TEST(EffectsRobustness, EveryEffectEveryProgressOnAwkwardSizes) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1, 1}, {1, 1000}, {1000, 1}, {3, 3}, {37, 23}, {2, 9}};
  auto main = std::make_shared<QueueMainThread>();
  platform::random::SetSeed(5);
  for (const Size& size : sizes) {
    const gfx::Bitmap old_picture = Numbered(size.w, size.h, 1);
    const gfx::Bitmap new_picture = Numbered(size.w, size.h, 2);
    // Starts at 0, the instant change, and includes the last catalogue number.
    for (int style = 0; style <= EffectCount(); ++style) {
      for (bool reverse : {false, true}) {
        TransitionEngine engine(main);
        engine.SetScreenImage(old_picture);
        engine.SetStyle(style);
        engine.SetReverse(reverse);
        // Set before Execute so that the run waits at its start and the loop below supplies every
        // progress value.
        engine.SetManual(true);
        engine.Execute(new_picture);
        ASSERT_TRUE(engine.Busy());
        // The run ends itself at its final progress, 100 forwards or 0 in reverse; with reverse, p
        // = 30 sets 70.
        for (int p = 0; p <= 100 && engine.Busy(); ++p) {
          engine.SetProgress(reverse ? 100 - p : p);
          ASSERT_TRUE(PaddingIntact(engine.ScreenImage()))
              << "style " << style << " size " << size.w << "x" << size.h << " p " << p;
        }
        ASSERT_EQ(engine.ScreenImage().Width(), size.w);
        // These copy a one-pixel strip of the new picture as an earlier piece even at 0.
        const bool strips_at_zero = style == 12 || style == 13 || style == 29 || style == 30 ||
                                    (style >= 55 && style <= 57);
        // Only a reverse run finishes at progress 0, so the forward run of these styles is still
        // compared.
        if (reverse && strips_at_zero) continue;
        const gfx::Bitmap& expected = reverse ? old_picture : new_picture;
        for (int y = 0; y < size.h; ++y)
          ASSERT_EQ(std::memcmp(engine.ScreenImage().Row(y), expected.Row(y), size.w * 3), 0)
              << "style " << style << " reverse " << reverse;
      }
    }
  }
}

TEST(EffectsRobustness, ExtremeStepsKeepRunsFinite) {
  auto main = std::make_shared<QueueMainThread>();
  for (int step : {0, 250}) {
    for (int style : {1, 60, 117, 118, 127, 144, 168, 172}) {
      TransitionEngine engine(main);
      // Unthreaded, Execute returns after the whole run, so the checks need no event pumping.
      engine.SetThreaded(false);
      engine.SetDelay(0);
      engine.SetStep(step);
      engine.SetStyle(style);
      int completes = 0;
      engine.on_complete = [&] { ++completes; };
      engine.SetScreenImage(Numbered(31, 17, 1));
      engine.Execute(Numbered(31, 17, 2));
      EXPECT_FALSE(engine.Busy());
      EXPECT_EQ(completes, 1);
    }
  }
}

}  // namespace
}  // namespace transitions
