/*
 * Rewrites the Qt input events the show reacts to as WinMessage values: a message number, a wParam
 * with the key code or button flags, and an lParam with key details or a position.
 * TranslateInputEvent picks the case by event type, then fills wParam through VirtualKeyOf or
 * KeyStateFlags and mouse positions through PointParam. Nothing is kept between calls, so a result
 * depends on its event alone. An event with no matching message gives an empty optional.
 */
#include "show/qt/input_translation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace show {
namespace {

// Packs x into the low word and y into the high word, each as a signed 16-bit value with the
// fraction dropped. The step through int16_t keeps negative coordinates as two's complement: (-1,
// 5.8) gives x 0xFFFF and y 5, so 0x0005FFFF.
std::int32_t PointParam(const QPointF& p) {
  const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(p.x()));
  const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(p.y()));
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(y) << 16) | x);
}

// The low word of a mouse message's wParam: which buttons and modifiers are down.
std::uint32_t KeyStateFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  std::uint32_t flags = 0;
  if (buttons & Qt::LeftButton) flags |= 0x0001;
  if (buttons & Qt::RightButton) flags |= 0x0002;
  if (modifiers & Qt::ShiftModifier) flags |= 0x0004;
  if (modifiers & Qt::ControlModifier) flags |= 0x0008;
  if (buttons & Qt::MiddleButton) flags |= 0x0010;
  if (buttons & Qt::BackButton) flags |= 0x0020;
  if (buttons & Qt::ForwardButton) flags |= 0x0040;
  return flags;
}

}  // namespace

// Letters, digits and function keys map by their distance from the first of their run: Key_C gives
// 'A' + 2, which is 0x43, and F5 gives 0x70 + 4, which is 0x74. Other keys go through the table.
std::uint32_t VirtualKeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint32_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::uint32_t>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + static_cast<std::uint32_t>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: case Qt::Key_AltGr: return 0x12;
    case Qt::Key_Pause: return vk::kPause;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return vk::kEscape;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return vk::kPrior;
    case Qt::Key_PageDown: return vk::kNext;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return vk::kInsert;
    case Qt::Key_Delete: return vk::kDelete;
    case Qt::Key_Meta: case Qt::Key_Super_L: return 0x5B;
    case Qt::Key_Super_R: return 0x5C;
    case Qt::Key_Menu: return 0x5D;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    // Qt reports the symbol typed, so a punctuation key is listed with its shifted partner on the
    // US layout; both must give the same code.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: case Qt::Key_Plus: return vk::kOemPlus;
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus: case Qt::Key_Underscore: return vk::kOemMinus;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
  }
}

std::optional<WinMessage> TranslateInputEvent(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(event);
      // Alt itself counts as well as a key pressed while Alt is held, so both go out as
      // kSysKeyDown.
      const bool alt = key.modifiers() & Qt::AltModifier || key.key() == Qt::Key_Alt;
      // Keys without a code of their own still count as key presses for the exit rules.
      std::uint32_t code = VirtualKeyOf(key.key());
      if (code == 0) code = 0xFF;
      // lParam: repeat count 1, the scan code, bit 30 for an auto-repeat.
      const auto scan = static_cast<std::uint32_t>(key.nativeScanCode() & 0xFF);
      // Bit 29 marks Alt. An auto-repeated key with scan code 0x1E and no Alt gives 0x401E0001.
      const std::uint32_t lParam = 1u | (scan << 16) | (key.isAutoRepeat() ? 1u << 30 : 0u) |
                                   (alt ? 1u << 29 : 0u);
      return WinMessage{alt ? msg::kSysKeyDown : msg::kKeyDown, code, static_cast<std::int32_t>(lParam)};
    }
    case QEvent::MouseMove: {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      return WinMessage{msg::kMouseMove, KeyStateFlags(mouse.buttons(), mouse.modifiers()),
                        PointParam(mouse.position())};
    }
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press; without this label the second of two
    // quick clicks would be lost.
    case QEvent::MouseButtonDblClick: {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      const std::uint32_t flags = KeyStateFlags(mouse.buttons(), mouse.modifiers());
      if (mouse.button() == Qt::LeftButton) return WinMessage{msg::kLButtonDown, flags, PointParam(mouse.position())};
      if (mouse.button() == Qt::RightButton) return WinMessage{msg::kRButtonDown, flags, PointParam(mouse.position())};
      return std::nullopt;
    }
    case QEvent::MouseButtonRelease: {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      // On a release buttons() no longer holds the released button, so the flags tell what is
      // still down.
      const std::uint32_t flags = KeyStateFlags(mouse.buttons(), mouse.modifiers());
      const std::int32_t where = PointParam(mouse.position());
      if (mouse.button() == Qt::MiddleButton) return WinMessage{msg::kMButtonUp, flags, where};
      // The high word tells the extra buttons apart: 1 for back, 2 for forward.
      if (mouse.button() == Qt::BackButton) return WinMessage{msg::kXButtonUp, 0x10000u | flags, where};
      if (mouse.button() == Qt::ForwardButton) return WinMessage{msg::kXButtonUp, 0x20000u | flags, where};
      return std::nullopt;
    }
    case QEvent::Wheel: {
      const auto& wheel = static_cast<const QWheelEvent&>(event);
      // A horizontal turn is used only when there is no vertical part.
      const int delta = wheel.angleDelta().y() != 0 ? wheel.angleDelta().y() : wheel.angleDelta().x();
      if (delta == 0) return std::nullopt;
      // The signed turn goes into the high word: -120 becomes 0xFF88, so wParam is 0xFF880000 with
      // nothing held.
      const auto high = static_cast<std::uint16_t>(static_cast<std::int16_t>(delta));
      const std::uint32_t wParam =
          (static_cast<std::uint32_t>(high) << 16) | KeyStateFlags(wheel.buttons(), wheel.modifiers());
      // The position is global here, while the other mouse messages carry one relative to the
      // widget.
      return WinMessage{msg::kMouseWheel, wParam, PointParam(wheel.globalPosition())};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace show
