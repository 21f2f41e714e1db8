// orvane-pack: makes a finished saver: from a settings file and named content files, from a
// folder of pictures, or from a saver made elsewhere.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/text_helpers.h"
#include "folder_saver.h"
#include "install_handoff.h"
#include "platform/process_paths.h"
#include "saver_import.h"
#include "saver_packer.h"
#include "transitions/catalog.h"

namespace {

const char* const kHelp =
    "usage: orvane-pack --pictures DIR [--music DIR] [--name NAME] [--caption-from-file-name]\n"
    "                   [--interval S] [--effects LIST] [--install] --out SAVER\n"
    "       orvane-pack --import OTHER.scr --out SAVER\n"
    "       orvane-pack --settings FILE [--zip FILE]... [--plain FILE]... [--extra FILE]...\n"
    "                   --out SAVER\n"
    "\n"
    "Makes a finished saver: a copy of the runtime with the content package appended.\n"
    "\n"
    "From a folder:\n"
    "  --pictures DIR     every picture in DIR and its sub-folders (.jpg .jpeg .png .gif .bmp\n"
    "                     .webp .tif .heic .avif .jxl and more, any letter case), in file-name\n"
    "                     order\n"
    "  --music DIR        every track in DIR and its sub-folders (.mp3 .wav .ogg .flac ...)\n"
    "  --name NAME        the saver's title in its settings dialog\n"
    "  --caption-from-file-name  shows each picture's file name under it\n"
    "  --interval S       seconds each picture stays (default 3)\n"
    "  --effects LIST     the transition effects to use, by number (\"1,5,23\"; 0 changes at\n"
    "                     once; `orvane-render effects` lists them)\n"
    "  --install          makes the new saver the desktop's screen saver (xscreensaver; on\n"
    "                     Windows through the display control panel)\n"
    "\n"
    "From a saver made elsewhere (on Windows too):\n"
    "  --import OTHER     puts OTHER's pictures, music and settings behind this runtime\n"
    "\n"
    "From a settings file:\n"
    "  --settings FILE    the saver's settings file (INI); its file name is stored in the\n"
    "                     trailer, and the member table (sections \"zippos\" and \"notzip\")\n"
    "                     is written into the packaged copy\n"
    "  --zip FILE         a member stored as a zip archive holding FILE\n"
    "  --plain FILE       a member stored as FILE's own bytes\n"
    "  --extra FILE       a further small file for the trailer archive, unpacked at every start\n"
    "\n"
    "Always:\n"
    "  --out SAVER        the saver file to write (name it .scr; a name ending in .exe starts\n"
    "                     the show directly); replaced only once the new saver is complete\n"
    "  --runtime RUNTIME  the orvanesaver executable to copy (default: the one beside this\n"
    "                     program)\n";

// Options that take no value.
bool IsSwitch(const std::string& arg) {
  // A new option without a value has to be named here, or the loop in main takes the argument
  // after it as its value.
  return arg == "--caption-from-file-name" || arg == "--install";
}

// The file name is joined on directly, so the folder part has to end with its separator.
std::string RuntimeBesideThisProgram() {
  const std::string self = platform::ExecutablePath();
  return core::FolderPart(self) + ORVANE_RUNTIME_FILE_NAME;
}

// Exit code 1 stands for work that failed; a wrong command line goes through Usage and ends with
// 2.
int Fail(const std::string& message, int code = 1) {
  std::fprintf(stderr, "orvane-pack: %s\n", message.c_str());
  return code;
}

// Prints the reason first and then the whole help, both to stderr, so stdout stays free for
// results.
int Usage(const std::string& message) {
  std::fprintf(stderr, "orvane-pack: %s\n%s", message.c_str(), kHelp);
  return 2;
}

// Turns the collected options into a request, has the saver made and, if asked, installs it. The
// map is not const because operator[] adds an empty string for an option that was not given.
// Options whose mere presence counts are therefore tested with contains() before anything reads
// them with [].
int FromFolder(std::map<std::string, std::string>& options, const std::string& runtime) {
  FolderSaverRequest request;
  request.runtime = runtime;
  request.pictures = options["--pictures"];
  request.music = options["--music"];
  request.output = options["--out"];
  request.choice.name = options["--name"];
  request.choice.captionFromFileName = options.contains("--caption-from-file-name");
  // Without the option the interval stays unset, and FolderSettings then leaves the default in the
  // file.
  if (options.contains("--interval")) {
    const auto seconds = core::ParseDecimal(options["--interval"]);
    // Text that is no number and numbers below 1 end here, before any file is written: "0" is
    // refused, "1" is accepted.
    if (!seconds || *seconds < 1) return Usage("--interval needs a whole number of seconds, 1 or more");
    request.choice.interval = *seconds;
  }
  if (options.contains("--effects")) {
    // The result is empty for a bad list, which would look like "not given" further on, so it is
    // checked at once.
    request.choice.effects = EffectListText(options["--effects"]);
    if (!request.choice.effects)
      return Usage("--effects needs effect numbers from 0 to " + std::to_string(transitions::EffectCount()));
  }
  const FolderSaverResult result = MakeFolderSaver(request);
  // Skipped files and folders are reported before the result is looked at, so they show up even
  // when making the saver fails. They do not change the exit code.
  for (const auto& skipped : result.skipped)
    std::fprintf(stderr, "orvane-pack: skipped (cannot be read): %s\n", skipped.c_str());
  if (!result.ok) return Fail(result.error);
  std::printf("%s: %d pictures, %d tracks\n", request.output.c_str(), result.pictures, result.tracks);
  // Installing needs the finished file, so it comes last. When it fails the program ends with 1,
  // although the saver itself has been made.
  if (options.contains("--install")) {
    std::string error;
    if (!InstallSaver(request.output, request.pictures, result.settingsName, error)) return Fail(error);
    std::printf("installed: %s is the desktop's screen saver now\n", request.output.c_str());
  }
  return 0;
}

}  // namespace

