#pragma once
#include <string>

#include "core/runtime.h"

namespace settingsui {

// The saver's "readme.txt": from the content folder of an unpackaged saver, from the package
// otherwise. Empty when there is none or it cannot be read.
std::string LoadReadme(core::Runtime& rt);

}  // namespace settingsui
