// Frames of single effects checked pixel by pixel against the rules they follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

#include "effect_fixtures.h"
#include "gfx/copies.h"
#include "platform/random.h"
#include "transitions/catalog.h"
#include "transitions/pixel_effects.h"
#include "transitions/transition_engine.h"
#include "transitions/transition_seed.h"

namespace transitions {
namespace {

using testing::Numbered;
using testing::SamePixel;

// A manual transition from picture 1 to picture 2, ready for SetProgress.
struct EffectRun {
  std::shared_ptr<QueueMainThread> main = std::make_shared<QueueMainThread>();
  TransitionEngine engine{main};
  gfx::Bitmap old_picture, new_picture;

  EffectRun(int style, int w, int h, int step = 4, std::uint8_t old_tag = 1)
      : old_picture(Numbered(w, h, old_tag)), new_picture(Numbered(w, h, 2)) {
    engine.SetScreenImage(old_picture);
    engine.SetStyle(style);
    engine.SetStep(step);
    engine.SetManual(true);
    engine.Execute(new_picture);
  }
  const gfx::Bitmap& Frame(int progress) {
    engine.SetProgress(progress);
    return engine.ScreenImage();
  }
  // Checks every pixel: taken(x, y) says whether it must be the new picture's pixel there.
  void ExpectReveal(int progress, const std::function<bool(int, int)>& taken) {
    const gfx::Bitmap& f = Frame(progress);
    for (int y = 0; y < f.Height(); ++y)
      for (int x = 0; x < f.Width(); ++x)
        ASSERT_TRUE(SamePixel(f, x, y, taken(x, y) ? new_picture : old_picture, x, y))
            << "style " << engine.Style() << " progress " << progress << " at " << x << "," << y;
  }
  // Which pixels show the new picture.
  std::vector<bool> Taken(int progress) {
    const gfx::Bitmap& f = Frame(progress);
    std::vector<bool> out;
    for (int y = 0; y < f.Height(); ++y)
      for (int x = 0; x < f.Width(); ++x) out.push_back(SamePixel(f, x, y, new_picture, x, y));
    return out;
  }
};

TEST(EffectFrames, RevealsAndBars) {
  // 50 x 23 at 25 %: X = 13 (12.5 rounded away), two-phase extent 26, snap muldiv(50, 4, 90) = 2.
  EffectRun(5, 50, 23).ExpectReveal(25, [](int x, int) { return x < 13; });
  EffectRun(60, 50, 23).ExpectReveal(25, [](int x, int y) { return (y / 5) % 2 == 0 && x >= 24; });
  // At 75 % (X = 38, extent 76): even bands full, odd bands from the right by 76 - 50.
  EffectRun(60, 50, 23).ExpectReveal(75, [](int x, int y) { return (y / 5) % 2 == 0 || x >= 24; });
  // Left then right: even bands from the left, odd bands from the right in the second half.
  EffectRun(62, 50, 23).ExpectReveal(25, [](int x, int y) { return (y / 5) % 2 == 0 && x < 26; });
  EffectRun(62, 50, 23).ExpectReveal(75, [](int x, int y) { return (y / 5) % 2 == 0 || x >= 24; });
  // Right then left: odd bands come from the left in the second half.
  EffectRun(63, 50, 23).ExpectReveal(75, [](int x, int y) { return (y / 5) % 2 == 0 || x < 26; });
  // Bars from top and bottom (one phase, Y = 6): even columns from the bottom, odd from the top.
  EffectRun(75, 50, 23).ExpectReveal(25, [](int x, int y) {
    return (x / 5) % 2 == 0 ? y >= 23 - 6 : y < 6;
  });
  // The snap margin closes the even bands one step early: 2X + s reaches W.
  EffectRun(60, 50, 23, 10).ExpectReveal(47, [](int, int y) { return (y / 5) % 2 == 0; });
}

TEST(EffectFrames, TrianglesAndDiamonds) {
  // Reveal diagonal from top left at X = 10, Y = 5 on 40 x 20: triangle (0,0) (20,0) (0,10).
  EffectRun(110, 40, 20).ExpectReveal(25, [](int x, int y) { return (x + 0.5) / 20 + (y + 0.5) / 10 < 1; });
  // Diamond out from the centre (20, 10), half-diagonals X = 10 and Y = 5.
  EffectRun(165, 40, 20).ExpectReveal(25, [](int x, int y) {
    return std::abs(x + 0.5 - 20) / 10 + std::abs(y + 0.5 - 10) / 5 < 1;
  });
}

TEST(EffectFrames, NarrowSpeckleMovesOnlyItsSolidEdge) {
  // 9 pixels wide: zone 0, so no speckles; X = 5 at 50 %.
  EffectRun(123, 9, 6).ExpectReveal(50, [](int x, int) { return x >= 4; });
  EffectRun(124, 9, 6).ExpectReveal(50, [](int x, int) { return x < 5; });
}

TEST(EffectFrames, NothingDrawnWhereTheRegionIsEmpty) {
  EffectRun(144, 40, 30).ExpectReveal(1, [](int, int) { return false; });  // sweep: two-vertex polygon
  EffectRun(146, 40, 19).ExpectReveal(50, [](int, int) { return false; });  // less than 20 high
  EffectRun(148, 19, 40).ExpectReveal(50, [](int, int) { return false; });  // less than 20 wide
  EffectRun(139, 40, 30).ExpectReveal(1, [](int, int) { return false; });  // X = 0
  EffectRun(137, 40, 30).ExpectReveal(0, [](int, int) { return false; });  // progress 0: the old image
}

TEST(EffectFrames, PushMovesTheOldImageWithoutSmear) {
  EffectRun run(129, 40, 10);
  const gfx::Bitmap& f = run.Frame(25);  // X = 10
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) {
      if (x < 10) ASSERT_TRUE(SamePixel(f, x, y, run.new_picture, x + 30, y));
      else ASSERT_TRUE(SamePixel(f, x, y, run.old_picture, x - 10, y));
    }
  EffectRun up(134, 10, 40);
  const gfx::Bitmap& g = up.Frame(25);  // Y = 10
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 10; ++x) {
      if (y >= 30) ASSERT_TRUE(SamePixel(g, x, y, up.new_picture, x, y - 30));
      else ASSERT_TRUE(SamePixel(g, x, y, up.old_picture, x, y + 10));
    }
}

