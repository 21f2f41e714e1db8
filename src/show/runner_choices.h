#pragma once
#include <optional>
#include <string>

#include "core/effect_set.h"
#include "core/ini_file.h"

namespace show {

// The surface's pace for a transition speed 1..5; nothing for other values (the surface keeps
// its own).
struct SurfaceSpeed {
  int step;
  int delay;
};
std::optional<SurfaceSpeed> SpeedFor(int effectSpeed2);

// The index of the next picture: shuffle (1) draws at random and avoids repeating the current
// one when there are two or more; any other order steps on and wraps.
int NextIndex(int imageSequence, int currentIndex, int count);

// A random member of the set that names an effect of the table; 0 (an instant change) when the
// set has none.
int ChooseEffectNumber(const core::EffectSet& set);

// The effect set of a picture: its own "effects" entry when there is one, else the global set.
core::EffectSet EffectSetFor(const core::IniFile& ini, const std::string& pictureKey,
                             const core::EffectSet& useEffects);

// Seconds from the settings as a timer interval in milliseconds; values beyond the timer's range
// stay at its ends instead of wrapping round.
int IntervalMs(int seconds);

// How long a picture stays, in milliseconds: its own "intervals" entry when there is one.
int PictureIntervalMs(const core::IniFile& ini, const std::string& pictureKey, int imageInterval);

// The caption of a picture: its "captions" entry by file name, else the file's base name.
std::string CaptionFor(const core::IniFile& ini, const std::string& currentFile);

// A splash picture named "orvane.jpg" (any case) is never shown.
bool IsSuppressedSplash(const std::string& path);

}  // namespace show
