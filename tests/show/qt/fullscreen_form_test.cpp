/*
 * Runs a whole slideshow in a TFullscreenForm and checks which keys, presses, wheel turns and
 * moves end it and which steer it. ShownForm builds the show from settings text and brings the
 * first picture to rest, then the helpers hand events to the form's window. Ending the show hides
 * the form and clears MainRunner, so a test uses the runner only while the show goes on. A key
 * that changes the picture is followed by WaitIdle before the state is read.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include "show/qt/cursor_counter.h"
#include "show/qt/fullscreen_form.h"
#include "../slideshow_fixture.h"

namespace {

using show_test::SlideshowFixture;

// Input as the window system hands it over: to the window first, through the application's
// event filter.
void Send(show::TFullscreenForm& form, QEvent&& event) {
  // Delivered before the call returns, so a test can check the effect on the next line.
  // windowHandle() is null until the native window exists, so the form must have been shown first.
  QCoreApplication::sendEvent(form.windowHandle(), &event);
}
void Key(show::TFullscreenForm& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  Send(form, QKeyEvent(QEvent::KeyPress, key, modifiers));
}
void Move(show::TFullscreenForm& form, int x) {
  const QPointF at(x, 10);
  Send(form, QMouseEvent(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}
void Press(show::TFullscreenForm& form, Qt::MouseButton button) {
  const QPointF at(5, 5);
  Send(form, QMouseEvent(QEvent::MouseButtonPress, at, at, button, button, Qt::NoModifier));
}
void Wheel(show::TFullscreenForm& form) {
  const QPointF at(5, 5);
  Send(form, QWheelEvent(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false));
}

// setKeys lands inside [Set], so each key needs its own line end; it may also open a further
// section, as ShowKeysSteerTheShow does with [Caption].
std::string Settings(const std::string& setKeys, int pictures = 3) {
  std::string text = "[Set]\nImageSequence=0\nEffectSpeed2=1\n" + setKeys + "[Pictures]\n";
  for (int i = 0; i < pictures; ++i) text += "p" + std::to_string(i) + ".png=1\n";
  return text;
}

struct ShownForm {
  explicit ShownForm(const std::string& settings, int pictures = 3) : f(settings, pictures), form(*f.rt) {
    form.FormShow();
    form.Slides.MainRunner->TimerTick();
    SlideshowFixture::WaitIdle(*form.Slides.MainRunner);
  }
  // Declared before the form, so it is built first and destroyed last; the form is built from its
  // rt.
  SlideshowFixture f;
  show::TFullscreenForm form;
};

TEST(FullscreenForm, DefaultsEndOnAKeyOrPressButNotOnMoves) {
  for (int way = 0; way < 3; ++way) {
    ShownForm s(Settings(""));
    EXPECT_TRUE(s.form.isVisible());
    // One hide takes the counter from 0 to -1; the end has to give back exactly one, or the next
    // round would start off balance.
    EXPECT_EQ(show::CursorCount(), -1);
    for (int i = 0; i < 50; ++i) Move(s.form, i);
    EXPECT_TRUE(s.form.isVisible());
    if (way == 0) Key(s.form, Qt::Key_A);
    if (way == 1) Press(s.form, Qt::RightButton);
    if (way == 2) Wheel(s.form);
    EXPECT_FALSE(s.form.isVisible()) << way;
    EXPECT_TRUE(s.form.Slides.ShowStopping);
    EXPECT_EQ(show::CursorCount(), 0) << "the cursor counter is back where it was";
    EXPECT_EQ(s.form.Slides.MainRunner, nullptr);
  }
}

TEST(FullscreenForm, MouseMovesEndTheShowAfterTheAllowance) {
  ShownForm s(Settings("MouseMove=1\n"));
  for (int i = 0; i < 20; ++i) Move(s.form, i);
  EXPECT_TRUE(s.form.isVisible());
  // Twenty moves are allowed; this is the twenty-first.
  Move(s.form, 99);
  EXPECT_FALSE(s.form.isVisible());
}

TEST(FullscreenForm, OnlyEscapeEndsWhenSoSet) {
  ShownForm s(Settings("OnlyEscKeyExit=1\n"));
  Key(s.form, Qt::Key_A);
  Press(s.form, Qt::LeftButton);
  Wheel(s.form);
  EXPECT_TRUE(s.form.isVisible());
  Key(s.form, Qt::Key_Escape);
  EXPECT_FALSE(s.form.isVisible());
}

TEST(FullscreenForm, ShowKeysSteerTheShow) {
  ShownForm s(Settings("[Caption]\n"));
  // Stays valid through the test because no key pressed here ends the show.
  auto& runner = *s.form.Slides.MainRunner;
  EXPECT_EQ(runner.CurrentFile, s.f.Picture(0));

  Key(s.form, Qt::Key_F1);
  EXPECT_EQ(s.form.Slides.PanelTag, 1);
  EXPECT_TRUE(s.form.rssPanel->isVisible());
  EXPECT_TRUE(s.form.rssPanel->text().startsWith("Time: "));
  EXPECT_TRUE(s.form.rssPanel->text().contains("Total images: 3   -   Play Sequence: In Order"));

  Key(s.form, Qt::Key_PageDown);
  SlideshowFixture::WaitIdle(runner);
  EXPECT_EQ(runner.CurrentFile, s.f.Picture(1));
  Key(s.form, Qt::Key_End);
  SlideshowFixture::WaitIdle(runner);
  EXPECT_EQ(runner.CurrentFile, s.f.Picture(2));
  Key(s.form, Qt::Key_PageUp);
  SlideshowFixture::WaitIdle(runner);
  EXPECT_EQ(runner.CurrentFile, s.f.Picture(1));
  Key(s.form, Qt::Key_Home);
  SlideshowFixture::WaitIdle(runner);
  EXPECT_EQ(runner.CurrentFile, s.f.Picture(0));

  Key(s.form, Qt::Key_Plus);
  SlideshowFixture::WaitIdle(runner);
  // Level 1 is 125 %, and the panel opened by F1 shows the new size without another key.
  EXPECT_EQ(runner.Surface->Presentation().ZoomLevel, 1);
  EXPECT_TRUE(s.form.rssPanel->text().endsWith("Manual Size: 125%"));

  Key(s.form, Qt::Key_Insert);
  EXPECT_EQ(s.f.rt->SaverSetting.ImageSequence, 1);
  Key(s.form, Qt::Key_Insert);
  EXPECT_EQ(s.f.rt->SaverSetting.ImageSequence, 0);

  Key(s.form, Qt::Key_Pause);
  // Pause acts on both the running effect and the picture timer; the second press undoes both.
  EXPECT_TRUE(runner.Surface->Engine().Manual());
  EXPECT_FALSE(runner.PictureTimer->IsActive());
  Key(s.form, Qt::Key_Pause);
  EXPECT_FALSE(runner.Surface->Engine().Manual());
  EXPECT_TRUE(runner.PictureTimer->IsActive());

  Key(s.form, Qt::Key_F1);
  EXPECT_EQ(s.form.Slides.PanelTag, 0);
  EXPECT_FALSE(s.form.rssPanel->isVisible());
  EXPECT_TRUE(s.form.isVisible()) << "no show key ends the show";
}

TEST(FullscreenForm, DeleteTheLastPictureLeavesTheScreenAsItWas) {
  ShownForm s(Settings("", 1));
  Key(s.form, Qt::Key_Delete);
  SlideshowFixture::WaitIdle(*s.form.Slides.MainRunner);
  EXPECT_TRUE(s.f.rt->SaverSetting.PictureList.empty());
  // With the list empty the surface still holds the deleted picture, 64 pixels wide.
  EXPECT_EQ(s.form.Slides.MainRunner->Surface->Picture().Width(), 64);
  EXPECT_TRUE(s.form.isVisible());
}

}  // namespace
