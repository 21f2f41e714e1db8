#pragma once
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../core/test_support.h"
#include "show/run_orvanescreen.h"
#include "show/show_stopping.h"

namespace show_test {

// An unpackaged saver with small pictures of distinct colours beside it, its settings loaded.
class SlideshowFixture {
 public:
  explicit SlideshowFixture(const std::string& settings, int pictures = 3) {
    for (int i = 0; i < pictures; ++i) {
      QImage image(64, 48, QImage::Format_RGB32);
      image.fill(QColor::fromHsv(i * 360 / (pictures + 1), 200, 200));
      const std::string path = tree.Path("saver/p" + std::to_string(i) + ".png");
      tree.Write("saver/p" + std::to_string(i) + ".png", "");
      image.save(QString::fromStdString(path));
    }
    tree.Write("saver/s.002", settings);
    exe = tree.Write("saver/s.scr", "runtime");
    rt = std::make_unique<core::Runtime>(testing_support::LoadedRuntime(tree, exe));
    core::StartSequence(*rt);
    host.resize(320, 240);
    show::ShowStopping = false;
  }

  std::string Picture(int i) const { return tree.Path("saver/p" + std::to_string(i) + ".png"); }

  // Runs the event loop until the surface is idle (or a few seconds have passed).
  static void WaitIdle(show::TRunOrvanescreen& runner) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (runner.Surface->Engine().Busy() && std::chrono::steady_clock::now() < end);
  }

  testing_support::TempTree tree;
  std::string exe;
  std::unique_ptr<core::Runtime> rt;
  QWidget host;
};

}  // namespace show_test
