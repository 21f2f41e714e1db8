#pragma once
// The decoder module as a file of this system: its name, the folder the player loads it from,
// and the system's loader.
#include <string>

namespace music {

extern const char* const kMpegModuleName;

// The folder the MPEG player names when it loads the module ("": by bare name, through the
// system's search), given the runtime's library folder.
std::string DecoderModuleFolder(const std::string& systemFolder);

void* OpenDecoderModule(const std::string& path);  // nullptr: cannot be loaded
void* DecoderModuleEntry(void* module, const char* name);
void CloseDecoderModule(void* module);

}  // namespace music