// Collects the arguments first and checks how they fit together afterwards, so options may come in
// any order. Members and extras go straight into the request, the rest into the map.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  const int count = static_cast<int>(arguments.size());
  std::map<std::string, std::string> options;
  PackRequest request;
  for (int i = 1; i < count; ++i) {
    const std::string& arg = arguments[i];
    // Help is answered as soon as the loop reaches it, so arguments after it are not checked. An
    // argument used up as a value does not count: in "--name --help" the name is "--help".
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (IsSwitch(arg)) {
      options[arg] = std::string("1");
      continue;
    }
    // What is left takes a value, so an option in last place has none to read; this check keeps
    // the next line inside the list.
    if (i + 1 >= count) return Usage(arg + " needs a value");
    const std::string& value = arguments[++i];
    // The flag says whether the member is stored plain. Repeated --zip, --plain and --extra add up
    // in the order given, while a repeated option in the map keeps its last value.
    if (arg == "--zip") request.members.push_back({value, false});
    else if (arg == "--plain") request.members.push_back({value, true});
    else if (arg == "--extra") request.extras.push_back(value);
    else if (arg == "--runtime" || arg == "--settings" || arg == "--out" || arg == "--pictures" ||
             arg == "--music" || arg == "--name" || arg == "--interval" || arg == "--effects" ||
             arg == "--import")
      options[arg] = value;
    else return Usage("unknown option " + arg);
  }
  const std::string runtime =
      options.contains("--runtime") ? options["--runtime"] : RuntimeBesideThisProgram();
  // Catches both a missing --out and one given as an empty string.
  if (options["--out"].empty()) return Usage("--out is required");
  // The three answers add up as 0 or 1 each: no mode gives 0, --pictures together with --import
  // gives 2, and both are refused.
  const int modes = options.contains("--pictures") + options.contains("--import") +
                    options.contains("--settings");
  if (modes != 1) return Usage("give one of --pictures, --import or --settings");

  std::string error;
  if (options.contains("--pictures")) return FromFolder(options, runtime);
  // The folder mode has already returned, so an --install that is still here belongs to a mode
  // that does not handle it.
  if (options.contains("--install")) return Usage("--install goes with --pictures");
  if (options.contains("--import")) {
    if (!ImportSaver({runtime, options["--import"], options["--out"]}, error)) return Fail(error);
    return 0;
  }
  // What remains is the --settings mode; the members and extras were put into this request while
  // the arguments were read.
  request.runtime = runtime;
  request.settings = options["--settings"];
  request.output = options["--out"];
  if (!PackSaver(request, error)) return Fail(error);
  return 0;
}
