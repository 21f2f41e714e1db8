/*
 * Puts engines through a long random series of calls and checks their state after each one. A
 * single generator picks the settings, pictures and calls, while all engines share one main-thread
 * queue that moves only when the test pumps it. Notices from a threaded run can therefore wait in
 * the queue while further calls arrive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "effect_fixtures.h"
#include "transitions/catalog.h"
#include "transitions/transition_engine.h"

namespace transitions {
namespace {

// Stop, Clear, Manual, Reverse, SetProgress and Execute at arbitrary moments of threaded and
// unthreaded runs: the invariants hold after every call and every pumped event, and a final
// Stop always brings the surface to rest.
TEST(EngineChaos, InvariantsHoldUnderArbitraryCalls) {
  auto main = std::make_shared<QueueMainThread>();
  // The fixed seed repeats the choice of calls, though not the timing of the threads.
  std::mt19937 gen(3);
  // Sizes differ so that a run can start over a screen of another size.
  const gfx::Bitmap pictures[] = {testing::Numbered(13, 7, 1), testing::Numbered(5, 9, 2),
                                  testing::Numbered(1, 1, 3)};
  for (int round = 0; round < 40; ++round) {
    TransitionEngine engine(main);
    engine.SetThreaded(round % 2 == 0);
    engine.SetDelay(0);
    engine.SetStyle(static_cast<int>(gen() % (EffectCount() + 1)));
    engine.SetStep(static_cast<int>(gen() % 30));
    // Old and new image exist exactly while a run is busy, and then they fit the screen.
    auto check = [&] {
      ASSERT_GE(engine.Progress(), 0);
      ASSERT_LE(engine.Progress(), 100);
      ASSERT_EQ(engine.OldImage() != nullptr, engine.Busy());
      ASSERT_EQ(engine.NewImage() != nullptr, engine.Busy());
      if (engine.Busy()) {
        ASSERT_EQ(engine.OldImage()->Width(), engine.ScreenImage().Width());
        ASSERT_EQ(engine.NewImage()->Height(), engine.ScreenImage().Height());
      }
    };
    for (int call = 0; call < 60; ++call) {
      switch (gen() % 8) {
        case 0: engine.Execute(pictures[gen() % 3]); break;
        case 1: engine.Stop(); break;
        case 2: engine.Clear(); break;
        case 3: engine.SetManual(!engine.Manual()); break;
        case 4: engine.SetReverse(!engine.Reverse()); break;
        // Values reach 255, so the clamp is tested too: 200 must read back as 100.
        case 5: engine.SetProgress(static_cast<int>(gen() % 256)); break;
        case 6: engine.SetStyle(static_cast<int>(gen() % (EffectCount() + 1))); break;
        default: main->ProcessEvents(); break;
      }
      check();
    }
    engine.SetManual(false);
    engine.Stop();
    // A stopped threaded run stays busy until its end notice is pumped; the deadline turns a lost
    // notice into a failure instead of a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine.Busy() && std::chrono::steady_clock::now() < end) main->ProcessEvents();
    EXPECT_FALSE(engine.Busy()) << "round " << round;
    check();
  }
}

}  // namespace
}  // namespace transitions
