// Archives from a package: whatever the archive says, its files land directly in the
// destination folder and nowhere else.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/package.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder scratch;
  scratch.Clear();
  const std::string archive = scratch.Path("archive.zip");
  std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                 static_cast<std::streamsize>(size));
  std::filesystem::create_directories(scratch.Path("dest"));
  core::UnzipArchive(archive, scratch.Path("dest"));
  for (const std::string& file : scratch.Files()) {
    if (file == "archive.zip") continue;
    // Only plain names directly inside dest/.
    if (file.rfind("dest/", 0) != 0 || file.find('/', 5) != std::string::npos) std::abort();
  }
  return 0;
}
