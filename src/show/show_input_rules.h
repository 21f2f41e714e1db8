#pragma once
#include <functional>

#include "show/win_message.h"

namespace show {

// The exit switches of the settings.
struct ExitSwitches {
  bool MouseMove = false;
  bool MousePress = true;
  bool KeyboardPress = true;
  bool ShowCursor = false;
  bool OnlyEscKeyExit = false;
};

// What the fullscreen window does with one input message.
struct InputDecision {
  bool handled = false;     // the message goes no further
  bool exit = false;        // TryExit
  bool showKey = false;     // run the show key wParam
  bool newsTook = false;    // the news display took it; the status-line tag goes back to 0
};

bool IsShowKey(std::uint32_t virtualKey);

// The rules of the show's input filter. `mouseMoveAllowance` counts down the tolerated mouse
// moves; `offerToNews` gets the messages that the rules hand to the news display and says
// whether it took them.
InputDecision DecideInput(const WinMessage& message, const ExitSwitches& switches,
                          int& mouseMoveAllowance,
                          const std::function<bool(const WinMessage&)>& offerToNews);

}  // namespace show
