#include "show/qt/orvanescreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "gfx/copies.h"
#include "show/surface_geometry.h"

namespace show {
namespace {

gfx::Bitmap Solid(int w, int h, std::uint32_t color) {
  gfx::Bitmap b(w, h);
  gfx::FillRect(b, b.Bounds(), color);
  return b;
}

std::uint32_t At(const gfx::Bitmap& b, int x, int y) {
  if (x >= b.Width() || y >= b.Height()) return 0xFFFFFFFF;  // not painted
  const std::uint8_t* p = b.Row(y) + x * 3;
  return p[2] | (p[1] << 8) | (p[0] << 16);  // back to 0x00BBGGRR
}

std::uint32_t At(const QImage& b, int x, int y) {
  if (x >= b.width() || y >= b.height()) return 0xFFFFFFFF;  // not painted
  const QRgb p = b.pixel(x, y);
  return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

template <typename Pred>
bool PumpUntil(Pred pred) {
  QElapsedTimer timer;
  timer.start();
  while (!pred()) {
    if (timer.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// A surface the runner's way: fixed size, centred, no background picture.
struct Surface {
  TOrvanescreen widget;
  int completes = 0;
  Surface() {
    widget.SetAutoSize(false);
    widget.SetAligned(true);
    widget.resize(40, 30);
    widget.SetBgMode(bmNone);
    widget.SetCenter(true);
    widget.SetColor(0x000080);  // dark red
    widget.Engine().SetStep(25);
    widget.Engine().SetDelay(1);
    widget.Engine().SetStyle(5);
    widget.Engine().on_complete = [this] { ++completes; };
    widget.show();
    // Let the platform expose the window so that repaint() paints.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
};

TEST(Orvanescreen, ExecuteWithoutPictureDoesNothing) {
  Surface s;
  s.widget.Execute();
  EXPECT_FALSE(s.widget.Engine().Busy());
  EXPECT_EQ(s.completes, 0);
}

TEST(Orvanescreen, AutoSizeFollowsThePicture) {
  TOrvanescreen widget;
  int changes = 0;
  widget.OnChange = [&] { ++changes; };
  widget.SetPicture(Solid(64, 48, 0xFFFFFF));
  EXPECT_EQ(widget.width(), 64);
  EXPECT_EQ(widget.height(), 48);
  EXPECT_EQ(changes, 1);
}

TEST(Orvanescreen, ThreadedRunPaintsTheCentredPictureOverTheColour) {
  for (bool threaded : {true, false}) {
    Surface s;
    s.widget.Engine().SetThreaded(threaded);
    s.widget.SetPicture(Solid(20, 10, 0x00FF00));
    s.widget.Execute();
    ASSERT_TRUE(PumpUntil([&] { return !s.widget.Engine().Busy(); }));
    EXPECT_EQ(s.completes, 1);
    s.widget.repaint();
    const QImage& bb = s.widget.Shown();
    ASSERT_EQ(bb.width(), 40);
    EXPECT_EQ(s.widget.PictureRect(), (gfx::Rect{10, 10, 30, 20}));
    EXPECT_EQ(At(bb, 15, 15), 0x00FF00u);
    EXPECT_EQ(At(bb, 5, 5), 0x000080u);
  }
}

TEST(Orvanescreen, SnapshotIsWhatTheViewerSaw) {
  Surface s;
  s.widget.SetPicture(Solid(20, 10, 0x00FF00));
  s.widget.Engine().SetThreaded(false);
  s.widget.Execute();
  s.widget.repaint();
  // The next picture is larger: its snapshot holds the colour around the old picture.
  s.widget.SetPicture(Solid(30, 20, 0xFF0000));
  s.widget.Engine().SetManual(true);
  s.widget.Execute();
  const gfx::Bitmap* old_image = s.widget.Engine().OldImage();
  ASSERT_NE(old_image, nullptr);
  EXPECT_EQ(s.widget.PictureRect(), (gfx::Rect{5, 5, 35, 25}));
  EXPECT_EQ(At(*old_image, 15, 10), 0x00FF00u);  // control (20, 15): the old picture
  EXPECT_EQ(At(*old_image, 1, 1), 0x000080u);    // control (6, 6): the colour
  // Reveal from left at 50 %: left half new, the rest the snapshot.
  s.widget.SetProgress(50);
  EXPECT_EQ(At(s.widget.Engine().ScreenImage(), 2, 10), 0xFF0000u);
  EXPECT_EQ(At(s.widget.Engine().ScreenImage(), 20, 10), 0x00FF00u);
  // The built-in composer shows its frame at once: the back buffer already holds it.
  EXPECT_TRUE(s.widget.PendingRepaint().isEmpty());
  EXPECT_EQ(At(s.widget.Shown(), 7, 15), 0xFF0000u);
  EXPECT_EQ(At(s.widget.Shown(), 25, 15), 0x00FF00u);
  s.widget.Stop();
  EXPECT_FALSE(s.widget.Engine().Busy());
}

TEST(Orvanescreen, DestroyedWhileThePacingThreadRuns) {
  auto* widget = new TOrvanescreen;
  widget->resize(200, 150);
  widget->SetPicture(Solid(200, 150, 0xFFFFFF));
  widget->Engine().SetStep(1);
  widget->Engine().SetDelay(5);
  int completes = 0;
  widget->Engine().on_complete = [&] { ++completes; };
  widget->show();
  widget->Execute();
  ASSERT_TRUE(PumpUntil([&] { return widget->Engine().Progress() >= 3; }));
  delete widget;
  // Steps and the end notice still under way must find nothing to reach.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(completes, 0);
}

TEST(Orvanescreen, ClearAndMouseNotices) {
  Surface s;
  s.widget.SetPicture(Solid(20, 10, 0x00FF00));
  s.widget.Engine().SetThreaded(false);
  s.widget.Execute();
  s.widget.Clear();
  EXPECT_TRUE(s.widget.Engine().ScreenImage().Empty());
  s.widget.repaint();
  EXPECT_EQ(At(s.widget.Shown(), 20, 15), 0x000080u);  // only the colour is left

  int enters = 0, leaves = 0;
  s.widget.OnMouseEnter = [&] { ++enters; };
  s.widget.OnMouseLeave = [&] { ++leaves; };
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&s.widget, &enter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&s.widget, &leave);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
}

TEST(Orvanescreen, BackgroundModes) {
  Surface s;
  gfx::Bitmap tile = Solid(8, 8, 0x0000FF);
  gfx::FillRect(tile, {0, 0, 4, 4}, 0xFF00FF);
  s.widget.SetBgPicture(tile);
  s.widget.SetBgMode(bmTiled);
  s.widget.repaint();
  EXPECT_EQ(At(s.widget.Shown(), 33, 25), 0xFF00FFu);  // (32, 24) starts a tile
  s.widget.SetBgMode(bmCentered);
  s.widget.repaint();
  EXPECT_EQ(At(s.widget.Shown(), 16, 11), 0xFF00FFu);  // tile at (16, 11)
  EXPECT_EQ(At(s.widget.Shown(), 2, 2), 0x000080u);
  s.widget.SetBgMode(bmStretched);
  s.widget.repaint();
  EXPECT_EQ(At(s.widget.Shown(), 39, 29), 0x0000FFu);
  EXPECT_EQ(At(s.widget.Shown(), 0, 0), 0xFF00FFu);
}

// The snapshot holds what the control itself painted, not what a widget stacked above it drew
// there, and what the control would show where a repaint is still due.
TEST(Orvanescreen, SnapshotTakesOnlyTheControlsOwnCurrentPixels) {
  QWidget window;
  window.resize(40, 30);
  TOrvanescreen surface(&window);
  surface.SetAutoSize(false);
  surface.SetAligned(true);
  surface.setGeometry(0, 0, 40, 30);
  surface.SetCenter(true);
  surface.SetBgMode(bmNone);
  surface.SetColor(0x000080);
  surface.Engine().SetThreaded(false);
  // Not opaque: the window paints the control under it first, then the label over that.
  QLabel cover(&window);
  cover.setGeometry(0, 20, 40, 10);
  QPixmap red(40, 10);
  red.fill(Qt::red);
  cover.setPixmap(red);
  window.show();
  // Every pixel different, so that a pixel taken from the wrong place shows.
  gfx::Bitmap first(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) gfx::FillRect(first, {x, y, x + 1, y + 1}, 0x10000u * x + 0x100u * y + 7u);
  surface.SetPicture(first);
  surface.Execute();
  ASSERT_TRUE(PumpUntil([&] { return surface.PendingRepaint().isEmpty() && !surface.Shown().isNull(); }));
  ASSERT_EQ(At(window.grab().toImage(), 5, 25), 0x0000FFu);  // the cover is on show there

  surface.SetPicture(Solid(40, 30, 0xFF0000));
  surface.Engine().SetManual(true);
  surface.Execute();
  ASSERT_NE(surface.Engine().OldImage(), nullptr);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(At(*surface.Engine().OldImage(), x, y), At(first, x, y)) << "at " << x << "," << y;
  surface.Stop();

  // Cleared and not yet repainted: the transition starts from the colour alone.
  surface.Clear();
  ASSERT_TRUE(surface.Engine().ScreenImage().Empty());
  surface.update();
  surface.Execute();
  ASSERT_NE(surface.Engine().OldImage(), nullptr);
  EXPECT_EQ(At(*surface.Engine().OldImage(), 5, 5), 0x000080u);
  EXPECT_EQ(At(*surface.Engine().OldImage(), 30, 10), 0x000080u);
  surface.Stop();
}

// The whole control composed from scratch: colour, background, then the screen image.
gfx::Bitmap FullComposition(TOrvanescreen& w, const gfx::Bitmap& bg, TBackgroundMode mode) {
  const gfx::Rect client = w.Client();
  gfx::Bitmap out(client.right, client.bottom);
  gfx::FillRect(out, client, w.Color());
  if (mode == bmTiled)
    for (int y = 0; y < client.bottom; y += bg.Height())
      for (int x = 0; x < client.right; x += bg.Width()) gfx::Draw(out, x, y, bg);
  const gfx::Bitmap& screen = w.Engine().ScreenImage();
  if (!w.Stretch()) {
    gfx::Draw(out, w.PictureRect().left, w.PictureRect().top, screen);
  } else {
    gfx::StretchCopy(out, ShownArea(w.PictureRect(), client, true, w.StretchFine()), screen,
                     screen.Bounds());
  }
  return out;
}

// The paints a control receives and the area they cover.
struct PaintWatch : QObject {
  int paints = 0;
  QRegion area;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      area += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

// Repaint brings the control up to date now, but what the window's buffer already holds is
// not composed and converted a second time; a changed look still repaints all of it.
TEST(Orvanescreen, RepaintPaintsWhatTheWindowDoesNotHoldYet) {
  struct Case {
    const char* what;
    std::function<void(Surface&)> change;
    bool whole;  // otherwise exactly what was marked for repaint
  };
  const Case cases[] = {
      {"nothing changed", [](Surface&) {}, false},
      {"a frame that waits for the paint cycle",
       [](Surface& s) {
         s.widget.SetPicture(Solid(20, 10, 0xFF0000));
         s.widget.Engine().SetStyle(150);  // the catalogue's frames are painted in the paint cycle
         s.widget.Engine().SetManual(true);
         s.widget.Execute();
         s.widget.SetProgress(40);
       },
       false},
      {"the colour changed", [](Surface& s) { s.widget.SetColor(0x008000); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s;
    s.widget.Engine().SetThreaded(false);
    s.widget.SetPicture(Solid(20, 10, 0x00FF00));
    s.widget.Execute();
    ASSERT_TRUE(PumpUntil([&] { return s.widget.PendingRepaint().isEmpty() && !s.widget.Shown().isNull(); }));
    c.change(s);
    const QRegion marked = s.widget.PendingRepaint();
    PaintWatch watch;
    s.widget.installEventFilter(&watch);
    s.widget.Repaint();
    s.widget.removeEventFilter(&watch);
    if (c.whole) {
      EXPECT_EQ(watch.area, QRegion(s.widget.rect()));
    } else {
      EXPECT_EQ(watch.area, marked);
      EXPECT_EQ(watch.paints, marked.isEmpty() ? 0 : 1);
    }
    EXPECT_TRUE(s.widget.PendingRepaint().isEmpty());
    const gfx::Bitmap want = FullComposition(s.widget, {}, bmNone);
    const QImage got = s.widget.Shown();
    for (int y = 0; y < want.Height(); ++y)
      for (int x = 0; x < want.Width(); ++x) ASSERT_EQ(At(got, x, y), At(want, x, y)) << "at " << x << "," << y;
    s.widget.Stop();
  }
}

// Painting only what the effects invalidated must show, after every frame, exactly what
// composing the whole control would: a missed or misplaced rectangle leaves stale pixels.
TEST(Orvanescreen, PartialPaintsMatchAFullComposition) {
  struct Mode {
    bool center, stretch, stretch_fine;
  };
  // Control and pictures: small ones for every effect below, and larger ones for reveals whose
  // changes are shown again a few grid cells at a time.
  struct Size {
    int w, h, first_w, first_h, next_w, next_h;
  };
  const Mode modes[] = {{true, false, false}, {false, true, false}, {true, true, true}};
  gfx::Bitmap tile = Solid(7, 5, 0x0000FF);
  gfx::FillRect(tile, {0, 0, 3, 2}, 0xFF00FF);
  auto check = [&](const Size& size, const Mode& mode, int style, bool reverse) {
    TOrvanescreen w;
    w.SetAutoSize(false);
    w.SetAligned(true);
    w.resize(size.w, size.h);
    w.SetColor(0x000080);
    w.SetBgPicture(tile);
    w.SetBgMode(bmTiled);
    w.SetCenter(mode.center);
    w.SetStretch(mode.stretch);
    w.SetStretchFine(mode.stretch_fine);
    w.Engine().SetThreaded(false);
    w.show();
    w.SetPicture(Solid(size.first_w, size.first_h, 0x00FF00));
    w.Execute();
    w.repaint();
    gfx::Bitmap next(size.next_w, size.next_h);
    for (int y = 0; y < size.next_h; ++y)
      for (int x = 0; x < size.next_w; ++x)
        gfx::FillRect(next, {x, y, x + 1, y + 1}, 0x010101u * ((x * 5 + y * 3) % 200));
    w.SetPicture(next);
    w.Engine().SetStyle(style);
    w.Engine().SetReverse(reverse);
    w.Engine().SetManual(true);
    w.Execute();
    for (int p : {10, 35, 60, 20, 85, 100}) {
      const int progress = reverse ? 100 - p : p;
      w.SetProgress(progress);
      ASSERT_TRUE(PumpUntil([&] { return w.PendingRepaint().isEmpty(); }));
      const gfx::Bitmap want = FullComposition(w, tile, bmTiled);
      const QImage& got = w.Shown();
      for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x)
          ASSERT_EQ(At(got, x, y), At(want, x, y))
              << size.w << " x " << size.h << " style " << style << " reverse " << reverse << " centre "
              << mode.center << " stretch " << mode.stretch << (mode.stretch_fine ? " fine" : "") << " progress "
              << progress << " at " << x << "," << y;
    }
    w.Stop();
  };
  const Size small{61, 43, 37, 23, 45, 19}, large{331, 217, 300, 190, 283, 171};
  for (const Mode& mode : modes) {
    for (int style : {5, 12, 29, 54, 57, 60, 101, 110, 118, 119, 122, 130, 150, 165})
      for (bool reverse : {false, true}) {
        check(small, mode, style, reverse);
        if (HasFatalFailure()) return;
      }
    for (int style : {5, 60, 86, 110, 117, 121, 150, 165}) {
      check(large, mode, style, false);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace show
