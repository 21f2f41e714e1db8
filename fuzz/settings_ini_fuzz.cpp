// The settings file: parsed, every setting and list read as the start sequence does, and the
// text written back reads the same again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/feed_list.h"
#include "core/ini_file.h"
#include "core/media_entries.h"
#include "core/settings_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static core::Runtime rt(core::ProcessContext{"/nonexistent/Fuzz.scr", {}, {}});
  rt.SettingsIni = core::IniFile();
  rt.SettingsIni.Parse(text);
  rt.SaverSetting = core::TSaverSetting();
  core::LoadSettings(rt);
  core::BuildFeedList(rt);
  for (const char* section : {"Set", "Pictures", "effects", "intervals", "captions", "zippos"})
    for (const std::string& key : rt.SettingsIni.SectionKeys(section))
      core::ParseEffectSet(rt.SettingsIni.ReadString(section, key, ""));

  // Writing the file out and reading it back must not change what it says.
  const std::string written = rt.SettingsIni.Text();
  core::IniFile again;
  again.Parse(written);
  if (again.Text() != written) std::abort();
  return 0;
}
