// A picture's own settings from the settings file: its effect set, interval and caption.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ini_file.h"
#include "core/media_entries.h"
#include "show/runner_choices.h"

// Splits the input into an entry name, an interval of any int value and the INI text, then looks
// up what that text sets for the entry. Only the effect number is checked; the interval and
// caption results are dropped, so those calls are just run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string entry = input.ConsumeRandomLengthString(256);
  const int imageInterval = input.ConsumeIntegral<int>();
  core::IniFile ini;
  ini.Parse(input.ConsumeRemainingBytesAsString());

  const std::string key = core::PictureKey(core::DecodeEntry(entry));
  const core::EffectSet set = show::EffectSetFor(ini, key, core::ParseEffectSet("1,2,3,"));
  const int effect = show::ChooseEffectNumber(set);
  // Zero passes whatever the set holds; the range test comes first, so set.test is asked only
  // about 1 to 172.
  if (effect < 0 || effect > 172 || (effect != 0 && !set.test(effect))) std::abort();
  show::PictureIntervalMs(ini, key, imageInterval);
  show::CaptionFor(ini, entry);
  return 0;
}
