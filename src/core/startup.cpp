/*
 * Takes a run of the saver from its command line to loaded settings and media lists, and empties
 * the work folders at the end. PrepareWorkFolders comes first, as it fills the paths in Runtime
 * that InstallHandOff, ChangePassword and ClearWorkFolders read. ParseCommandLine derives the
 * saver kind from the executable path and the run mode from the first argument. StartSequence
 * needs that kind when it applies the user overrides to the shared SaverSetting.
 */
#include "core/startup.h"

#include "core/file_helpers.h"
#include "core/media_lists.h"
#include "core/package.h"
#include "core/registry_helpers.h"
#include "core/settings_loader.h"
#include "core/text_helpers.h"
#include "core/user_overrides.h"
#include "platform/desktop.h"
#include "platform/folders.h"
#include "platform/ini_profile.h"
#include "platform/random.h"

namespace core {

void PrepareWorkFolders(Runtime& rt) {
  rt.WorkFolder = platform::PrivateTempFolder(rt.context.env) + ToLocalPath("Orvane\\");
  rt.WorkTmpFolder = rt.WorkFolder + ToLocalPath("tmp\\");
  rt.SystemFolder = platform::SystemFolder(rt.context.env);
  rt.DataFolder = GetSpecialFolder(rt.Registry, 0) + ToLocalPath("Orvane\\");
  platform::MakeFolders(rt.DataFolder);
  platform::MakeFolders(rt.WorkTmpFolder);
}

bool InstallHandOff(Runtime& rt) {
  const auto& args = rt.context.args;
  // The size test comes first because args[1] and args[2] are read below without another check.
  if (args.size() < 3 || args[0] != "path") return false;

  const std::string logIni = rt.DataFolder + "log.ini";
  // FOLDER is joined to FILE further down with no separator added, so it has to end with one.
  const std::string& folder = args[1];
  platform::WriteIniString(logIni, "install", rt.ExePath, folder);
  platform::WriteIniString(logIni, "install", FileBaseName(rt.ExePath), folder);
  if (rt.ExePath.find("Saver(Orvane)") != std::string::npos)
    platform::WriteIniString(logIni, "install", "OrvanePro", folder);

  // Only the file name counts for the copy's name, so it cannot land outside DataFolder.
  const std::string source = ToLocalPath(folder + args[2]);
  const std::string name = SafeFileName(args[2]);
  if (!name.empty() && FileExists(source)) CopyFileOver(source, rt.DataFolder + name);

  if (args.size() == 4 && args[3] == "true")
    platform::InstallAsScreenSaver(rt.context.env, rt.ExePath);
  return true;
}

void ReadHostWindow(Runtime& rt) {
  const auto& args = rt.context.args;
  // A missing, malformed or out-of-range number ends up as window 0.
  const auto value = args.size() >= 2 ? ParseDecimal(args[1]) : std::nullopt;
  rt.HostWindow = static_cast<platform::WindowId>(value.value_or(0));
}

void ParseCommandLine(Runtime& rt) {
  const std::string& path = rt.ExePath;
  // PosText gives 0 for "not found", so it works as a condition. The whole path is searched,
  // folders included, and the first match wins.
  if (PosText("flash", path)) {
    rt.SaverKind = 1;
  } else if (PosText("video", path)) {
    rt.SaverKind = 2;
  } else if (PosText("web", path)) {
    rt.SaverKind = 3;
  } else {
    rt.SaverKind = 0;
  }

  rt.RunMode = rmDefault;
  const auto& args = rt.context.args;
  if (args.empty()) return;
  // The letter is the second character, so "/c:1234" becomes "/C:1234" and selects 'C'. 'A' and
  // 'P' without a second argument leave rmDefault in place.
  const std::string first = UpperAscii(args[0]);
  // A one-character argument leaves no test letter; it is read as a show request, which is
  // what the system's own "/s"-style calls mean.
  const char letter = first.size() >= 2 ? first[1] : 'S';
  switch (letter) {
    case 'A':
      if (args.size() >= 2) {
        rt.RunMode = rmPassword;
        ReadHostWindow(rt);
      }
      break;
    case 'P':
      if (args.size() >= 2) {
        rt.RunMode = rmPreview;
        ReadHostWindow(rt);
      }
      break;
    case 'C':
      rt.RunMode = rmConfig;
      rt.PreviousForeground = platform::ForegroundWindow();
      break;
    default:
      rt.RunMode = rmShow;
      rt.PreviousForeground = platform::ForegroundWindow();
      break;
  }
}

void StartSequence(Runtime& rt) {
  platform::random::Randomize();
  LocateSettings(rt);
  LoadSettings(rt);
  // Overrides go on after loading so that they win, and before the shuffle because they can change
  // the sequence values it tests.
  if (rt.Packaged) ApplyUserOverrides(rt);

  auto& s = rt.SaverSetting;
  BuildMediaList(rt, "Pictures", s.PictureList);
  BuildMediaList(rt, "Music", s.MusicList);
  BuildMediaList(rt, "Flash", s.FlashList);
  BuildMediaList(rt, "Video", s.VideoList);
  BuildMediaList(rt, "Web", s.WebList);

  const std::pair<StringList*, std::uint8_t> orders[] = {
      {&s.PictureList, s.ImageSequence},
      {&s.FlashList, s.FlashSequence},
      {&s.VideoList, s.VideoSequence},
      {&s.WebList, s.WebSequence},
  };
  for (const auto& [list, order] : orders)
    if (order == 2) ShuffleList(*list);
}

int ChangePassword(const Runtime& rt) {
  return platform::ChangePassword(rt.SystemFolder, rt.HostWindow);
}

void ClearWorkFolders(const Runtime& rt) {
  // The path is empty until PrepareWorkFolders has run; EmptyFolder must not be called with it
  // then.
  if (rt.WorkFolder.empty()) return;
  EmptyFolder(rt.WorkFolder);
  EmptyFolder(rt.WorkTmpFolder);
}

}  // namespace core