TEST(EffectFrames, FadeTruncatesBothTerms) {
  EffectRun run(118, 7, 5);
  const gfx::Bitmap& f = run.Frame(50);
  for (int y = 0; y < 5; ++y)
    for (int i = 0; i < 21; ++i) {
      const int s = run.old_picture.Row(y)[i], n = run.new_picture.Row(y)[i];
      ASSERT_EQ(f.Row(y)[i], s * 50 / 100 + 50 * n / 100);
    }
}

TEST(EffectFrames, PivotMatchesItsMapping) {
  struct Case {
    int w, h;
    std::vector<int> styles, progress;
  };
  // Besides a small picture at every corner, pictures where a pixel inside takes its source
  // from within a few billionths of a rounding tie: (757, 166) a row in 800 x 400 about the top
  // left corner, (166, 42) a column in 400 x 800 about the bottom left one.
  const Case cases[] = {{23, 17, {119, 120, 121, 122}, {0, 1, 37, 50, 99}},
                        {800, 400, {119}, {81}},
                        {400, 800, {120}, {81}}};
  for (const Case& c : cases)
    for (int style : c.styles)
      for (int p : c.progress) {
        const int w = c.w, h = c.h;
        const gfx::Bitmap old_picture = Numbered(w, h, 1), new_picture = Numbered(w, h, 2);
        gfx::Bitmap screen = old_picture;
        Pivot(style, screen, screen, new_picture, p);
        const double t = (100 - p) * std::numbers::pi / 200;
        const int cx = style <= 120 ? -1 : w, cy = (style == 119 || style == 121) ? -1 : h;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const double dx = x - cx, dy = y - cy;
            const int u = cx + static_cast<int>(std::nearbyint(dx * std::cos(t) - dy * std::sin(t)));
            const int v = cy + static_cast<int>(std::nearbyint(dx * std::sin(t) + dy * std::cos(t)));
            const bool inside = u >= 0 && u < w && v >= 0 && v < h;
            ASSERT_TRUE(inside ? SamePixel(screen, x, y, new_picture, u, v)
                               : SamePixel(screen, x, y, old_picture, x, y))
                << w << "x" << h << " style " << style << " p " << p << " at " << x << "," << y;
          }
      }
}

