/*
 * Drives a TOrvanescreen widget and checks the pixels it leaves in its back buffer and in the
 * images of its engine. Surface prepares a small, centred widget with a quick effect and counts
 * the completed runs. A test sets a picture, calls Execute and, where the run may go on in the
 * background, pumps the event loop until the engine is idle or far enough. Tests repaint before
 * they read the back buffer, except after SetProgress, which shows its frame at once.
 */
#include "show/orvanescreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/copies.h"

namespace show {
namespace {

gfx::Bitmap Solid(int w, int h, std::uint32_t color) {
  gfx::Bitmap b(w, h);
  gfx::FillRect(b, b.Bounds(), color);
  return b;
}

// Bytes lie blue, green, red in memory. A point beyond the right or bottom edge gives 0xFFFFFFFF,
// which no 24-bit colour equals, so a buffer that was never sized fails the comparison instead of
// being read out of bounds.
std::uint32_t At(const gfx::Bitmap& b, int x, int y) {
  if (x >= b.Width() || y >= b.Height()) return 0xFFFFFFFF;  // not painted
  const std::uint8_t* p = b.Row(y) + x * 3;
  return p[2] | (p[1] << 8) | (p[0] << 16);  // back to 0x00BBGGRR
}

// Tests the condition first, then handles events between tests, because a plain sleep would leave
// events posted to this thread undelivered. Gives up with false after ten seconds.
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
    // Off before the resize: with it on, the widget takes the picture's size and 40 x 30 would not
    // last.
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
    const gfx::Bitmap& bb = s.widget.BackBuffer();
    ASSERT_EQ(bb.Width(), 40);
    // Centred: (40 - 20) / 2 = 10 and (30 - 10) / 2 = 10; right and bottom are exclusive.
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
  // (40 - 30) / 2 = 5 and (30 - 20) / 2 = 5, so pixel (x, y) of the engine's images is pixel (x +
  // 5, y + 5) of the control.
  EXPECT_EQ(s.widget.PictureRect(), (gfx::Rect{5, 5, 35, 25}));
  EXPECT_EQ(At(*old_image, 15, 10), 0x00FF00u);  // control (20, 15): the old picture
  EXPECT_EQ(At(*old_image, 1, 1), 0x000080u);    // control (6, 6): the colour
  // Reveal from left at 50 %: left half new, the rest the snapshot.
  s.widget.SetProgress(50);
  // Half of 30 columns is 15: column 2 is already new, column 20 still shows the old picture.
  EXPECT_EQ(At(s.widget.Engine().ScreenImage(), 2, 10), 0xFF0000u);
  EXPECT_EQ(At(s.widget.Engine().ScreenImage(), 20, 10), 0x00FF00u);
  // The built-in composer shows its frame at once: the back buffer already holds it.
  EXPECT_TRUE(s.widget.PendingRepaint().isEmpty());
  EXPECT_EQ(At(s.widget.BackBuffer(), 7, 15), 0xFF0000u);
  EXPECT_EQ(At(s.widget.BackBuffer(), 25, 15), 0x00FF00u);
  s.widget.Stop();
  EXPECT_FALSE(s.widget.Engine().Busy());
}

TEST(Orvanescreen, DestroyedWhileThePacingThreadRuns) {
  // On the heap so that it can be deleted in mid-run; the counter outlives it, so a late callback
  // would be counted.
  auto* widget = new TOrvanescreen;
  widget->resize(200, 150);
  widget->SetPicture(Solid(200, 150, 0xFFFFFF));
  widget->Engine().SetStep(1);
  widget->Engine().SetDelay(5);
  int completes = 0;
  widget->Engine().on_complete = [&] { ++completes; };
  widget->show();
  widget->Execute();
  // Waiting for progress 3 proves that the run has started while, at step 1, its end is still far
  // off.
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
  EXPECT_EQ(At(s.widget.BackBuffer(), 20, 15), 0x000080u);  // only the colour is left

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
  // The marked top-left quarter shows where a tile starts and how far it is stretched.
  gfx::FillRect(tile, {0, 0, 4, 4}, 0xFF00FF);
  s.widget.SetBgPicture(tile);
  s.widget.SetBgMode(bmTiled);
  s.widget.repaint();
  EXPECT_EQ(At(s.widget.BackBuffer(), 33, 25), 0xFF00FFu);  // (32, 24) starts a tile
  s.widget.SetBgMode(bmCentered);
  s.widget.repaint();
  EXPECT_EQ(At(s.widget.BackBuffer(), 16, 11), 0xFF00FFu);  // tile at (16, 11)
  EXPECT_EQ(At(s.widget.BackBuffer(), 2, 2), 0x000080u);
  s.widget.SetBgMode(bmStretched);
  s.widget.repaint();
  // Stretched five times across, the marked quarter covers columns 0 to 19 and the plain part
  // reaches the last pixel.
  EXPECT_EQ(At(s.widget.BackBuffer(), 39, 29), 0x0000FFu);
  EXPECT_EQ(At(s.widget.BackBuffer(), 0, 0), 0xFF00FFu);
}

}  // namespace
}  // namespace show
