/*
 * Tells whether a key is held down at this moment by taking one snapshot of the X server's
 * keyboard, over a connection opened for that single question.
 */
#include "platform/key_state.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <vector>

namespace platform {
namespace {

std::vector<KeySym> KeySymsOf(int virtualKey) {
  switch (virtualKey) {
    case 0x10: return {XK_Shift_L, XK_Shift_R};
    case 0x1B: return {XK_Escape};
    default: return {};
  }
}

}  // namespace

bool IsKeyDown(int virtualKey) {
  const auto syms = KeySymsOf(virtualKey);
  if (syms.empty()) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  bool down = false;
  for (KeySym sym : syms) {
    const KeyCode code = XKeysymToKeycode(display, sym);
    // The map has one bit per keycode: keycode 50 is bit 2 of byte 6. Code 0 means no key carries
    // the keysym.
    if (code != 0 && (keys[code / 8] & (1 << (code % 8)))) down = true;
  }
  XCloseDisplay(display);
  return down;
}

}  // namespace platform