// A pivot frame restores the old picture only where the frame before covered it: progress that
// jumps back and forth, both ways round, must give the frames drawn from scratch.
TEST(EffectFrames, PivotFramesDoNotDependOnTheFramesBefore) {
  const int progress[] = {1, 38, 75, 13, 50, 87, 25, 99, 62, 4, 96};
  for (int style : {119, 120, 121, 122}) {
    EffectRun run(style, 97, 61);
    for (int p : progress) {
      EffectRun fresh(style, 97, 61);
      const gfx::Bitmap& expected = fresh.Frame(p);
      const gfx::Bitmap& f = run.Frame(p);
      for (int y = 0; y < f.Height(); ++y)
        ASSERT_EQ(std::memcmp(f.Row(y), expected.Row(y), f.Width() * 3), 0)
            << "style " << style << " progress " << p << " row " << y;
    }
  }
}

// Without a frame hook the effects that can (every one the surface composes, and the catalogue
// effects with a whole-frame form) take only what they do not write from the old picture, and
// later frames only what changed since the frame before; with a hook they draw over the screen
// as the hook left it, which is the plain way. Frame after frame, progress jumping both ways, a
// hook that changes nothing must change no frame, nor the areas the first frame asks to show
// again; one that puts another picture on the screen must give the frames of a transition
// from that picture. The last frame, too, is the one the plain way draws, and its hook still
// finds the old picture on the screen.
TEST(EffectFrames, FastPathsDrawWhatThePlainPathDraws) {
  const int progress[] = {1, 37, 64, 90, 13, 50, 99, 4, 100};
  int covered = 0;
  for (const TEffect& effect : EffectTable()) {
    if (!DrawsWholeFrame(effect.Number)) continue;
    ++covered;
    const int style = effect.Number;
    EffectRun fast(style, 61, 29), plain(style, 61, 29), painting(style, 61, 29);
    EffectRun from_third(style, 61, 29, 4, 3);
    std::vector<gfx::Rect> fast_areas, plain_areas;
    fast.engine.on_invalidate = [&](const gfx::Rect& r) { fast_areas.push_back(r); };
    plain.engine.on_invalidate = [&](const gfx::Rect& r) { plain_areas.push_back(r); };
    bool hook_saw_old = false;
    plain.engine.on_before_new_frame = [&](const gfx::Bitmap&, gfx::Bitmap& screen) {
      hook_saw_old = true;
      for (int y = 0; y < screen.Height(); ++y)
        hook_saw_old = hook_saw_old && std::memcmp(screen.Row(y), plain.old_picture.Row(y), screen.Width() * 3) == 0;
    };
    painting.engine.on_before_new_frame = [&](const gfx::Bitmap&, gfx::Bitmap& screen) {
      gfx::Draw(screen, 0, 0, from_third.old_picture);
    };
    for (int p : progress) {
      // The same random numbers for the three runs.
      auto frame = [p](EffectRun& run) -> const gfx::Bitmap& {
        BeginTransitionSeed(0x5EED);
        platform::random::SetSeed(7);
        return run.Frame(p);
      };
      const gfx::Bitmap& f = frame(fast);
      const gfx::Bitmap& g = frame(plain);
      const gfx::Bitmap& painted = frame(painting);
      const gfx::Bitmap& third = frame(from_third);
      bool same = true, shows = true;
      for (int y = 0; y < f.Height(); ++y) {
        same = same && std::memcmp(f.Row(y), g.Row(y), f.Width() * 3) == 0;
        shows = shows && std::memcmp(painted.Row(y), third.Row(y), f.Width() * 3) == 0;
      }
      EXPECT_TRUE(same) << "style " << style << " at " << p;
      EXPECT_TRUE(hook_saw_old) << "style " << style << " at " << p;
      if (p == progress[0]) {
        EXPECT_EQ(fast_areas, plain_areas) << "style " << style;
      }
      EXPECT_TRUE(shows) << "style " << style << " at " << p;
    }
  }
  EXPECT_EQ(covered, EffectCount());
}

