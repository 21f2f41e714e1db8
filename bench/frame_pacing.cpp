// Frame pacing: runs transitions on the show's real surface in a window at each speed setting
// and reports how many frames a transition has and how far apart they come, so that a change
// to the pacing can be held against the figures from before it.
// Usage: bench_frame_pacing [TRANSITIONS_PER_SPEED=20] [WIDTH=1280] [HEIGHT=720]
// (QT_QPA_PLATFORM defaults to offscreen)
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gfx/copies.h"
#include "show/qt/orvanescreen.h"
#include "show/runner_choices.h"

namespace {

gfx::Bitmap Picture(int w, int h, std::uint32_t color) {
  gfx::Bitmap b(w, h);
  gfx::FillRect(b, b.Bounds(), color);
  return b;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  const int w = argc > 2 ? std::atoi(argv[2]) : 1280;
  const int h = argc > 3 ? std::atoi(argv[3]) : 720;
  show::TOrvanescreen surface;
  surface.SetAligned(true);
  surface.SetAutoSize(false);
  surface.resize(w, h);
  surface.show();
  const gfx::Bitmap pictures[2] = {Picture(w, h, 0x00336699), Picture(w, h, 0x00CC8844)};

  std::printf("speed step delay_ms  frames/transition  spacing_ms: median  p90   max   transition_ms\n");
  for (int speed = 1; speed <= 5; ++speed) {
    const auto pace = show::SpeedFor(speed);
    auto& engine = surface.Engine();
    engine.SetStep(pace->step);
    engine.SetDelay(pace->delay);
    engine.SetThreaded(true);
    engine.SetStyle(1);  // a rectangle wipe: cheap frames, so the pacing shows
    std::vector<double> spacing, frames, durations;
    QElapsedTimer clock;
    qint64 last = -1;
    int count = 0;
    engine.on_progress = [&] {
      const qint64 now = clock.nsecsElapsed();
      if (last >= 0) spacing.push_back(static_cast<double>(now - last) / 1e6);
      last = now;
      ++count;
    };
    for (int i = 0; i < runs; ++i) {
      surface.SetPicture(pictures[i % 2]);
      count = 0;
      last = -1;
      clock.start();
      surface.Execute();
      while (engine.Busy()) app.processEvents(QEventLoop::WaitForMoreEvents, 5);
      frames.push_back(count);
      durations.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    engine.on_progress = nullptr;
    std::printf("%5d %4d %8d  %17.1f  %18.2f %5.2f %5.2f  %13.1f\n", speed, pace->step, pace->delay,
                Percentile(frames, 0.5), Percentile(spacing, 0.5), Percentile(spacing, 0.9),
                Percentile(spacing, 1.0), Percentile(durations, 0.5));
  }
  return 0;
}
