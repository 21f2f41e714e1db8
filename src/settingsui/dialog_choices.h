#pragma once
#include "core/runtime.h"

namespace settingsui {

// What the dialog's controls hold when OK is pressed.
struct DialogChoices {
  bool mouseMove = false;
  bool mousePress = false;
  bool keyboardPress = false;
  bool showCursor = false;
  bool onlyEscKeyExit = false;
  int interval = 0;
  int sizeIndex = -1;  // -1 when the list has no selection
  int sequenceIndex = -1;
  int speed = 0;
  bool playMusic = false;
  bool useFeed = false;
  bool showCaption = false;  // also when the caption box is hidden (then unticked)
};

// Puts the choices into the settings record. A list without a selection stores its index -1,
// which the byte fields keep as 255.
void ApplyChoices(const DialogChoices& choices, core::TSaverSetting& s);

// OK: the choices into the record, the settings file rewritten, and for a packaged saver the
// per-user values stored. Failures to write leave the files as they were and are not reported.
void StoreChoices(core::Runtime& rt, const DialogChoices& choices);

}  // namespace settingsui
