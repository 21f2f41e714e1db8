#pragma once
#include <optional>

#include "show/win_message.h"

class QEvent;

namespace show {

// The input events the show's rules look at, as messages with virtual-key codes: key presses
// (with Alt as system keys), left and right presses, middle and extra-button releases, mouse
// moves and wheel turns. Nothing for every other event.
std::optional<WinMessage> TranslateInputEvent(const QEvent& event);

// The virtual-key code of a Qt key; 0 when it has none.
std::uint32_t VirtualKeyOf(int qtKey);

}  // namespace show