TEST(EffectFrames, SeededPatternsOnlyGrowWithinATransition) {
  for (int style : {128, 169, 170, 171}) {
    platform::random::SetSeed(11);
    EffectRun run(style, 60, 40);
    const std::uint32_t before = platform::random::State();
    const auto at30 = run.Taken(30);
    EXPECT_EQ(platform::random::State(), before) << "generator not restored by " << style;
    const auto at31 = run.Taken(31);
    int taken30 = 0;
    for (std::size_t i = 0; i < at30.size(); ++i) {
      if (at30[i]) {
        ++taken30;
        ASSERT_TRUE(at31[i]) << "style " << style << " dropped pixel " << i;
      }
    }
    EXPECT_GT(taken30, 0) << style;
    EXPECT_EQ(run.Taken(30), at30) << "style " << style << " differs between frames";
  }
}

TEST(EffectFrames, ChannelMixBringsChannelsInOneAfterAnother) {
  EffectRun run(172, 9, 4);
  const gfx::Bitmap& f33 = run.Frame(33);
  // Find c1: the one channel that is wholly new at 33; the other two are still old.
  int c1 = -1;
  for (int ch = 0; ch < 3; ++ch) {
    bool all_new = true, all_old = true;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 9; ++x) {
        all_new &= f33.Row(y)[x * 3 + ch] == run.new_picture.Row(y)[x * 3 + ch];
        all_old &= f33.Row(y)[x * 3 + ch] == run.old_picture.Row(y)[x * 3 + ch];
      }
    if (all_new && !all_old) c1 = ch;
    else ASSERT_TRUE(all_old) << "channel " << ch;
  }
  ASSERT_GE(c1, 0);
  const gfx::Bitmap& f34 = run.Frame(34);
  int blended = 0;
  for (int ch = 0; ch < 3; ++ch) {
    if (ch == c1) continue;
    bool rule = true, untouched = true;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 9; ++x) {
        const int s = run.old_picture.Row(y)[x * 3 + ch], n = run.new_picture.Row(y)[x * 3 + ch];
        const int got = f34.Row(y)[x * 3 + ch];
        rule &= got == s + static_cast<int>(std::floor(8.0 * (n - s) / 256));
        untouched &= got == s;
      }
    if (!untouched) {
      EXPECT_TRUE(rule) << "channel " << ch;
      ++blended;
    }
  }
  EXPECT_EQ(blended, 1);
}

TEST(EffectFrames, TurnSenseIsFixedPerTransitionAndVaries) {
  auto main = std::make_shared<QueueMainThread>();
  bool seen[2] = {false, false};
  for (int i = 0; i < 16; ++i) {
    TransitionEngine engine(main);
    engine.SetScreenImage(Numbered(8, 8, 1));
    engine.SetManual(true);
    engine.SetStyle(150);
    engine.Execute(Numbered(8, 8, 2));
    const int sign = TurnSign();
    engine.SetProgress(40);
    EXPECT_EQ(TurnSign(), sign);
    seen[sign > 0] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace transitions
