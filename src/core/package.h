#pragma once
#include <string>

#include "core/runtime.h"

namespace core {

// Looks for the package trailer in the last bytes of the executable. Sets Packaged,
// PackagedExe, Package and, when packaged, SettingsFile (the trailer archive is unpacked into
// WorkFolder).
void DetectPackage(Runtime& rt);

// Copies member `member` out of the executable to targetPath (plain members) or unpacks it into
// destFolder (archive members; "" means WorkFolder). A member without both offsets, or with
// offsets outside the file, is missing: nothing is written and the result is true. False when
// copying or unpacking failed.
bool ExtractPackageMember(Runtime& rt, const std::string& member, const std::string& targetPath,
                          const std::string& destFolder);

// Unpacks every file of the archive directly into destFolder under its base name, overwriting,
// with the permission bits stored in the archive. False when the archive cannot be read.
bool UnzipArchive(const std::string& archivePath, const std::string& destFolder);

}  // namespace core
