#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <fstream>
#include <string>

#include "show/qt/fullscreen_form.h"
#include "../slideshow_fixture.h"

namespace {

using show_test::SlideshowFixture;

int ThreadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Shows are opened and closed again in the middle of their transitions, by a key or by the
// window going: nothing of ours may go on running after them (under the sanitizers, nothing
// may touch what they freed either).
TEST(ShowLifecycle, ShowsClosedInTheMiddleOfTransitionsLeaveNothingRunning) {
  SlideshowFixture f("[Set]\nImageSequence=0\nEffectSpeed2=5\nuseeffects=13,\n[Pictures]\np0.png=1\np1.png=1\n", 2);
  int threads = -1, outliving = 0;
  for (int i = 0; i < 200; ++i) {
    const int before = ThreadCount();
    {
      show::TFullscreenForm form(*f.rt);
      form.FormShow();
      auto& runner = *form.Slides.MainRunner;
      runner.TimerTick();
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (runner.Surface->Engine().Progress() < 3 && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      ASSERT_TRUE(runner.Surface->Engine().Busy()) << "closed in the middle of a transition";
      if (i % 2 == 0) form.TryExit();
    }
    // The window is gone: so is every thread it started.
    if (i > 0 && ThreadCount() != before) ++outliving;
    // What the show left queued for the loop finds nothing of it.
    Pump(5);
    if (i == 0) threads = ThreadCount();  // after the first show, the toolkit's own are there
  }
  EXPECT_EQ(outliving, 0) << "shows whose threads outlived their window";
  EXPECT_EQ(ThreadCount(), threads);
}

}  // namespace
