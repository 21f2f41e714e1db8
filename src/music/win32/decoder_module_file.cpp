#include "music/decoder_module_file.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace music {

const char* const kMpegModuleName = "mpegdll.dll";

// By bare name: the system looks beside the runtime first, where our own module lies, and a
// module that a package put into the system folder for the old 32-bit runtime never comes
// before it.
std::string DecoderModuleFolder(const std::string&) { return {}; }

void* OpenDecoderModule(const std::string& path) {
  // No error box for a module that is not there or not for this machine: it is simply absent.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryW(platform::Wide(path).c_str());
  SetErrorMode(previous);
  return module;
}

void* DecoderModuleEntry(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseDecoderModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace music
