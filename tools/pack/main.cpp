// orvane-pack: makes a finished saver from the runtime, a settings file and content files.
#include <cstdio>
#include <cstring>
#include <string>

#include "saver_packer.h"

namespace {

const char* const kHelp =
    "usage: orvane-pack --runtime RUNTIME --settings FILE --out SAVER\n"
    "                   [--zip FILE]... [--plain FILE]... [--extra FILE]...\n"
    "\n"
    "Makes a finished saver: a copy of RUNTIME with the content package appended.\n"
    "\n"
    "  --runtime RUNTIME  the orvanesaver executable to copy\n"
    "  --settings FILE    the saver's settings file (INI); its file name is stored in the\n"
    "                     trailer, and the member table (sections \"zippos\" and \"notzip\")\n"
    "                     is written into the packaged copy\n"
    "  --zip FILE         a member stored as a zip archive holding FILE\n"
    "  --plain FILE       a member stored as FILE's own bytes\n"
    "  --extra FILE       a further small file for the trailer archive, unpacked at every start\n"
    "  --out SAVER        the saver file to write (name it .scr; a name ending in .exe\n"
    "                     starts the show directly)\n"
    "\n"
    "Members are found by their file name, as the settings file's entries name them. Keep the\n"
    "settings file and the extras small: the trailer must fit in 150000 bytes.\n";

}  // namespace

int main(int argc, char** argv) {
  PackRequest request;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "orvane-pack: %s needs a value\n%s", arg.c_str(), kHelp);
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--runtime") request.runtime = value;
    else if (arg == "--settings") request.settings = value;
    else if (arg == "--out") request.output = value;
    else if (arg == "--zip") request.members.push_back({value, false});
    else if (arg == "--plain") request.members.push_back({value, true});
    else if (arg == "--extra") request.extras.push_back(value);
    else {
      std::fprintf(stderr, "orvane-pack: unknown option %s\n%s", arg.c_str(), kHelp);
      return 2;
    }
  }
  if (request.runtime.empty() || request.settings.empty() || request.output.empty()) {
    std::fprintf(stderr, "orvane-pack: --runtime, --settings and --out are required\n%s", kHelp);
    return 2;
  }
  std::string error;
  if (!PackSaver(request, error)) {
    std::fprintf(stderr, "orvane-pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
