#pragma once
#include <string>

namespace music {

// True when the file is a shared library that this program's machine can load (same ELF
// class, byte order and machine as the running executable). A library for another system,
// such as one carried by a package made elsewhere, is not.
bool IsLoadableModuleForThisMachine(const std::string& path);

}  // namespace music
