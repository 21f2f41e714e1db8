/*
 * Draws a contact sheet with one labelled cell for each effect and, in it, one thumbnail for each
 * value in kProgress. Both pictures are shrunk once, and the engine then works on the thumbnails,
 * so a frame costs little however large the originals are. Wrong usage gives exit code 2, an
 * unreadable picture or unwritable sheet 1.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bitmap_files.h"
#include "platform/random.h"
#include "transition_commands.h"
#include "transitions/catalog.h"
#include "transitions/main_thread.h"
#include "transitions/transition_engine.h"

namespace {

const char* const kUsage = "usage: orvane-render sheet [--seed K] OLD NEW OUT.png\n";
// The number of values here also sets the width of a cell.
constexpr int kProgress[] = {20, 40, 60, 80};
constexpr int kThumbWidth = 160;
constexpr int kGap = 4;
constexpr int kLabel = 16;
constexpr int kPerRow = 3;

QImage ToQImage(const gfx::Bitmap& b) {
  QImage image(b.Width(), b.Height(), QImage::Format_RGB888);
  for (int y = 0; y < b.Height(); ++y) {
    const std::uint8_t* row = b.Row(y);
    uchar* out = image.scanLine(y);
    for (int x = 0; x < b.Width(); ++x) {
      out[x * 3] = row[x * 3 + 2];
      out[x * 3 + 1] = row[x * 3 + 1];
      out[x * 3 + 2] = row[x * 3];
    }
  }
  return image;
}

gfx::Bitmap Thumbnail(const gfx::Bitmap& b, int w, int h) {
  const QImage small =
      ToQImage(b).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  gfx::Bitmap out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Smooth scaling may return another pixel format, so colours are read through pixel()
      // instead of from raw rows.
      const QRgb c = small.pixel(x, y);
      std::uint8_t* p = out.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(qBlue(c));
      p[1] = static_cast<std::uint8_t>(qGreen(c));
      p[2] = static_cast<std::uint8_t>(qRed(c));
    }
  return out;
}

gfx::Bitmap Frame(int effect, int progress, const gfx::Bitmap& old_thumb,
                  const gfx::Bitmap& new_thumb, std::uint32_t seed) {
  // Seeding again before each new engine gives all frames of an effect the same random choices, so
  // they look like steps of one run.
  platform::random::SetSeed(seed);
  transitions::TransitionEngine engine(std::make_shared<transitions::QueueMainThread>());
  engine.SetScreenImage(old_thumb);
  engine.SetStyle(effect);
  engine.SetManual(true);
  engine.Execute(new_thumb);
  engine.SetProgress(progress);
  return engine.ScreenImage();
}

}  // namespace

int RunSheetCommand(int argc, char** argv) {
  std::uint32_t seed = 1;
  int first = 0;
  // The seed is recognised only as the first argument. Text that is not a number reads as 0.
  if (argc >= 2 && std::string(argv[0]) == "--seed") {
    seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    first = 2;
  }
  if (argc - first != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const auto old_picture = ReadBitmapFile(argv[first]);
  const auto new_picture = ReadBitmapFile(argv[first + 1]);
  if (!old_picture || !new_picture) {
    std::fputs("orvane-render sheet: cannot read OLD or NEW\n", stderr);
    return 1;
  }
  // Labels need fonts, which need an application object; no window is opened.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // These must outlive app, which keeps referring to them; being declared before it, they are
  // destroyed after it.
  int qt_argc = 1;
  char name[] = "orvane-render";
  char* qt_argv[] = {name, nullptr};
  QGuiApplication app(qt_argc, qt_argv);

  // The new picture sets the shape: 1920 x 1080 gives 160 * 1080 / 1920 = 90. The old one is
  // stretched to the same size, and the lower bound of 1 keeps a very wide strip from vanishing.
  const int thumb_h = std::max(1, kThumbWidth * new_picture->Height() / std::max(1, new_picture->Width()));
  const gfx::Bitmap old_thumb = Thumbnail(*old_picture, kThumbWidth, thumb_h);
  const gfx::Bitmap new_thumb = Thumbnail(*new_picture, kThumbWidth, thumb_h);
  const int frames = static_cast<int>(std::size(kProgress));
  // Four frames give 4 * 164 + 8 = 664 pixels; with a thumbnail height of 90 the cell is 16 + 90 +
  // 8 = 114 high.
  const int cell_w = frames * (kThumbWidth + kGap) + 2 * kGap;
  const int cell_h = kLabel + thumb_h + 2 * kGap;
  // Rounds up, so 10 effects take (10 + 2) / 3 = 4 rows.
  const int rows = (transitions::EffectCount() + kPerRow - 1) / kPerRow;
  QImage sheet(kPerRow * cell_w, rows * cell_h, QImage::Format_RGB888);
  sheet.fill(QColor(40, 40, 40));
  QPainter painter(&sheet);
  QFont font("DejaVu Sans");
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // Effects are looked up by number without a null check, so the catalogue must have an entry for
  // every number from 1 to EffectCount(). With the cell size above, effect 5 lands in column 1 of
  // row 1, at 668, 118.
  for (int n = 1; n <= transitions::EffectCount(); ++n) {
    const int cx = ((n - 1) % kPerRow) * cell_w + kGap;
    const int cy = ((n - 1) / kPerRow) * cell_h + kGap;
    painter.drawText(cx, cy + kLabel - 4,
                     QString::number(n) + "  " + QString::fromUtf8(transitions::LookupEffect(n)->Name));
    for (int i = 0; i < frames; ++i) {
      const gfx::Bitmap frame = Frame(n, kProgress[i], old_thumb, new_thumb, seed);
      painter.drawImage(cx + i * (kThumbWidth + kGap), cy + kLabel, ToQImage(frame));
    }
  }
  // Painting has to be finished before the sheet is saved.
  painter.end();
  if (!sheet.save(QString::fromUtf8(argv[first + 2]), "PNG")) {
    std::fputs("orvane-render sheet: cannot write the sheet\n", stderr);
    return 1;
  }
  return 0;
}
