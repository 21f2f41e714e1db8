// Soak: one process runs many transitions on the show's real surface (small, fastest speed,
// effects cycling through the whole catalogue, pictures decoded and prepared from files each
// time) and reports resident memory, open descriptors and threads at the start, after warm-up
// and at the end. Target: growth after warm-up at most 1 MB, descriptors and threads flat.
// Usage: bench_soak [TRANSITIONS=10000]   (QT_QPA_PLATFORM defaults to offscreen)
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "show/qt/orvanescreen.h"
#include "show/runner_choices.h"
#include "transitions/catalog.h"

namespace {

struct Usage {
  long residentKb = 0;
  int descriptors = 0;
  int threads = 0;
};

Usage Measure() {
  Usage u;
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  u.residentKb = resident * (::sysconf(_SC_PAGESIZE) / 1024);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++u.descriptors;
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) u.threads = std::atoi(line.c_str() + 8);
  return u;
}

void Report(const char* when, int done, const Usage& u) {
  std::printf("%-9s transitions=%-6d rss_kb=%-7ld fds=%-3d threads=%d\n", when, done, u.residentKb,
              u.descriptors, u.threads);
  std::fflush(stdout);
}

// A photo-like picture: a gradient with a colour of its own, so every decode does real work.
void WritePicture(const QString& path, QColor tint) {
  QImage image(320, 240, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixelColor(x, y, QColor((tint.red() + x) % 256, (tint.green() + y) % 256,
                                       (tint.blue() + x + y) % 256));
  image.save(path);
}

}  // namespace

int main(int argc, char** argv) {
  const int total = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int warmUp = 2 * transitions::EffectCount();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  const QString pictures[] = {folder.filePath("a.jpg"), folder.filePath("b.png")};
  WritePicture(pictures[0], QColor(200, 40, 40));
  WritePicture(pictures[1], QColor(40, 200, 40));

  show::TOrvanescreen surface;
  surface.resize(240, 180);
  surface.Presentation().SizeMode = 2;
  const auto fastest = *show::SpeedFor(1);
  surface.Engine().SetStep(fastest.step);
  surface.Engine().SetDelay(fastest.delay);
  surface.show();
  app.processEvents();

  const Usage start = Measure();
  Report("start", 0, start);
  Usage warm;
  QElapsedTimer clock;
  clock.start();
  for (int done = 0; done < total; ++done) {
    if (done == warmUp) {
      warm = Measure();
      Report("warm", done, warm);
    }
    surface.LoadPictureFile(pictures[done % 2].toStdString());
    surface.Engine().SetStyle(done % transitions::EffectCount() + 1);
    surface.Execute();
    while (surface.Engine().Busy()) app.processEvents(QEventLoop::AllEvents, 5);
  }
  app.processEvents();
  const Usage end = Measure();
  Report("end", total, end);
  std::printf("%.1f transitions a second\n", total * 1000.0 / std::max<qint64>(1, clock.elapsed()));

  if (total <= warmUp) return 0;
  const long growthKb = end.residentKb - warm.residentKb;
  const bool flat = end.descriptors == warm.descriptors && end.threads == warm.threads;
  std::printf("growth after warm-up: %ld kB (target <= 1024), descriptors %d -> %d, threads %d -> %d: %s\n",
              growthKb, warm.descriptors, end.descriptors, warm.threads, end.threads,
              growthKb <= 1024 && flat ? "within target" : "OUTSIDE TARGET");
  return growthKb <= 1024 && flat ? 0 : 1;
}
