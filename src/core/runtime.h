#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "core/package_stream.h"
#include "core/settings_record.h"
#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/registry.h"

namespace core {

enum RunModeValue : int { rmDefault = 1, rmConfig = 2, rmShow = 3, rmPreview = 4, rmPassword = 5 };

// What the process was given: argument 0 as received, the arguments after it, and where the
// user's folders are. Passed in, so that tests and tools can start any saver file.
struct ProcessContext {
  std::string argv0;
  std::vector<std::string> args;
  platform::Environment env;
};

// The process-wide values of one run of a saver. Folder strings end with '/'.
struct Runtime {
  explicit Runtime(ProcessContext context);

  ProcessContext context;
  std::string ExePath;  // the executable's full path: argument 0 when it names the file

  int RunMode = rmDefault;
  platform::WindowId HostWindow = 0;
  platform::WindowId PreviousForeground = 0;
  std::uint8_t SaverKind = 0;

  std::string WorkFolder;
  std::string WorkTmpFolder;
  std::string DataFolder;
  std::string SystemFolder;
  std::string ExeFolder;
  std::string SaverName;
  std::string SettingsFile;
  std::string SampleFolder;
  std::string NewsItemTemplateFile = "rss_template.htm";
  std::string NewsListTemplateFile = "rss_list.htm";
  std::string Homepage;
  std::string Email;
  int MouseMoveAllowance = 20;

  bool Packaged = false;
  bool PackagedExe = false;
  std::unique_ptr<PackageStream> Package;  // open from detection to the end when Packaged

  IniFile SettingsIni;
  bool SettingsIniCreated = false;
  TSaverSetting SaverSetting;
  StringList CaptionScratchList;

  platform::Registry Registry;
};

}  // namespace core
