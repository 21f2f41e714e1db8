/*
 * Decides whether a file is a DLL for the machine type of the running program by reading its
 * headers, without loading it. The file's header comes from disk, the program's own from its image
 * in memory.
 */
#include "music/decisions/loadable_module.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "platform/win32/wide_text.h"

namespace music {
namespace {
// The machine and characteristics of a PE file's header; false when it is none.
bool ReadFileHeader(const std::string& path, IMAGE_FILE_HEADER& header) {
  std::ifstream in(std::filesystem::path(platform::Wide(path)), std::ios::binary);
  IMAGE_DOS_HEADER dos{};
  if (!in.read(reinterpret_cast<char*>(&dos), sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew <= 0)
    return false;
  DWORD signature = 0;
  // The reads rely on the stream position: the file header directly follows the signature. A
  // truncated file fails one of them and counts as no module.
  return in.seekg(dos.e_lfanew) && in.read(reinterpret_cast<char*>(&signature), sizeof signature) &&
         signature == IMAGE_NT_SIGNATURE && in.read(reinterpret_cast<char*>(&header), sizeof header);
}

WORD OwnMachine() {
  // A null name yields the base address of the running executable, where its headers are mapped.
  const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew)->FileHeader.Machine;
}
}  // namespace

bool IsLoadableModuleForThisMachine(const std::string& path) {
  IMAGE_FILE_HEADER header{};
  return ReadFileHeader(path, header) && (header.Characteristics & IMAGE_FILE_DLL) != 0 &&
         header.Machine == OwnMachine();
}

}  // namespace music
