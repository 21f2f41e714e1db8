#pragma once
#include <zip.h>

#include <string>

namespace core {

// A zip archive opened for reading through the platform's file calls, so that an archive whose
// name holds any character opens (the zip library's own file calls take UTF-8 names only on
// Windows, and packages made there name their files in the system code page). Nothing when
// the file cannot be opened or is no zip archive; the caller discards it with zip_discard.
zip_t* OpenZipForReading(const std::string& path);

}  // namespace core
