// A saver file with whatever trailer, trailer archive, member table and members it carries:
// the start sequence finds and unpacks the package, builds the media lists, and every picture
// and music entry is resolved (extracting members on demand). Nothing is written outside the
// work folder.
//
// Input: settings lines laid over the package's settings file, a NUL byte, the saver file.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "core/package.h"
#include "core/startup.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder scratch;
  scratch.Clear();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto nul = input.find('\0');
  const std::string overlay = nul == std::string::npos ? std::string() : input.substr(0, nul);
  const std::string saverBytes = nul == std::string::npos ? input : input.substr(nul + 1);

  platform::Environment env;
  env.home = scratch.Path("home");
  env.runtimeDir = scratch.Path("run");
  env.dataHome = scratch.Path("home/data");
  env.configHome = scratch.Path("home/config");
  env.moduleFolder = scratch.Path("lib/");
  std::filesystem::create_directories(env.runtimeDir);
  ::chmod(env.runtimeDir.c_str(), 0700);
  std::filesystem::create_directories(scratch.Path("saver"));
  const std::string saver = scratch.Path("saver/Fuzz.scr");
  std::ofstream(saver, std::ios::binary) << saverBytes;

  core::Runtime rt(core::ProcessContext{saver, {"/s"}, env});
  core::PrepareWorkFolders(rt);
  core::ParseCommandLine(rt);
  core::DetectPackage(rt);
  if (rt.Packaged && !overlay.empty()) {
    std::string settings;
    core::ReadWholeFile(rt.SettingsFile, settings);
    core::WriteFileAtomically(rt.SettingsFile, overlay + "\n" + settings);
  }
  core::StartSequence(rt);
  for (const auto* list : {&rt.SaverSetting.PictureList, &rt.SaverSetting.MusicList})
    for (std::string entry : *list) core::ResolveMediaEntry(rt, entry);

  const std::string work = "run/Orvane/";
  for (const std::string& file : scratch.Files()) {
    if (file == "saver/Fuzz.scr" || file.rfind(work, 0) == 0) continue;
    std::abort();
  }
  core::ClearWorkFolders(rt);
  return 0;
}
