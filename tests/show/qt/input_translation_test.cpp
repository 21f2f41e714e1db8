/*
 * Checks how TranslateInputEvent turns Qt key, mouse and wheel events into messages with a code, a
 * wParam and an lParam. The tests build the events by hand and pass them straight in, so no widget
 * or event loop takes part. An event that has no message gives an empty result, which is why
 * results are tested for truth before their fields are read.
 */
#include "show/qt/input_translation.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

using namespace show;

TEST(QtInputTranslation, KeysGetTheirVirtualKeyCodes) {
  // Letters and digits keep their character codes. Equal and Plus share 0xBB, and Return and Enter
  // share 13, so a code does not always lead back to one Qt key.
  const std::pair<int, std::uint32_t> keys[] = {
      {Qt::Key_Pause, 0x13},  {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
      {Qt::Key_Home, 0x24},   {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},   {Qt::Key_F1, 0x70},
      {Qt::Key_Equal, 0xBB},  {Qt::Key_Plus, 0xBB},   {Qt::Key_Minus, 0xBD},    {Qt::Key_Return, 13},
      {Qt::Key_Enter, 13},    {Qt::Key_Space, 32},    {Qt::Key_Escape, 27},     {Qt::Key_Left, 37},
      {Qt::Key_Up, 38},       {Qt::Key_Right, 39},    {Qt::Key_Down, 40},       {Qt::Key_Q, 'Q'},
      {Qt::Key_7, '7'},
  };
  for (const auto& [key, code] : keys) {
    const QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    const auto m = TranslateInputEvent(press);
    ASSERT_TRUE(m) << key;
    EXPECT_EQ(m->code, msg::kKeyDown) << key;
    EXPECT_EQ(m->wParam, code) << key;
  }
  const QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
  EXPECT_EQ(TranslateInputEvent(altF4)->code, msg::kSysKeyDown);
  const QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
  EXPECT_FALSE(TranslateInputEvent(release));
}

TEST(QtInputTranslation, MouseButtonsAndWheel) {
  const QPointF at(10, 20);
  const QMouseEvent left(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(TranslateInputEvent(left)->code, msg::kLButtonDown);
  // The position is packed with y in the high and x in the low 16 bits: (10, 20) gives 0x0014000A.
  EXPECT_EQ(TranslateInputEvent(left)->lParam, (20 << 16) | 10);
  const QMouseEvent right(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  EXPECT_EQ(TranslateInputEvent(right)->code, msg::kRButtonDown);
  const QMouseEvent middle(QEvent::MouseButtonRelease, at, at, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(TranslateInputEvent(middle)->code, msg::kMButtonUp);
  const QMouseEvent back(QEvent::MouseButtonRelease, at, at, Qt::BackButton, Qt::NoButton, Qt::NoModifier);
  // Both side buttons are told apart by the high word of wParam: 1 for back, 2 for forward.
  EXPECT_EQ(TranslateInputEvent(back)->wParam, 0x10000u);
  const QMouseEvent forward(QEvent::MouseButtonRelease, at, at, Qt::ForwardButton, Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(TranslateInputEvent(forward)->wParam, 0x20000u);
  const QMouseEvent leftUp(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  EXPECT_FALSE(TranslateInputEvent(leftUp));

  const QWheelEvent away(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  const auto up = TranslateInputEvent(away);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->code, msg::kMouseWheel);
  EXPECT_EQ(static_cast<std::int16_t>(up->wParam >> 16), 120);
  const QWheelEvent toward(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // The turn is a signed value in the high word: -120 is stored as 0xFF88, and without the 16-bit
  // cast it would read as 65416.
  EXPECT_EQ(static_cast<std::int16_t>(TranslateInputEvent(toward)->wParam >> 16), -120);
}

}  // namespace
