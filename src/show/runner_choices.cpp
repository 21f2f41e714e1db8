/*
 * Works out the runner's choices from settings and the ini file without keeping state of its own.
 * For effects, intervals and captions the picture's own ini entry wins over the general value, and
 * its mere presence decides.
 */
#include "show/runner_choices.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/media_entries.h"
#include "core/text_helpers.h"
#include "platform/random.h"
#include "transitions/catalog.h"

namespace show {

std::optional<SurfaceSpeed> SpeedFor(int effectSpeed2) {
  switch (effectSpeed2) {
    case 1: return SurfaceSpeed{10, 1};
    case 2: return SurfaceSpeed{6, 20};
    case 3: return SurfaceSpeed{4, 30};
    case 4: return SurfaceSpeed{2, 30};
    case 5: return SurfaceSpeed{1, 30};
    default: return std::nullopt;
  }
}

int NextIndex(int imageSequence, int currentIndex, int count) {
  if (count <= 0) return -1;
  if (imageSequence == 1) {
    platform::random::Randomize();
    int r = platform::random::Random(count);
    // The cap of 300 redraws ends the loop even if the same index keeps coming; a single entry may
    // repeat.
    for (int redraws = 0; r == currentIndex && count >= 2 && redraws < 300; ++redraws)
      r = platform::random::Random(count);
    return r;
  }
  const int next = currentIndex + 1;
  // The runner starts at -1, which gives 0; with 5 entries index 4 also leads to 0, as does an
  // index left beyond a shortened list.
  return next < 0 || next >= count ? 0 : next;
}

int ChooseEffectNumber(const core::EffectSet& set) {
  bool any = false;
  const int count = transitions::EffectCount();
  for (int n = 1; n <= count && !any; ++n) any = set.test(static_cast<std::size_t>(n));
  // A set that names no catalogue entry would make the draw endless: it changes instantly.
  if (!any) return 0;
  // Ends because the scan found a member within 1..count; redrawing until a member comes up gives
  // each one the same chance.
  for (;;) {
    const int n = platform::random::Random(count) + 1;
    if (set.test(static_cast<std::size_t>(n))) return n;
  }
}

core::EffectSet EffectSetFor(const core::IniFile& ini, const std::string& pictureKey,
                             const core::EffectSet& useEffects) {
  if (!ini.ValueExists("effects", pictureKey)) return useEffects;
  return core::ParseEffectSet(ini.ReadString("effects", pictureKey, ""));
}

int IntervalMs(int seconds) {
  // Multiplied in 64 bits: 3000000 seconds make 3000000000 ms, which is beyond a 32-bit int and
  // becomes 2147483647.
  const std::int64_t ms = std::int64_t{seconds} * 1000;
  return static_cast<int>(std::clamp<std::int64_t>(ms, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

int PictureIntervalMs(const core::IniFile& ini, const std::string& pictureKey, int imageInterval) {
  const int seconds = ini.ValueExists("intervals", pictureKey)
                          ? ini.ReadInteger("intervals", pictureKey, imageInterval)
                          : imageInterval;
  return IntervalMs(seconds);
}

std::string CaptionFor(const core::IniFile& ini, const std::string& currentFile) {
  const std::string name = core::FileNamePart(currentFile);
  if (ini.ValueExists("captions", name)) return ini.ReadString("captions", name, "");
  return core::FileBaseName(currentFile);
}

bool IsSuppressedSplash(const std::string& path) {
  return core::LowerAscii(core::FileNamePart(path)) == "orvane.jpg";
}

}  // namespace show
