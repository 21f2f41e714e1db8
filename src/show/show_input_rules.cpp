/*
 * Turns one input message and the exit switches into a decision and leaves carrying it out to the
 * caller. The show keys are claimed first; other keys, the middle button, the wheel and the extra
 * buttons go to the news callback, and what it declines is measured against the exit switches. The
 * one state kept between messages is the caller's mouse allowance.
 */
#include "show/show_input_rules.h"

namespace show {

bool IsShowKey(std::uint32_t key) {
  switch (key) {
    case vk::kPause: case vk::kPrior: case vk::kNext: case vk::kEnd: case vk::kHome:
    case vk::kInsert: case vk::kDelete: case vk::kF1: case vk::kOemPlus: case vk::kOemMinus:
      return true;
    default:
      return false;
  }
}

InputDecision DecideInput(const WinMessage& message, const ExitSwitches& s,
                          int& mouseMoveAllowance,
                          const std::function<bool(const WinMessage&)>& offerToNews) {
  InputDecision d;
  const bool mouseCounts = !s.ShowCursor && !s.OnlyEscKeyExit;
  switch (message.code) {
    case msg::kSysCommand:
      d.handled = message.wParam == msg::kScScreenSave;
      return d;
    case msg::kMouseMove:
      if (s.MouseMove && mouseCounts) {
        // With an allowance of 20, twenty moves pass and the twenty-first ends the show, unless
        // the caller refills it in between.
        if (mouseMoveAllowance > 0) {
          --mouseMoveAllowance;
        } else {
          d.exit = true;
        }
      }
      return d;
    case msg::kLButtonDown:
    case msg::kRButtonDown:
      if (s.MousePress && mouseCounts) d.exit = d.handled = true;
      return d;
    case msg::kKeyDown:
    case msg::kSysKeyDown:
      if (IsShowKey(message.wParam)) {
        d.showKey = d.handled = true;
        return d;
      }
      break;
    case msg::kMButtonUp:
    case msg::kMouseWheel:
    case msg::kXButtonUp:
      break;
    default:
      return d;
  }

  // Other keys, the middle button, the wheel and the extra buttons.
  if (offerToNews && offerToNews(message)) {
    d.newsTook = true;
    d.exit = message.wParam == vk::kReturn;  // the item has been opened in the browser
    return d;
  }
  // With these four switches off, input that gets this far still ends the show, so a way out
  // remains.
  const bool noExitCondition = !s.MouseMove && !s.MousePress && !s.KeyboardPress && !s.OnlyEscKeyExit;
  if (s.OnlyEscKeyExit) {
    d.exit = message.wParam == vk::kEscape;
  } else if (s.ShowCursor || s.KeyboardPress || noExitCondition) {
    d.exit = true;
  }
  return d;
}

}  // namespace show
