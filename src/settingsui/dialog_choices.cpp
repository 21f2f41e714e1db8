/*
 * Carries the dialog's answers into the settings record and from there to storage. The record is
 * filled first, because both writers are given the run's state and not the choices.
 */
#include "settingsui/dialog_choices.h"

#include <cstdint>

#include "core/settings_loader.h"
#include "core/user_overrides.h"

namespace settingsui {

void ApplyChoices(const DialogChoices& choices, core::TSaverSetting& s) {
  s.MouseMove = choices.mouseMove;
  s.MousePress = choices.mousePress;
  s.KeyboardPress = choices.keyboardPress;
  s.ShowCursor = choices.showCursor;
  s.OnlyEscKeyExit = choices.onlyEscKeyExit;
  s.ImageInterval = choices.interval;
  s.ImageSize = static_cast<std::uint8_t>(choices.sizeIndex);
  s.ImageSequence = static_cast<std::uint8_t>(choices.sequenceIndex);
  s.EffectSpeed2 = choices.speed;
  s.PlayMusic = choices.playMusic;
  s.UseFeed = choices.useFeed;
  // The box says "show" and the record says "hide": a ticked box stores false.
  s.ForceHide = !choices.showCaption;
}

void StoreChoices(core::Runtime& rt, const DialogChoices& choices) {
  ApplyChoices(choices, rt.SaverSetting);
  core::SaveSettings(rt);
  if (rt.Packaged) core::WriteUserSettings(rt);
}

}  // namespace settingsui
