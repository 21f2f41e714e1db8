#include "music/decoder_module_file.h"

#include <dlfcn.h>

namespace music {

// The dynamic loader finds the module in the runtime's library folder, which is on the
// program's library search path; the saver names that folder all the same, so that one kept
// apart from its installation still reaches it.
const char* const kMpegModuleName = "libmpegdll.so";

std::string DecoderModuleFolder(const std::string& systemFolder) { return systemFolder; }

void* OpenDecoderModule(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* DecoderModuleEntry(void* module, const char* name) { return ::dlsym(module, name); }

void CloseDecoderModule(void* module) { ::dlclose(module); }

}  // namespace music
